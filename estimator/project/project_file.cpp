// Writer and reader of the project file, both driven by the section table.
#include "estimator/project/project_file.h"

#include <optional>
#include <type_traits>

#include "common/paths.h"
#include "common/seq_file.h"
#include "estimator/project/project_sections.h"

namespace valkaro {
namespace {

using Status = common::List_Reader::Field_Status;

void Write_Run(common::Seq_Writer& w, Global_Block& g, const Run& run) {
    void* first = run.first(g);
    for (int i = 0; i < run.count; ++i) {
        switch (run.type) {
            case Value_Type::Integer:
                w.Integer(static_cast<const std::int16_t*>(first)[i]);
                break;
            case Value_Type::Long:
                w.Integer(static_cast<const std::int32_t*>(first)[i]);
                break;
            case Value_Type::Single:
                w.Single(static_cast<const float*>(first)[i]);
                break;
            case Value_Type::Double:
                w.Double(static_cast<const double*>(first)[i]);
                break;
            case Value_Type::Date:
                w.Date(static_cast<const double*>(first)[i]);
                break;
            case Value_Type::String:
                w.String(static_cast<const std::string*>(first)[i]);
                break;
        }
    }
}

// Reads one value of a run into element i, or only takes its field when `g` is null. A field whose text
// does not fit (an Integer out of range, a Date that names no date) leaves the member as it was. Returns
// false at the end of the input.
template <class T>
bool Read_Field(common::List_Reader& reader, Global_Block* g, const Run& run, int i) {
    T scratch{};
    T& member = g ? static_cast<T*>(run.first(*g))[i] : scratch;
    if constexpr (std::is_same_v<T, double>) {
        if (run.type == Value_Type::Date) return reader.Read_Date_Into(member) != Status::End;
    }
    return reader.Read_Into(member) != Status::End;
}

bool Read_Value(common::List_Reader& reader, Global_Block* g, const Run& run, int i) {
    switch (run.type) {
        case Value_Type::Integer:
            return Read_Field<std::int16_t>(reader, g, run, i);
        case Value_Type::Long:
            return Read_Field<std::int32_t>(reader, g, run, i);
        case Value_Type::Single:
            return Read_Field<float>(reader, g, run, i);
        case Value_Type::Double:
        case Value_Type::Date:
            return Read_Field<double>(reader, g, run, i);
        case Value_Type::String:
            return Read_Field<std::string>(reader, g, run, i);
    }
    return false;
}

// Walks the file as the reader does: a candidate tag, and for an accepted tag its whole body. Stores into
// `g` when it is not null. Returns whether the "$HEAD" section was met.
bool Walk_Sections(std::string_view text, Global_Block* g) {
    common::List_Reader reader(text);
    bool saw_head = false;
    while (true) {
        const std::optional<std::string> field = reader.Read_String();
        if (!field) break;
        const Section* section = Find_Project_Section(*field);
        if (!section) continue;
        if (section->tag == "$HEAD") saw_head = true;
        for (const Run& run : section->body.Runs()) {
            for (int i = 0; i < run.count; ++i) {
                if (!Read_Value(reader, g, run, i)) return saw_head;
            }
        }
    }
    return saw_head;
}

std::string Display_Name(std::string_view file_name) {
    return file_name.empty() ? std::string("プロジェクトファイル") : std::string(file_name);
}

}  // namespace

std::filesystem::path Project_File_Path(const Global_Block& g) {
    return common::Path_From_Text(g.Drive_Prefix + g.Project_Path);
}

std::string Project_Text(Global_Block& g) {
    g.Project_Version[1] = 1;
    common::Seq_Writer w;
    for (const Section& section : Project_Sections()) {
        if (section.kind != Section_Kind::Current) continue;
        w.Raw_Line(section.tag);
        for (const Run& run : section.body.Runs()) Write_Run(w, g, run);
    }
    return w.Text();
}

common::Write_Result Project_Write(Global_Block& g) {
    common::Write_Result result = common::Write_Cp932_File(Project_File_Path(g), Project_Text(g));
    // The message of the file layer names the file and the reason.
    if (!result.ok) result.message = "プロジェクトファイルを保存できませんでした。\n" + result.message;
    return result;
}

Project_Read_Result Project_Read(Global_Block& g, const Work_Flag_Recompute& work_flag_set) {
    const std::filesystem::path path = Project_File_Path(g);
    const common::Read_Result file = common::Read_Cp932_File(path);
    if (!file.ok) {
        return {Project_Read_Status::Cannot_Open,
                "プロジェクトファイルを読み込めませんでした。\n" + file.message};
    }
    return Project_Read_Text(g, file.text, work_flag_set, path.string());
}

Project_Read_Result Project_Read_Text(Global_Block& g, std::string_view utf8_text,
                                      const Work_Flag_Recompute& work_flag_set, std::string_view file_name) {
    // A first pass takes the file apart without storing anything, so that a file which is no project file
    // leaves the block untouched.
    if (!Walk_Sections(utf8_text, nullptr)) {
        return {Project_Read_Status::Not_A_Project,
                Display_Name(file_name) + " はプロジェクトファイルではありません。"};
    }
    g.Project_Header.Project_Kind = 0;
    Walk_Sections(utf8_text, &g);
    // The file holds no water-supply title; the surveying title it holds is the project's title, so the
    // water-supply conditions form shows that and never another project's.
    g.SUIDO_JYOKEN.Job_Title = g.JYOKEN.Job_Title;
    if (work_flag_set) work_flag_set(g);
    return {};
}

}  // namespace valkaro
