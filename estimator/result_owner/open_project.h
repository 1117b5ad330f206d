// The project Valkaro has open, as the rule of the data folder's result sees it: its file as read or last
// saved, whether its entries changed since, the mark this run gives it, the note its file keeps of its result
// copy, and the heading of its entries.
#pragma once

#include <filesystem>
#include <string>

#include "common/digest.h"
#include "estimator/project/global_block.h"
#include "estimator/result_owner/file_seen.h"
#include "estimator/result_owner/result_content.h"

namespace valkaro::result_owner {

// The note a project file keeps of the result copy it was saved with (the ".dat" beside it), so that a copy
// another project left there is never taken as this one's result. It stands in the last header text of
// "$HEAD1" (Project_Header.Header_Texts[10]), which nothing else fills and every reader of the file carries:
// the file keeps its sections and its layout, and reads as before wherever it is read.
struct Result_Copy_Note {
    enum class Kind {
        Unnoted,  // a file of an earlier version, a shipped sample, a project never saved: the copy beside it
                  // is taken as it always was, unless it is plainly another project's
        No_Copy,  // saved without a copy of its own: a copy beside it is another's
        Copy,     // saved with the copy of these bytes
    };
    Kind kind = Kind::Unnoted;
    std::uint64_t size = 0;
    common::Digest digest{};
    bool operator==(const Result_Copy_Note&) const = default;
};
// The note the project holds; a text there that is no note of ours reads as none (Unnoted).
Result_Copy_Note Copy_Note_Of(const Global_Block& g);
void Set_Copy_Note(Global_Block& g, const Result_Copy_Note& note);
// The note of a copy of these bytes.
Result_Copy_Note Copy_Note_For(std::string_view copy_bytes);
inline Result_Copy_Note No_Copy_Note() {
    return {Result_Copy_Note::Kind::No_Copy, 0, {}};
}

// The heading of a project's entries: its job name and the domains of its work items in use (the in-use
// flags as Work_Flag_Set left them).
Result_Heading Project_Heading(const Global_Block& g);

// A new mark for a project opened or made in this run: no other project, of this run or another, has it.
std::string New_Project_Key();

struct Open_Project {
    // Its file (Project_File_Path); empty for a project never saved.
    std::filesystem::path file;
    // The file as this program read it or last saved it (no path: neither).
    File_Seen as_read;
    // Whether its entries differ from what that file holds (changed since it was read or saved).
    bool entries_changed = false;
    // The mark this run gives it (New_Project_Key); empty where no project is open.
    std::string key;
    // Whether a command of this run put a result there for it, or it took one back.
    bool had_result = false;
    Result_Copy_Note note;
    Result_Heading heading;
    std::string job_name;  // as its header holds it
    // The data folder's result of a project never saved that its copy is looked for as (the job name and
    // ".dat" in the data folder).
    std::filesystem::path data_folder;
};
// The open project of `g` as the window knows it.
Open_Project Project_Of(const Global_Block& g, const File_Seen& as_read, bool entries_changed,
                        std::string key, bool had_result);

}  // namespace valkaro::result_owner
