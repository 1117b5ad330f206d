// The project file ".ork": the project part of Global_Block as 111 tagged sections, one value a line, in
// the order of the section table (project_sections.h). Project_Write writes it whole or not at all;
// Project_Read takes it field by field and also accepts the 27 older tags.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_lock.h"
#include "common/file_replace.h"
#include "common/seq_file.h"
#include "estimator/project/global_block.h"

namespace valkaro {

// The file of the open project: Drive_Prefix followed by Project_Path.
std::filesystem::path Project_File_Path(const Global_Block& g);

// The whole file as UTF-8 text. Sets Project_Version 1 to 1 first, as every save does.
// A text holding "," is written inside double quotes and a line break becomes a blank, so that the file
// reads back as written; a text enclosed in double quotes is one field to the reader and is written as it is.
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
    Not_A_Project,  // the file holds no section of a project
};

// A tag whose section the file gives more than once.
struct Repeated_Section {
    std::string tag;
    std::size_t count = 0;   // its sections in the file
    std::vector<int> lines;  // the lines they begin on: the first three, then the last (the one that stands)
};

struct Project_Read_Result {
    Project_Read_Status status = Project_Read_Status::Read;
    // Names the file when the status is not Read, or when it was cut short or has short sections.
    std::string message;
    // The file ended before its writer finished it; it was read as far as it goes and the user is told.
    bool cut_short = false;
    // The tags (as the file has them, each once, in file order) of the sections whose body ended at the next
    // section's tag before its layout was full: read as far as they go, the user is told.
    std::vector<std::string> short_sections{};
    // Values that are not what their place holds (no number, beyond their type, no date: the member keeps its
    // value) and fields between sections that belong to none (skipped), with their lines.
    std::vector<common::Value_Fault> bad_values{};
    // The tags given more than once (each once, in the order of their first sections): the last stands.
    std::vector<Repeated_Section> repeated_sections{};
    bool ok() const { return status == Project_Read_Status::Read; }
    // Read, but not whole: the message says what is missing, and the user is to see it before saving over it.
    bool damaged() const {
        return cut_short || !short_sections.empty() || !bad_values.empty() || !repeated_sections.empty();
    }
};

// Reads Project_File_Path(g) into the block.
//
// Every section the file holds, in whatever order, fills its record; a section repeated, or a record stored
// under two tags, is filled again and the later values stand. Between sections every field that is not an
// accepted tag (exactly, case included) is skipped, so surplus or damaged lines cost only what they touch.
// A body takes as many fields as its layout has, up to the next field that is an accepted tag: such a field
// ends the body (the members not yet read keep their values, the section is named in `short_sections` and
// the message) and is read as the next section's tag, so a line missing in one section costs nothing of the
// next. A String member whose text is exactly a tag therefore ends its body too. A body cut short by the end
// of the file fills what it can. A number field that is no number or does not fit its type (an Integer of
// 40000, 1e400, 2026.7), a year of the period beyond 0 to 9999 (Year_Range), and a Date field that names no
// date, leave their members as they were (an empty number field is 0); they and the fields skipped between
// sections are named with their lines in `bad_values` and the message.
//
// A tag given more than once (not two tags of one record, as every written file has) is named once in
// `repeated_sections` and the message, with the lines its sections begin on, and that the last stands: a
// save writes that one alone.
//
// A file that cannot be read, or that holds no section of a project, changes nothing and is reported: the
// result file (whose header blocks "$HEAD1" and "$HEAD2" share their tags with the project's), the settings
// files and the labour tables hold none, so opening one of them by mistake leaves the open project as it
// was. Otherwise the kind of the project header is set to 0, the sections are read, the water-supply title
// (which the file does not hold) takes the surveying title, and `work_flag_set` runs last. A file that ends
// before its writer finished it (inside a body, without its last line end, or, in the writer's own order,
// before its last section) is read as far as it goes and `cut_short` and the message say so.
Project_Read_Result Project_Read(Global_Block& g, const Work_Flag_Recompute& work_flag_set);

// The same over a text already decoded (tests, the fuzzer). `file_name` only goes into the message.
Project_Read_Result Project_Read_Text(Global_Block& g, std::string_view utf8_text,
                                      const Work_Flag_Recompute& work_flag_set,
                                      std::string_view file_name = {});

// The lock of a project file: while one running Valkaro has a project open or saves it, another that tries
// to open or save the same file is refused, so neither overwrites the other's work unseen. It is the lock of
// the file itself and of its path (common::File_Lock), whoever runs the other program: the file by whatever
// path (a link, another name of the file) reached it, and the path whatever file was moved there since (a
// copy renamed into its place is not another Valkaro's to open). A save with the lock keeps it on the file
// written. The system lets it go when the program ends, however it ends. A user who may read the project but
// not save over it (the file, or its folder, closed to the user as a save finds it) takes no lock, so that
// the project's owner and its other writers are not kept out: such a user opens it while no other program
// holds it, and saves it only under another name.
class Project_Lock {
  public:
    enum class State {
        Taken,        // this program now holds the project
        Held,         // another running program holds it: do not open or save it
        Unavailable,  // no lock could be taken: do not open or save it either, the user is told why
        Read_Only,    // this user may only read it: open it holding nothing, never save over it; the
                      // message tells the user so
    };
    struct Outcome {
        State state = State::Unavailable;
        std::unique_ptr<Project_Lock> lock;  // set when Taken by Take
        std::string message;                 // Japanese, naming the file, when not Taken
    };

    // Tries to take the lock of the project file at `project_path`, without waiting.
    static Outcome Take(const std::filesystem::path& project_path);
    // Another file was moved to the path held: the lock goes over to it (Taken, no `lock`), or, when another
    // program holds that file by another name, stays as it was and the outcome says so.
    Outcome Take_File_Again();

    // Whether `path` reaches the project file held.
    bool Holds(const std::filesystem::path& path) const { return file_->Holds(path); }
    // Whether `path` is the project's path held, whatever file stands there now.
    bool Holds_Path(const std::filesystem::path& path) const { return file_->Holds_Path(path); }
    common::File_Lock& File() { return *file_; }

  private:
    explicit Project_Lock(std::filesystem::path path, std::unique_ptr<common::File_Lock> file)
        : path_(std::move(path)), file_(std::move(file)) {}
    std::filesystem::path path_;
    std::unique_ptr<common::File_Lock> file_;
};

// Project_Write with the lock of the file handed over: the file written stays locked.
common::Write_Result Project_Write(Global_Block& g, Project_Lock& lock);

// What is asked before a save replaces a project file that another program wrote over, or replaced, after
// this Valkaro read or saved it: はい saves over it, いいえ leaves the file as the other program left it and
// the entries in this program.
std::string Project_Changed_Question(const std::filesystem::path& path);

}  // namespace valkaro
