// What the project-properties form and the database settings forms compute without their windows: codes
// read from pick-list entries, the contractor and company look-ups, the recipient line, amounts, the
// "Drive.ini" file and the browse result, and the full-width text of the code master grid.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_replace.h"

namespace valkaro::app {

// The code of a pick-list entry or a typed text: the leading number of its first four characters (blanks
// ignored, 0 when there is none), rounded halves to even; nothing when that number does not fit a 16-bit
// Integer (an exponent form), so the caller keeps what it had.
std::optional<std::int16_t> Entry_Code(std::string_view entry);

// The amount typed (grouped digits read as they show, "1,500" is 1500), rounded halves to even; 0 for an
// empty text. Nothing for a text that is not a number or does not fit a 32-bit Integer.
std::optional<std::int32_t> Amount_Of(std::string_view text);

// The entries, in list order, that contain `text`; none for an empty text.
std::vector<std::string> Entries_Containing(std::span<const std::string> entries, std::string_view text);

// The last entry whose code equals `code`, or nothing.
std::optional<std::string> Last_Entry_With_Code(std::span<const std::string> entries, std::int16_t code);

// The name part of a client-office entry (characters 8 to 57) and of a department entry (7 to 56).
std::string Client_Name_Of(std::string_view entry);
std::string Section_Name_Of(std::string_view entry);
// The recipient line of the project header: client name, two blanks, department name.
std::string Recipient_Line(std::string_view client_entry, std::string_view section_entry);

// "Drive.ini": the three paths one a line, then four empty lines; written whole. As in every unquoted file, a
// comma in a path is written as "、" so that the path reads back whole.
std::string Drive_Settings_Text(const std::array<std::string, 3>& paths);
common::Write_Result Write_Drive_Settings(const std::filesystem::path& data_folder,
                                          const std::array<std::string, 3>& paths);

// The path a browse button of the drive form puts into its box: the chosen folder with a closing
// separator, then the database file of the row (row 0 the bid-management database, row 1 "Valkaro.mdb",
// row 2 nothing).
inline constexpr std::string_view Bid_Database_File = "nyusatu.mdb";
std::string Browse_Path_Text(std::string_view folder, int row);

// Half-width letters, digits, signs, blanks and katakana as their full-width forms (a voiced or
// semi-voiced mark joins the kana before it); everything else unchanged.
std::string Full_Width(std::string_view text);

}  // namespace valkaro::app
