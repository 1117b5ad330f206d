// The initial-settings file "syoki.ini" (93 lines) and the outline file "gaiyou.ini", both in the data
// folder. They hold the estimator's standing choices; the rest of the program reads them from
// Global_Block::Initial_Settings, never from the files.
#pragma once

#include <filesystem>

#include "common/file_io.h"
#include "common/paths.h"
#include "estimator/project/global_block.h"

namespace valkaro {

inline constexpr int Syoki_Line_Count = 93;

// What Syoki_Read did.
struct Syoki_Read_Result {
    bool read_whole = false;     // every value of the 93 lines was read
    bool rewritten = false;      // the edition was below 10 and the file was written again
    common::Write_Result write;  // the outcome of that write, when there was one
    // Why a file that exists could not be read whole (no permission, a byte that is not CP932, a value that
    // is no number), naming the file; the program shows it at start. Empty otherwise.
    std::string message;
};

// Reads "syoki.ini" into Initial_Settings. Reading stops at the first failure (no file, the file ends early,
// a value that is no number or does not fit its Integer, a byte that is not CP932); what was read keeps its
// new value, the rest keep theirs; a UTF-8 byte-order mark in front is skipped. Then: an edition below 10
// sets the edition, both price years and the agricultural edition to 17 and writes the file again at once,
// unless the file exists and could not be read whole (then it is left as it is and `message` says why);
// Round_Digits_Setting becomes 1000 for a decimals setting of 1 and 100 for any other (0 is two decimals; a
// value the settings form cannot give is taken as 0); and "gaiyou.ini" is read.
Syoki_Read_Result Syoki_Read(Global_Block& g,
                             const std::filesystem::path& data_folder = common::Data_Folder());

// Creates or replaces "syoki.ini" whole from Initial_Settings. Round_Digits_Setting is not written.
common::Write_Result Syoki_Write(const Global_Block& g,
                                 const std::filesystem::path& data_folder = common::Data_Folder());

// Reads "gaiyou.ini" into Outline_Settings: one text dropped, 10 Integers, 15 texts. Stops at the first
// failure, keeping what was read. Returns whether every value was read.
bool Gaiyou_Read(Global_Block& g, const std::filesystem::path& data_folder = common::Data_Folder());

}  // namespace valkaro
