// The project Valkaro has open, as the rule of the data folder's result sees it: its file as read or last
// saved, whether its entries changed since, the mark this run gives it, the note its file keeps of its result
// copy, and the heading of its entries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/digest.h"
#include "estimator/project/global_block.h"
#include "estimator/result_owner/file_seen.h"
#include "estimator/result_owner/result_content.h"

namespace valkaro::result_owner {

// The note a project file keeps of the result copy it was saved with (the ".dat" beside it), so that a copy
// another project left there is never taken as this one's result. It stands in the last header text of
// "$HEAD1" (Project_Header.Header_Texts[10]), which nothing else fills and every reader of the file carries:
// the file keeps its sections and its layout, and reads as before wherever it is read. Beside the copy's size
// and digest it says, as far as the save knew, which entries that result was calculated from and whether it
// held an edit made in nimboEdit: what the save knew of the result is carried on to the result put back.
struct Result_Copy_Note {
    enum class Kind {
        Unnoted,  // a file of an earlier version, a shipped sample, a project never saved: the copy beside it
                  // is taken as it always was, unless its job name is another
        No_Copy,  // saved without a copy of its own: a copy beside it is another's
        Copy,     // saved with the copy of these bytes
    };
    Kind kind = Kind::Unnoted;
    std::uint64_t size = 0;
    common::Digest digest{};
    std::optional<common::Digest> entries;  // Entries_Digest of the entries the copy was calculated from
    Edit_Known edited = Edit_Known::Unknown;
    bool operator==(const Result_Copy_Note&) const = default;
};
// The note the project holds; a text there that is no note of ours reads as none (Unnoted).
Result_Copy_Note Copy_Note_Of(const Global_Block& g);
void Set_Copy_Note(Global_Block& g, const Result_Copy_Note& note);
// The note of a copy of these bytes, calculated from `entries` (none: not known) and holding an edit as
// `edited` says.
Result_Copy_Note Copy_Note_For(std::string_view copy_bytes, std::optional<common::Digest> entries = {},
                               Edit_Known edited = Edit_Known::Unknown);
inline Result_Copy_Note No_Copy_Note() {
    return {Result_Copy_Note::Kind::No_Copy, 0, {}, {}, Edit_Known::Unknown};
}
// Whether the note names these bytes as the copy the project was saved with.
bool Notes_Copy(const Result_Copy_Note& note, std::string_view bytes);

// The heading of a project's entries: its job name and the domains of its work items in use (the in-use
// flags as Work_Flag_Set left them).
Result_Heading Project_Heading(const Global_Block& g);

// The digest of a project's entries: its text as the project file holds it, without the note of its copy
// (which a save changes, the entries staying what they were) and the in-use flags (worked out from the
// entries). The same entries give the same digest, in whatever file or version they were read from.
common::Digest Entries_Digest(Global_Block& g);

// A new mark for a project opened or made in this run: no other project, of this run or another, has it.
std::string New_Project_Key();

// The open project as the window keeps it between commands: its file as read or last saved here, the mark
// this run gives it, and whether a command of this run put a result there for it or it took one back. A
// start (read, new, closed) gives it a new mark and forgets the result; a reading that fails after the start
// goes back to the project that was open.
class Project_Record {
  public:
    void Started(const File_Seen& file);
    void Read_Failed();
    // Saved to `file`, as this program wrote it.
    void Saved(const File_Seen& file) { now_.file = file; }
    void Result_Put() { now_.had_result = true; }
    // The file as read or last saved (no path: neither).
    const File_Seen& File() const { return now_.file; }
    const std::string& Key() const { return now_.key; }
    bool Had_Result() const { return now_.had_result; }

  private:
    struct State {
        File_Seen file;
        std::string key = New_Project_Key();
        bool had_result = false;
    };
    State now_, before_;
};

struct Open_Project {
    // Its file (Project_File_Path); empty for a project never saved.
    std::filesystem::path file;
    // The file as this program read it or last saved it (no path: neither).
    File_Seen as_read;
    // Whether its entries differ from what that file holds (changed since it was read or saved).
    bool entries_changed = false;
    // Its entries as they stand (Entries_Digest); none where no project is open.
    std::optional<common::Digest> entries;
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
// The open project of `g` as the window keeps it (`record`), with its entries as they stand: changed since
// its file was read or saved or not, and their digest.
Open_Project Project_Of(const Global_Block& g, const Project_Record& record, bool entries_changed,
                        const std::optional<common::Digest>& entries);

}  // namespace valkaro::result_owner
