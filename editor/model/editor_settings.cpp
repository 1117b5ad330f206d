#include "editor/model/editor_settings.h"

#include <system_error>

#include "common/file_io.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/seq_file.h"

namespace editor {

namespace {

constexpr const char* POut_Name = "POut.ini";
constexpr const char* Settei_Name = "orsensettei.ini";
constexpr int Values_Per_Line = 10;

Settings_Report Read_File(const std::filesystem::path& folder, const char* name, std::string& text) {
    const std::filesystem::path path = common::Resolve_In(folder, name);
    common::Read_Result file = common::Read_Cp932_File(path);
    if (!file.ok) return {false, file.message};  // names the file and the reason
    text = std::move(file.text);
    return {};
}

Settings_Report Short_File() {
    return {false, "値が足りません（ファイルが途中で切れているか、形が違います）。"};
}

// A report of a text read, naming the file it came from.
Settings_Report Named(Settings_Report report, const std::filesystem::path& folder, const char* name) {
    if (!report.ok) report.message = common::Resolve_In(folder, name).string() + ": " + report.message;
    return report;
}

// Reads one line's worth of values; `take` gets the 1-based value number and the reader.
template <class Take>
bool Read_Group(common::List_Reader& in, Take take) {
    for (int k = 1; k <= Values_Per_Line; ++k)
        if (!take(k, in)) return false;
    return true;
}

}  // namespace

Settings_Report POut_Text_Read(std::string_view text, Output_Settings& settings) {
    Output_Settings read;
    read.Settei_Value = settings.Settei_Value;
    read.Display_Name = settings.Display_Name;
    common::List_Reader in(text);
    auto integer = [](common::List_Reader& reader, std::int16_t& target) {
        return reader.Read_Into(target) == common::List_Reader::Field_Status::Ok;
    };
    auto skip = [](common::List_Reader& reader) { return reader.Read_String().has_value(); };
    bool whole = Read_Group(in, [&](int k, common::List_Reader& reader) {
        if (k == 1) return integer(reader, read.Opt_Blank_Line);
        if (k == 2) return integer(reader, read.Opt_Rate_Column);
        if (k == 3) return integer(reader, read.Opt_Subtotal_Pos);
        return skip(reader);
    });
    whole = whole && Read_Group(in, [&](int k, common::List_Reader& reader) {
                return k == 1 ? integer(reader, read.Opt_File_Menu) : skip(reader);
            });
    whole = whole && Read_Group(in, [&](int k, common::List_Reader& reader) {
                if (k == 1) return integer(reader, read.Opt_Cover_Type);
                if (k == 2) {
                    auto value = reader.Read_String();
                    if (value) read.Opt_Separate_Sheet = *value;
                    return value.has_value();
                }
                if (k == 3) return integer(reader, read.Opt_Print_Adjust);
                if (k == 4) return integer(reader, read.Opt_Print_Tax);
                return skip(reader);
            });
    whole = whole && Read_Group(in, [&](int k, common::List_Reader& reader) {
                if (k != 1) return skip(reader);
                auto value = reader.Read_String();
                if (!value) return false;
                read.Opt_Round_Mode = value->empty() ? 0 : common::CInt(common::Val(*value));
                return true;
            });
    settings = read;
    return whole ? Settings_Report{} : Short_File();
}

Settings_Report POut_Read(const std::filesystem::path& program_folder, Output_Settings& settings) {
    std::string text;
    Settings_Report report = Read_File(program_folder, POut_Name, text);
    Settings_Report read = Named(POut_Text_Read(text, settings), program_folder, POut_Name);
    return report.ok ? read : report;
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

Settings_Report POut_Write(const std::filesystem::path& program_folder, const Output_Settings& settings) {
    const std::filesystem::path path = common::Resolve_In(program_folder, POut_Name);
    common::Write_Result result = common::Write_Cp932_File(path, POut_Text(settings));
    return {result.ok, result.message};
}

Settings_Report Settei_Text_Read(std::string_view text, Output_Settings& settings) {
    common::List_Reader in(text);
    if (in.Read_Into(settings.Settei_Value) != common::List_Reader::Field_Status::Ok) return Short_File();
    auto name = in.Read_String();
    if (!name) return Short_File();
    settings.Display_Name = *name;
    return {};
}

Settings_Report Settei_Read(const std::filesystem::path& program_folder, Output_Settings& settings) {
    std::string text;
    Settings_Report report = Read_File(program_folder / "data", Settei_Name, text);
    if (!report.ok) return report;
    return Named(Settei_Text_Read(text, settings), program_folder / "data", Settei_Name);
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
