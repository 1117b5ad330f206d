#include "excel_output/brevak_reader.h"

namespace brevak {

const editor::Reader_Switches& Old_Reader_Switches() {
    static const editor::Reader_Switches switches = [] {
        editor::Reader_Switches s;
        s.breakdown_records = false;
        s.content_blocks = true;
        s.content_after_empty_row = false;
        s.content_blocks_after_comment = 2;
        s.comment_fields_to_current_item = true;
        s.price_lines = false;
        s.sort_lump_labels = true;
        s.blank_bad_dates = true;  // the file's 0 for a date not entered shows empty on the cover
        s.read_adjust_amount = false;
        s.strict_numbers = true;
        return s;
    }();
    return switches;
}

const editor::Reader_Switches& TT_Reader_Switches() {
    static const editor::Reader_Switches switches = [] {
        editor::Reader_Switches s = Old_Reader_Switches();
        s.breakdown_records = true;
        return s;
    }();
    return switches;
}

editor::Read_Report Estimate_File_Read_TT(const std::string& path, editor::Estimate_Model& model) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return editor::Estimate_File_Read(path, model, TT_Reader_Switches());
}

editor::Read_Report Estimate_Text_Read_TT(std::string_view text, const std::string& path,
                                          editor::Estimate_Model& model) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return editor::Estimate_Text_Read(text, path, model, TT_Reader_Switches());
}

editor::Read_Report Estimate_File_Read_Old(const std::string& path, editor::Estimate_Model& model) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return editor::Estimate_File_Read(path, model, Old_Reader_Switches());
}

editor::Read_Report Estimate_Text_Read_Old(std::string_view text, const std::string& path,
                                           editor::Estimate_Model& model) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return editor::Estimate_Text_Read(text, path, model, Old_Reader_Switches());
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
