// "syoki.ini" and "gaiyou.ini": one value a line, read with list input.
#include "estimator/project/syoki.h"

#include <optional>
#include <string>

#include "common/code_page.h"
#include "common/file_io.h"
#include "common/seq_file.h"

namespace valkaro {
namespace {

constexpr const char* Syoki_Name = "syoki.ini";
constexpr const char* Gaiyou_Name = "gaiyou.ini";

// Whether a field's text is one that a numeric read takes as a number: empty, or a number with nothing
// after it but blanks. Anything else stopped the original reader with a type error.
bool Is_Number_Text(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (text.empty()) return true;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

// The next field as a number, or nothing when the input has ended or the field is no number.
std::optional<double> Read_Checked_Number(common::List_Reader& reader) {
    common::List_Reader probe = reader;
    const std::optional<std::string> text = probe.Read_String();
    if (!text || !Is_Number_Text(*text)) return std::nullopt;
    return reader.Read_Number();
}

// An Integer member: a number that rounds into the 16-bit range.
std::optional<std::int16_t> Read_Checked_Integer(common::List_Reader& reader) {
    common::List_Reader probe = reader;
    const std::optional<std::string> text = probe.Read_String();
    if (!text || !Is_Number_Text(*text)) return std::nullopt;
    std::int16_t value = 0;
    if (reader.Read_Into(value) != common::List_Reader::Field_Status::Ok) return std::nullopt;
    return value;
}

template <std::size_t N>
bool Read_Group(common::List_Reader& reader, std::array<std::int16_t, N>& group) {
    for (std::size_t i = 1; i < N; ++i) {
        const std::optional<std::int16_t> value = Read_Checked_Integer(reader);
        if (!value) return false;
        group[i] = *value;
    }
    return true;
}

// Step 1 of the reader: the values in file order, stopping at the first failure.
bool Read_Settings(common::List_Reader& reader, Initial_Settings_Record& s) {
    if (!reader.Read_String()) return false;  // placeholder
    const std::optional<double> v1 = Read_Checked_Number(reader);
    if (!v1) return false;
    s.Settings_Value_1 = *v1;
    // Lines 3 and 4 both go into the second value, so line 4 is the one kept.
    for (int line = 3; line <= 4; ++line) {
        const std::optional<double> v2 = Read_Checked_Number(reader);
        if (!v2) return false;
        s.Settings_Value_2 = *v2;
    }
    return reader.Read_String() && Read_Group(reader, s.Group_1) && reader.Read_String() &&
           Read_Group(reader, s.Group_2) && reader.Read_String() && Read_Group(reader, s.Group_3) &&
           reader.Read_String() && Read_Group(reader, s.Group_4);
}

// A settings file as read: its decoded text (up to a byte sequence that is not CP932, where the text ends
// like any other failure of the reading), whether it exists, and why it could not be read whole.
struct Settings_File {
    bool exists = false;
    std::optional<std::string> text;
    std::string problem;  // Japanese, naming the file; empty when the text is the whole file
};

Settings_File Settings_Text(const std::filesystem::path& folder, const char* name) {
    Settings_File file;
    const std::filesystem::path path = common::Resolve_In(folder, name);
    std::error_code ec;
    file.exists = std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec);
    common::Read_Result bytes = common::Read_File_Bytes(path);
    if (!bytes.ok) {
        if (file.exists) file.problem = bytes.message;
        return file;
    }
    // A text editor may put a UTF-8 byte-order mark in front; it is no part of the values.
    if (bytes.text.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.text.erase(0, 3);
    common::Convert_Result converted = common::Cp932_To_Utf8(bytes.text);
    if (!converted.ok)
        file.problem = path.string() + " は Shift-JIS のテキストではありません（" +
                       std::to_string(converted.error_offset) + " バイト目）。";
    file.text = std::move(converted.text);
    return file;
}

template <std::size_t N>
void Write_Group(common::Seq_Writer& w, const std::array<std::int16_t, N>& group) {
    for (std::size_t i = 1; i < N; ++i) w.Integer(group[i]);
}

}  // namespace

Syoki_Read_Result Syoki_Read(Global_Block& g, const std::filesystem::path& data_folder) {
    Syoki_Read_Result result;
    Initial_Settings_Record& s = g.Initial_Settings;

    const Settings_File file = Settings_Text(data_folder, Syoki_Name);
    int line = 0;
    if (file.text) {
        common::List_Reader reader(*file.text);
        result.read_whole = Read_Settings(reader, s);
        line = reader.Line();
    }
    // A file that is there but could not be read whole is the user's: it is named, and it is not written
    // over with defaults (the values it could not give keep theirs in memory).
    if (file.exists && !result.read_whole) {
        result.message = !file.problem.empty()
                             ? file.problem
                             : common::Resolve_In(data_folder, Syoki_Name).string() + " の " +
                                   std::to_string(line) + " 行目から先が読めません。";
        result.message += "\n読めなかった設定は初期値で動かします。ファイルはそのまま残します。";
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

    Gaiyou_Read(g, data_folder);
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

bool Gaiyou_Read(Global_Block& g, const std::filesystem::path& data_folder) {
    const Settings_File file = Settings_Text(data_folder, Gaiyou_Name);
    if (!file.text) return false;
    common::List_Reader reader(*file.text);
    if (!reader.Read_String()) return false;
    Outline_Settings_Record& o = g.Outline_Settings;
    if (!Read_Group(reader, o.Values)) return false;
    for (int i = 1; i <= 15; ++i) {
        std::optional<std::string> text = reader.Read_String();
        if (!text) return false;
        o.Texts[i] = std::move(*text);
    }
    return true;
}

}  // namespace valkaro
