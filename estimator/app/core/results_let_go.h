// The own result each project let go in this session left in the data folder, noted against its project
// file, and what a project opened again takes back of it: it goes back to that very file alone, unchanged
// since it was let go, never to a file put at its name or given its freed device and inode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "common/file_io.h"
#include "estimator/project/global_block.h"

namespace valkaro::app {

class Results_Let_Go {
  public:
    struct Note {
        common::File_Identity project;  // the project file as it was let go
        // Global_Block::Project_Result_Version then: nimboEdit's notes of its writes lead on from it.
        common::File_Version from;
        common::File_Version left;  // the data folder's result file as the project left it
        bool discarded = false;     // let go by 変更を破棄: what was not saved was given up
    };
    // Notes a project let go with its own result in the data folder, in place of any earlier note of that
    // file (device and inode).
    void Note_Let_Go(const Note& note);
    // A project let go without a result of its own there: an earlier note of its file goes.
    void Forget(const common::File_Identity& project);
    // The note of the project file `opened` (as it was when it was opened), given only when it is the very
    // file let go, unchanged since. The note of that device and inode is dropped either way: used, or of
    // another file now.
    std::optional<Note> Take(const common::File_Identity& opened);

  private:
    static std::pair<std::uint64_t, std::uint64_t> Key(const common::File_Identity& file) {
        return {file.version.device, file.version.inode};
    }
    std::map<std::pair<std::uint64_t, std::uint64_t>, Note> notes_;
};

// What a project opened again takes back of the result it left there.
enum class Result_Taken_Back {
    None,  // nothing: no result of its own stands there (or the one given up by 変更を破棄, as it was)
    As_Left,       // its own result, as the project left it
    Edited_Since,  // its own result, written over by nimboEdit since the project was let go
};
// Makes the data folder's result `result_file` the project's own again (Global_Block::Project_Result_Version)
// where it is the one `note` left there, or what nimboEdit wrote over it since (followed through the notes in
// `notes_file`). A result the estimator gave up by 変更を破棄 is not taken back as it was left; edited since,
// it is the estimator's later work, and is.
Result_Taken_Back Take_Back_Own_Result(Global_Block& g, const Results_Let_Go::Note& note,
                                       const std::filesystem::path& result_file,
                                       const std::filesystem::path& notes_file);

}  // namespace valkaro::app
