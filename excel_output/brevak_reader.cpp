#include "excel_output/brevak_reader.h"

namespace brevak {

namespace {

// A reading afresh in `dialect`: the model's Work_Path becomes `path`, which the scratch table's reset looks at.
editor::Read_Report File_Read(const std::string& path, editor::Estimate_Model& model,
                              const editor::Reader_Dialect& dialect) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return editor::Estimate_File_Read(path, model, {.dialect = dialect});
}

editor::Read_Report Text_Read(std::string_view text, const std::string& path, editor::Estimate_Model& model,
                              const editor::Reader_Dialect& dialect) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return editor::Estimate_Text_Read(text, path, model, {.dialect = dialect});
}

}  // namespace

editor::Read_Report Estimate_File_Read_TT(const std::string& path, editor::Estimate_Model& model) {
    return File_Read(path, model, editor::Brevak_TT_Dialect);
}

editor::Read_Report Estimate_Text_Read_TT(std::string_view text, const std::string& path,
                                          editor::Estimate_Model& model) {
    return Text_Read(text, path, model, editor::Brevak_TT_Dialect);
}

editor::Read_Report Estimate_File_Read_Old(const std::string& path, editor::Estimate_Model& model) {
    return File_Read(path, model, editor::Brevak_Dialect);
}

editor::Read_Report Estimate_Text_Read_Old(std::string_view text, const std::string& path,
                                           editor::Estimate_Model& model) {
    return Text_Read(text, path, model, editor::Brevak_Dialect);
}

void Scratch_Table_Clear(editor::Estimate_Model& model, std::string_view result_path) {
    if (model.Estimate_Tables.empty()) model.Estimate_Tables.resize(1);
    editor::Estimate_Table& table = model.Estimate_Tables[0];
    if (result_path.ends_with("dat"))
        editor::Scratch_Table_Reset(table, result_path);
    else
        table = editor::Estimate_Table{};
}

}  // namespace brevak
