// "syoki.ini" and "gaiyou.ini": one value a line, read with list input.
#include "estimator/project/syoki.h"

#include <optional>
#include <string>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/seq_file.h"
#include "common/settings_file.h"

namespace valkaro {
namespace {

constexpr const char* Syoki_Name = "syoki.ini";
constexpr const char* Gaiyou_Name = "gaiyou.ini";

template <std::size_t N>
bool Read_Group(common::Value_Reader& reader, std::array<std::int16_t, N>& group) {
    for (std::size_t i = 1; i < N; ++i)
        if (reader.Read(group[i]) == common::Value_Reader::Status::End) return false;
    return true;
}

// Step 1 of the reader: the values in file order. A value that does not fit keeps what its member held and
// is noted; the reading ends where the text does. True when the text held every value.
bool Read_Settings(common::Value_Reader& reader, Initial_Settings_Record& s) {
    using Status = common::Value_Reader::Status;
    if (!reader.Skip()) return false;  // placeholder
    if (reader.Read(s.Settings_Value_1) == Status::End) return false;
    // Lines 3 and 4 both go into the second value, so line 4 is the one kept.
    for (int line = 3; line <= 4; ++line)
        if (reader.Read(s.Settings_Value_2) == Status::End) return false;
    return reader.Skip() && Read_Group(reader, s.Group_1) && reader.Skip() && Read_Group(reader, s.Group_2) &&
           reader.Skip() && Read_Group(reader, s.Group_3) && reader.Skip() && Read_Group(reader, s.Group_4);
}

template <std::size_t N>
void Write_Group(common::Seq_Writer& w, const std::array<std::int16_t, N>& group) {
    for (std::size_t i = 1; i < N; ++i) w.Integer(group[i]);
}

}  // namespace

Syoki_Read_Result Syoki_Read(Global_Block& g, const std::filesystem::path& data_folder) {
    Syoki_Read_Result result;
    Initial_Settings_Record& s = g.Initial_Settings;

    const common::Settings_Text file = common::Read_Settings_Text(data_folder, Syoki_Name);
    std::string problem = file.problem;
    if (file.text) {
        const Initial_Settings_Record before = s;
        common::Value_Reader reader(*file.text);
        const bool all_there = Read_Settings(reader, s);
        const bool nothing_after = !all_there || reader.Expect_End();
        // A line too many puts every value after it in another's place: none of them is taken.
        if (!nothing_after) s = before;
        result.read_whole = all_there && !reader.Any_Fault() && problem.empty();
        if (reader.Any_Fault()) {
            if (!problem.empty()) problem += "\n";
            problem += reader.Faults_Text(file.path.string());
            if (!nothing_after) problem += "\n行がずれているため、このファイルの設定は使いません。";
        }
        if (!all_there && file.problem.empty()) {
            // The reading ended at the end of the text: the line it ended on is the file's last.
            const std::string& text = *file.text;
            const int last =
                reader.List().Line() - (!text.empty() && (text.back() == '\n' || text.back() == '\r'));
            if (!problem.empty()) problem += "\n";
            problem += file.path.string() + " は " + std::to_string(last) + " 行目で終わっていて、" +
                       std::to_string(last + 1) + " 行目からの設定が足りません。";
        }
    }
    // A file that is there but could not be read whole is the user's: it is named, and it is not written
    // over with defaults without the estimator's word (the values it could not give keep theirs in memory).
    if (file.exists && !result.read_whole) {
        result.message = problem + "\n読めなかった設定は初期値で動かします。ファイルはそのまま残します。";
        g.Syoki_Unread_Values = true;
    }

    if (s.Edition_Setting() < 10) {
        s.Edition_Setting() = 17;
        s.Labour_Year_Setting() = 17;
        s.Material_Year_Setting() = 17;
        s.Agri_Edition_Setting() = 17;
        if (!file.exists || result.read_whole) {
            result.rewritten = true;
            result.write = Syoki_Write(g, data_folder);
        }
    }

    g.Round_Digits_Setting = s.Decimals_Setting() == 1 ? 1000 : 100;

    result.outline_message = Gaiyou_Read(g, data_folder);
    return result;
}

common::Write_Result Syoki_Write(const Global_Block& g, const std::filesystem::path& data_folder) {
    const Initial_Settings_Record& s = g.Initial_Settings;
    common::Seq_Writer w;
    w.Empty_Line();
    w.Double(s.Settings_Value_1);
    w.Double(s.Settings_Value_2);
    w.Double(s.Settings_Value_2);
    w.Empty_Line();
    Write_Group(w, s.Group_1);
    w.Empty_Line();
    Write_Group(w, s.Group_2);
    w.Empty_Line();
    Write_Group(w, s.Group_3);
    w.Empty_Line();
    Write_Group(w, s.Group_4);
    return common::Write_Cp932_File(common::Resolve_In(data_folder, Syoki_Name), w.Text());
}

std::string Gaiyou_Read(Global_Block& g, const std::filesystem::path& data_folder) {
    const common::Settings_Text file = common::Read_Settings_Text(data_folder, Gaiyou_Name);
    std::string problem = file.problem;
    if (file.text) {
        Outline_Settings_Record read = g.Outline_Settings;
        common::Value_Reader reader(*file.text);
        bool all_there = reader.Skip() && Read_Group(reader, read.Values);
        for (int i = 1; all_there && i <= 15; ++i)
            all_there = reader.Read(read.Texts[i]) != common::Value_Reader::Status::End;
        const bool nothing_after = !all_there || reader.Expect_End();
        // A line too many puts the values in other places: none is taken. Otherwise what was read stands.
        if (nothing_after) g.Outline_Settings = read;
        if (reader.Any_Fault()) {
            if (!problem.empty()) problem += "\n";
            problem += reader.Faults_Text(file.path.string());
        }
        if (!all_there && problem.empty())
            problem = file.path.string() + " は途中で終わっていて、値が足りません。";
    }
    if (!problem.empty()) problem += "\n読めなかった値は初期値のままにしました。";
    return problem;
}

}  // namespace valkaro
