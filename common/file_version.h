// The version of a file on disk, by which a program that must not replace another program's work knows
// whether a file is still the one it read or wrote, and the hand-off of a version to a program started on
// the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace common {

// One version of a file on disk. A file written over, or replaced by renaming another into place, has
// another version (its device and inode, size or modification time change); a missing file has none. A
// program that must not replace another program's work notes the version it read and compares before it
// writes.
struct File_Version {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    bool operator==(const File_Version&) const = default;
};

// The version of the file at `path` (a link is followed); nothing (exists false) when there is no file, or
// a folder or anything else that is no regular file stands there.
File_Version Version_Of(const std::filesystem::path& path);
// The same of a file the system has told the state of (stat, fstat).
File_Version Version_From(const struct stat& st);

// A version as a text ("device:inode:size:modified_ns", the four numbers of a file that exists) and back: a
// text that is not exactly four such numbers, each within its kind (no sign but the time's, nothing before
// or after them), is no version.
std::string Version_Text(const File_Version& version);
std::optional<File_Version> Version_From_Text(std::string_view text);

// The version of each file a program last read or wrote, by path (the same file by any spelling of its
// path). A file found in another version before a write was written over, or replaced, by another program
// since: the program does not replace it without asking. The one rule of every program that writes a file
// back.
class Known_Versions {
  public:
    // Notes the version of `path` the program has just read (taken before the reading, so that a change
    // while it read counts) or written.
    void Note(const std::filesystem::path& path, const File_Version& version);
    // Whether `path` now holds another version than the one noted there. A file the program has neither read
    // nor written, or one that is gone, has not changed.
    bool Changed_Since_Known(const std::filesystem::path& path) const;

  private:
    std::map<std::string, File_Version> versions_;
};

// A file handed on: a program that starts another on a file it has just put in place (a calculation hands
// its result on to brevak or nimboEdit) gives the started program the version it put there, in that
// program's environment (Handed_Version_Entry), for that start alone. The program started takes it out of
// its environment as it starts (Take_Handed_Version), so that the programs it starts in turn never have it,
// and reads the file (Read_File_Bytes and Read_File_Mapped given `handed`, regular_file.h) only when the file
// it opens, looked at through the descriptor opened, is that version: another program may have put another
// file at the name in the moment between the start and the opening (a second calculation in the same program
// folder), and that one is not shown as the one handed on.
inline constexpr const char* Handed_Version_Variable = "VALKARO_HANDED_RESULT";
// The entry of the environment ("NAME=value") that hands `version` on.
std::string Handed_Version_Entry(const File_Version& version);
// The version handed on to this program, taken out of its environment; nothing when it was started without
// one. A value that is no version (empty, cut short, not numbers, beyond what they hold) hands on none: a
// version that does not exist, which no file is. It changes the environment: it is called before the program
// starts a thread of its own.
std::optional<File_Version> Take_Handed_Version();
// With the version, whether the result handed on is of other entries than the project holds now (its
// entries changed since it was calculated): the program started says so as it shows it. Taken out of the
// environment as the version is.
inline constexpr const char* Handed_Not_Of_Entries_Variable = "VALKARO_HANDED_NOT_OF_ENTRIES";
std::string Handed_Not_Of_Entries_Entry();
bool Take_Handed_Not_Of_Entries();
// What it says then.
inline constexpr const char* Handed_Not_Of_Entries_Notice =
    "この計算結果は、Valkaro で開いている業務の今の入力データから計算したものではありません（入力データは、"
    "この計算のあとで変更されています）。今の入力データの計算結果にするには、Valkaro で計算し直してください。";
// What a program says of a file handed on to it when another stands in its place: the words of the
// calculation that finds its result replaced before it hands it on, naming the file.
std::string Handed_File_Replaced_Message(const std::filesystem::path& path);
// What it says when the version handed on with the file cannot be read (Take_Handed_Version gave one that
// does not exist): which file was meant cannot be told, so none is shown.
std::string Handed_Version_Unreadable_Message(const std::filesystem::path& path);

}  // namespace common
