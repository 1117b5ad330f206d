// The results nimboEdit wrote in place of those it read. Valkaro knows the data folder's result file as the
// open project's own in the version its run wrote (or its earlier result put back); nimboEdit writes its
// statement back over that file when it closes and at each redraw of its editors, which gives the file
// other versions. So that the file stays the project's own through them, nimboEdit notes, for the version
// of the result file its statement was read from, the version it last wrote the statement in there, and
// Valkaro follows the note from its project's version to the file's. The notes are kept in this user's own
// folder, where no other user can write, one file per program folder; another user's notes are never read.
// The file is text, a line "first last" per statement, each a version as common::Version_Text writes it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_replace.h"
#include "common/file_version.h"

namespace common {

struct Result_Note {
    File_Version first;  // the version of the result file a statement was read from
    File_Version last;   // the version nimboEdit last wrote the statement in there
    bool operator==(const Result_Note&) const = default;
};

// The notes a text holds, in its order; a line that is not two versions is passed over.
std::vector<Result_Note> Result_Notes_From_Text(std::string_view text);
// The text of the notes, a line each.
std::string Result_Notes_Text(const std::vector<Result_Note>& notes);

// How many notes are kept, the newest: one for each statement nimboEdit wrote back over a result it read,
// however often it wrote it.
inline constexpr std::size_t Max_Result_Notes = 200;

// Notes in `notes_file` that nimboEdit wrote, in `written`, the statement it read from (or last wrote) the
// result file in `read`: the note that ends in `read` ends in `written` now, or, where none does, a note
// from `read` to `written` is added. ok false, with why in Japanese naming the file, when the notes could
// not be written.
Write_Result Note_Result_Written(const std::filesystem::path& notes_file, const File_Version& read,
                                 const File_Version& written);

// Whether the result file in version `now` holds the statement of version `first`: it is `first`, or the
// notes in `notes_file` lead from `first` to `now`, over as many writes as nimboEdit made. Notes that cannot
// be read (none kept yet, a file of another user's) lead nowhere.
bool Result_Written_From(const std::filesystem::path& notes_file, const File_Version& first,
                         const File_Version& now);

// A file of this user's own folder read whole (at most `max_bytes`): `absent` where there is none; not ok,
// with why in Japanese, where it cannot be read or is not this user's (what another user put there would make
// another project's result pass for this one's).
struct Own_File_Read {
    bool ok = false;
    bool absent = false;
    std::string text;
    std::string message;
};
Own_File_Read Read_Users_Own_File(const std::filesystem::path& file, std::uintmax_t max_bytes);

// Whether nimboEdit wrote the result file in version `now`: a note in `notes_file` ends in it.
bool Result_Written_By_Editor(const std::filesystem::path& notes_file, const File_Version& now);

// The version from which nimboEdit's notes in `notes_file` lead to `now` (the first of the note that ends in
// it), or `now` itself where none does: a reader that takes the result in `now` for its own follows its later
// writes from there, as one note goes on from write to write.
File_Version Result_Written_Start(const std::filesystem::path& notes_file, const File_Version& now);

}  // namespace common
