// "syoki.ini" and "gaiyou.ini": one value a line, read with list input.
#include "estimator/project/syoki.h"

#include <optional>
#include <string>

#include "common/code_page.h"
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

// The decoded text of a settings file; a byte sequence that is not CP932 ends the text there, like any other
// failure of the reading. Nothing when the file cannot be read.
std::optional<std::string> Settings_Text(const std::filesystem::path& folder, const char* name) {
    const common::Read_Result bytes = common::Read_File_Bytes(common::Resolve_In(folder, name));
    if (!bytes.ok) return std::nullopt;
    return common::Cp932_To_Utf8(bytes.text).text;
}

template <std::size_t N>
void Write_Group(common::Seq_Writer& w, const std::array<std::int16_t, N>& group) {
    for (std::size_t i = 1; i < N; ++i) w.Integer(group[i]);
}

}  // namespace

Syoki_Read_Result Syoki_Read(Global_Block& g, const std::filesystem::path& data_folder) {
    Syoki_Read_Result result;
    Initial_Settings_Record& s = g.Initial_Settings;

    const std::optional<std::string> text = Settings_Text(data_folder, Syoki_Name);
    if (text) {
        common::List_Reader reader(*text);
        result.read_whole = Read_Settings(reader, s);
    }

    if (s.Edition_Setting() < 10) {
        s.Edition_Setting() = 17;
        s.Labour_Year_Setting() = 17;
        s.Material_Year_Setting() = 17;
        s.Agri_Edition_Setting() = 17;
        result.rewritten = true;
        result.write = Syoki_Write(g, data_folder);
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
    const std::optional<std::string> text = Settings_Text(data_folder, Gaiyou_Name);
    if (!text) return false;
    common::List_Reader reader(*text);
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
