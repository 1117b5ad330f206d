#include "editor/model/editor_settings.h"

#include <system_error>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/seq_file.h"
#include "common/settings_file.h"

namespace editor {

namespace {

constexpr const char* POut_Name = "POut.ini";
constexpr const char* Settei_Name = "orsensettei.ini";
constexpr int Values_Per_Line = 10;

Settings_Report Short_File() {
    return {false, "値が足りません（ファイルが途中で切れているか、形が違います）。"};
}

// Reads the values of a settings file with `read` into a copy of `settings`, which takes it when the values
// stood in their places: a value that does not fit its place keeps what it had, a line of another number of
// values (or a line too many) leaves every one as it was. What did not fit is said, naming the file and the
// lines; so is a file that ends before its values do.
template <class Read>
Settings_Report Read_Settings_Values(std::string_view text, const std::string& name,
                                     Output_Settings& settings, Read read) {
    common::Value_Reader in(text);
    Output_Settings read_settings = settings;
    const bool whole = read(in, read_settings);
    if (!in.Any_Shift()) settings = read_settings;
    if (in.Any_Fault()) return {false, in.Faults_Text(name)};
    if (!whole) return {false, name + ": " + Short_File().message};
    return {};
}

// The same of the file `name` in `folder`. A missing file leaves the settings as they are; one that is there
// but cannot be read whole says why.
template <class Read>
Settings_Report Read_Settings_File(const std::filesystem::path& folder, const char* name,
                                   Output_Settings& settings, Read read) {
    const common::Settings_Text file = common::Read_Settings_Text(folder, name);
    Settings_Report report;
    if (!file.problem.empty()) report = {false, file.problem};
    if (!file.text || file.text->empty()) return report;
    const Settings_Report values = Read_Settings_Values(*file.text, file.path.string(), settings, read);
    if (values.ok) return report;
    if (!file.problem.empty()) return {false, report.message + "\n" + values.message};
    return values;
}

// Reads one line of ten values; `take` gets the 1-based value number and the reader, and reads that value.
template <class Take>
bool Read_Line(common::Value_Reader& in, Take take) {
    in.Begin_Line();
    for (int k = 1; k <= Values_Per_Line; ++k)
        if (!take(k, in)) return false;
    in.End_Line(Values_Per_Line);
    return true;
}

bool POut_Values(common::Value_Reader& in, Output_Settings& read) {
    using Status = common::Value_Reader::Status;
    // Every output setting the file does not give is the default; the product settings are another file's.
    Output_Settings fresh;
    fresh.Settei_Value = read.Settei_Value;
    fresh.Display_Name = read.Display_Name;
    read = fresh;
    auto integer = [](common::Value_Reader& reader, std::int16_t& target) {
        return reader.Read(target) != Status::End;
    };
    auto skip = [](common::Value_Reader& reader) { return reader.Skip(); };
    bool whole = Read_Line(in, [&](int k, common::Value_Reader& reader) {
        if (k == 1) return integer(reader, read.Opt_Blank_Line);
        if (k == 2) return integer(reader, read.Opt_Rate_Column);
        if (k == 3) return integer(reader, read.Opt_Subtotal_Pos);
        return skip(reader);
    });
    whole = whole && Read_Line(in, [&](int k, common::Value_Reader& reader) {
                return k == 1 ? integer(reader, read.Opt_File_Menu) : skip(reader);
            });
    whole = whole && Read_Line(in, [&](int k, common::Value_Reader& reader) {
                if (k == 1) return integer(reader, read.Opt_Cover_Type);
                if (k == 2) return reader.Read(read.Opt_Separate_Sheet) != Status::End;
                if (k == 3) return integer(reader, read.Opt_Print_Adjust);
                if (k == 4) return integer(reader, read.Opt_Print_Tax);
                return skip(reader);
            });
    // An empty first value is 0.
    whole = whole && Read_Line(in, [&](int k, common::Value_Reader& reader) {
                return k == 1 ? integer(reader, read.Opt_Round_Mode) : skip(reader);
            });
    // Lines 5 to 10 hold no settings, and may be missing (a file of the first four lines reads as the whole
    // one). A value on one of them has come down from a line above, moved by a line inserted: the values
    // read are not in their places. What stands after them is a line too many.
    if (whole)
        for (int line = 5; line <= 10 && in.Skip_Blank_Line(); ++line) {
        }
    if (whole) in.Expect_End();
    return whole;
}

}  // namespace

Settings_Report POut_Text_Read(std::string_view text, Output_Settings& settings) {
    return Read_Settings_Values(text, POut_Name, settings, POut_Values);
}

Settings_Report POut_Read(const std::filesystem::path& program_folder, Output_Settings& settings) {
    return Read_Settings_File(program_folder, POut_Name, settings, POut_Values);
}

std::string POut_Text(const Output_Settings& settings) {
    common::Quoted_Writer out;
    auto line = [&](std::initializer_list<std::int16_t> leading) {
        int written = 0;
        for (std::int16_t value : leading) {
            out.Integer(value);
            ++written;
        }
        for (; written < Values_Per_Line; ++written) out.Empty_Value();
        out.End_Line();
    };
    line({settings.Opt_Blank_Line, settings.Opt_Rate_Column, settings.Opt_Subtotal_Pos});
    line({settings.Opt_File_Menu});
    out.Integer(settings.Opt_Cover_Type);
    out.String(settings.Opt_Separate_Sheet);
    out.Integer(settings.Opt_Print_Adjust);
    out.Integer(settings.Opt_Print_Tax);
    for (int k = 5; k <= Values_Per_Line; ++k) out.Empty_Value();
    out.End_Line();
    line({settings.Opt_Round_Mode});
    for (int n = 5; n <= 10; ++n) line({});
    return out.Text();
}

common::Write_Result POut_Write(const std::filesystem::path& program_folder,
                                const Output_Settings& settings) {
    return common::Write_Cp932_File(common::Resolve_In(program_folder, POut_Name), POut_Text(settings));
}

namespace {

bool Settei_Values(common::Value_Reader& in, Output_Settings& read) {
    using Status = common::Value_Reader::Status;
    if (in.Read(read.Settei_Value) == Status::End) return false;
    // What follows the name is not looked at: an unquoted name with a comma in it reads up to the comma.
    return in.Read(read.Display_Name) != Status::End;
}

}  // namespace

Settings_Report Settei_Text_Read(std::string_view text, Output_Settings& settings) {
    return Read_Settings_Values(text, Settei_Name, settings, Settei_Values);
}

Settings_Report Settei_Read(const std::filesystem::path& program_folder, Output_Settings& settings) {
    return Read_Settings_File(program_folder / "data", Settei_Name, settings, Settei_Values);
}

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "*" any run of characters, "?" one character (bytes of one UTF-8 character are matched whole).
bool Wildcard_Match(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            if (pattern[p] == '?') {
                // skip the continuation bytes of a multi-byte character
                ++n;
                while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
                ++p;
                continue;
            }
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool Is_Ordinary(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const std::string name = entry.path().filename().string();
    return entry.is_regular_file(error) && !error && !name.empty() && name[0] != '.';
}

}  // namespace

bool File_Exists(const std::string& path) {
    try {
        if (path.empty()) return false;
        const std::filesystem::path full = common::Path_From_Text(path);
        const std::string pattern = full.filename().string();
        if (pattern.empty()) return false;
        if (pattern.find_first_of("*?") == std::string::npos) {
            auto found = common::Find_Existing(full);
            if (!found) return false;
            return Is_Ordinary(std::filesystem::directory_entry(*found));
        }
        std::filesystem::path folder = full.parent_path();
        if (folder.empty()) folder = ".";
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            if (Is_Ordinary(*it) && Wildcard_Match(pattern, it->path().filename().string())) return true;
        return false;
    } catch (...) {
        return false;
    }
}

}  // namespace editor
