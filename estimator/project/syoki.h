// The initial-settings file "syoki.ini" (93 lines) and the outline file "gaiyou.ini", both in the data
// folder. They hold the estimator's standing choices; the rest of the program reads them from
// Global_Block::Initial_Settings, never from the files.
#pragma once

#include <filesystem>

#include "common/file_replace.h"
#include "common/paths.h"
#include "estimator/project/global_block.h"

namespace valkaro {

inline constexpr int Syoki_Line_Count = 93;

// Asked before a project save writes "syoki.ini" while it holds values that were not read at start.
inline constexpr const char* Syoki_Overwrite_Question =
    "初期設定ファイル syoki.ini には、起動時に読めなかった値があります。\n"
    "プロジェクトと一緒に初期設定も保存すると、読めなかった値は初期値で上書きされます。"
    "初期設定も保存しますか？（「いいえ」ではプロジェクトだけを保存します）";

// What Syoki_Read did.
struct Syoki_Read_Result {
    bool read_whole = false;     // every value of the 93 lines was read
    bool rewritten = false;      // the edition was below 10 and the file was written again
    common::Write_Result write;  // the outcome of that write, when there was one
    // Why a file that exists could not be read whole (no permission, a byte that is not CP932, a value that
    // is no number), naming the file; the program shows it at start. Empty otherwise.
    std::string message;
    // The same of "gaiyou.ini" (Gaiyou_Read).
    std::string outline_message;
};

// Reads "syoki.ini" into Initial_Settings. Each value that is not what its line holds (no number, beyond an
// Integer, not finite) keeps what its member held and is named with its line; a line after the last value
// puts the values in other places, so then none is taken; where the file ends early the rest keep theirs; a
// UTF-8 byte-order mark in front is skipped. A file that is there but was not read whole is named in
// `message`, Syoki_Unread_Values is set and the file is left as it is. Then: an edition below 10 sets the
// edition, both price years and the agricultural edition to 17 and writes the file again at once, unless the
// file exists and could not be read whole; Round_Digits_Setting becomes 1000 for a decimals setting of 1 and
// 100 for any other (0 is two decimals; a value the settings form cannot give is taken as 0); and
// "gaiyou.ini" is read.
Syoki_Read_Result Syoki_Read(Global_Block& g,
                             const std::filesystem::path& data_folder = common::Data_Folder());

// Creates or replaces "syoki.ini" whole from Initial_Settings. Round_Digits_Setting is not written.
common::Write_Result Syoki_Write(const Global_Block& g,
                                 const std::filesystem::path& data_folder = common::Data_Folder());

// Reads "gaiyou.ini" into Outline_Settings: one text dropped, 10 Integers, 15 texts. A value that does not
// fit keeps what its member held; a line after the last value keeps every one. Returns what could not be read
// (Japanese, naming the file and the lines), empty when it was read whole or is missing.
std::string Gaiyou_Read(Global_Block& g, const std::filesystem::path& data_folder = common::Data_Folder());

}  // namespace valkaro
