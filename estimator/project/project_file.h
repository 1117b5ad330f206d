// The project file ".ork": the project part of Global_Block as 111 tagged sections, one value a line, in
// the order of the section table (project_sections.h). Project_Write writes it whole or not at all;
// Project_Read takes it field by field and also accepts the 27 older tags.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "estimator/project/global_block.h"

namespace valkaro {

// The file of the open project: Drive_Prefix followed by Project_Path.
std::filesystem::path Project_File_Path(const Global_Block& g);

// The whole file as UTF-8 text. Sets Project_Version 1 to 1 first, as every save does.
// A text holding "," or a line break is written with "、" or a blank in its place, so that the file reads
// back as written; a text enclosed in double quotes is one field to the reader and is written as it is.
std::string Project_Text(Global_Block& g);

// Writes the project to Project_File_Path(g) through a temporary file in the same folder. On failure the
// file that was there is left as it was and the message names the file and the reason. A text holding a
// character CP932 cannot represent is saved with "?" in its place; the save succeeds and the message says
// so.
common::Write_Result Project_Write(Global_Block& g);

// Called once the sections are in place, to recompute the work-item flags from the records
// (Work_Flag_Set, which the work-item tree provides). May be empty where no flags are kept.
using Work_Flag_Recompute = std::function<void(Global_Block&)>;

enum class Project_Read_Status {
    Read,           // the sections of the file are in the block
    Cannot_Open,    // the file does not exist or cannot be read (or is not CP932 text)
    Not_A_Project,  // the file holds no "$HEAD" section
};

struct Project_Read_Result {
    Project_Read_Status status = Project_Read_Status::Read;
    std::string message;  // names the file when the status is not Read
    bool ok() const { return status == Project_Read_Status::Read; }
};

// Reads Project_File_Path(g) into the block.
//
// Every section the file holds, in whatever order, fills its record; a section repeated, or a record stored
// under two tags, is filled again and the later values stand. Between sections every field that is not an
// accepted tag (exactly, case included) is skipped, so surplus or damaged lines cost only what they touch;
// a body takes as many fields as its layout has, whatever they hold, and a body cut short by the end of
// the file fills what it can. A number field that holds text reads 0; a Date field that holds no date gives
// no date.
//
// A file that cannot be read, or that holds no "$HEAD" section, changes nothing and is reported: every
// project file any edition wrote begins with "$HEAD", while the result file (whose header blocks are
// "$HEAD1" to "$HEAD10"), the settings files and the labour tables have none, so opening one of them by
// mistake leaves the open project as it was. Otherwise the kind of the project header is set to 0, the
// sections are read, the water-supply title (which the file does not hold) takes the surveying title, and
// `work_flag_set` runs last.
Project_Read_Result Project_Read(Global_Block& g, const Work_Flag_Recompute& work_flag_set);

// The same over a text already decoded (tests, the fuzzer). `file_name` only goes into the message.
Project_Read_Result Project_Read_Text(Global_Block& g, std::string_view utf8_text,
                                      const Work_Flag_Recompute& work_flag_set,
                                      std::string_view file_name = {});

}  // namespace valkaro
