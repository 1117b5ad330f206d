// The main window's file commands without a window: reading a statement for it (a file cut short is
// taken as far as its last whole entry, with a notice) and the Japanese texts of a failed read or write.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/paths.h"
#include "editor/model/estimate_model.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"

namespace editor {

// The file names the main window uses, below the program folder.
using common::Result_File_Name;
inline constexpr const char* Snapshot_File_Name = "orsen_calc.tmp";
inline constexpr const char* Cover_Workbook_Name = "鑑編集.xls";
inline constexpr const char* Check_Program_Name = "nimboCheck";

struct Statement_Read {
    Read_Report report;      // as the reader gives it; on failure the model is as it was
    bool cut_short = false;  // the file ended inside an entry: the entries before it were read
    std::string notice;      // what the user is told of a file cut short
};

// Reads the result file into the model. A file that ends inside an entry is read again up to the start of
// that entry, so the whole entries before it are kept; the report is then ok and `cut_short` set.
Statement_Read Read_Statement(const std::filesystem::path& path, Estimate_Model& model);

// A result file's bytes as Read_Statement takes them from the disk, or the report of why they could not be
// (the bytes are then empty). Taken apart from the reading of the statement so that a window can have the
// bytes read while it builds its controls. Given `handed`, only the file of that version is read
// (Reader_Settings::handed).
struct Statement_Bytes {
    std::string path_text;
    Read_Report failure;  // ok when the bytes were read
    std::string bytes;
    // The version of the file the bytes were read from (common::Read_File_Bytes): the statement's version,
    // whatever another program put at the name before or after the read.
    common::File_Version version;
};
Statement_Bytes Read_Statement_Bytes(const std::filesystem::path& path,
                                     const common::File_Version* handed = nullptr);
// Sets what Read_Statement_Bytes calls first, before it looks at the file (tests, which put another file in
// its place then, as a calculation may); an empty one calls nothing.
void Set_Statement_Read_Hook(std::function<void(const std::filesystem::path&)> hook);
// Read_Statement on bytes so read.
Statement_Read Read_Statement(const Statement_Bytes& file, Estimate_Model& model);

// Read_Statement on a text already decoded; `path_text` is the path the messages name.
Statement_Read Read_Statement_Text(std::string_view text, const std::string& path_text,
                                   Estimate_Model& model);

// The message of a failed write: the file, that it was not written, and the reason in Japanese words.
std::string Write_Failure_Text(const std::filesystem::path& path, const Write_Report& report);

}  // namespace editor
