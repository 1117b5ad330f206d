// The editor's settings files: the output settings "POut.ini" in the program folder, the product
// settings "orsensettei.ini" in its data folder, and the existence test the workbook builder uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_replace.h"

namespace editor {

// The output and product settings; 0 and the empty text until a file is read.
struct Output_Settings {
    std::int16_t Opt_Blank_Line = 0;
    std::int16_t Opt_Rate_Column = 0;
    std::int16_t Opt_Subtotal_Pos = 0;
    std::int16_t Opt_File_Menu = 0;
    std::int16_t Opt_Cover_Type = 0;
    std::string Opt_Separate_Sheet;
    std::int16_t Opt_Print_Adjust = 0;
    std::int16_t Opt_Print_Tax = 0;
    std::int16_t Opt_Round_Mode = 0;
    std::int16_t Settei_Value = 0;  // the first value of "orsensettei.ini"; nothing reads it
    std::string Display_Name;
    bool operator==(const Output_Settings&) const = default;
};

struct Settings_Report {
    bool ok = true;
    std::string message;  // why the file could not be read whole; the values missing are the defaults
};

// Reads "POut.ini" from the program folder into the nine output settings. A missing or short file
// gives 0 and the empty text for every value it does not hold. A value on lines 5 to 10, which are written
// empty, has been moved there by a line inserted above: it is told with its line, and no value of the file
// is taken, as for a line of another number of values.
Settings_Report POut_Read(const std::filesystem::path& program_folder, Output_Settings& settings);
Settings_Report POut_Text_Read(std::string_view text, Output_Settings& settings);
// Writes the nine output settings as "POut.ini": ten lines of ten values, replacing the file whole.
common::Write_Result POut_Write(const std::filesystem::path& program_folder, const Output_Settings& settings);
std::string POut_Text(const Output_Settings& settings);

// Reads "data/orsensettei.ini" below the program folder: an integer, then the display name.
Settings_Report Settei_Read(const std::filesystem::path& program_folder, Output_Settings& settings);
Settings_Report Settei_Text_Read(std::string_view text, Output_Settings& settings);

// True when an ordinary file (not a folder, not hidden) matches the path; "*" and "?" in its last part
// match as wildcards and letter case does not count. Any failure of the lookup answers false.
bool File_Exists(const std::string& path);

}  // namespace editor
