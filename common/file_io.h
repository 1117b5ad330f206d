// Reading and writing whole text files at the CP932 boundary. Files the user owns are written to a
// temporary file in the same folder, flushed and renamed into place: a failed write leaves the old file
// whole and says why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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

struct Read_Result {
    bool ok = false;
    std::string text;     // UTF-8
    std::string message;  // why it failed (no file, unreadable, bad byte at offset N)
    // Refused because the file opened is not the version handed on (a `handed` reading of Read_File_Bytes).
    bool replaced = false;
    // Read_File_Bytes: the version of the file the bytes were read from, looked at through the descriptor
    // they were read by before they were read (so that one written over where it stands meanwhile counts
    // as changed), whatever was put at its name before or after.
    File_Version version;
};

struct Write_Result {
    bool ok = false;
    std::string message;
    // The version of the file written, taken from the file itself as it was put in place: the version a
    // writer notes (Known_Versions), which a write by another program straight after cannot pass for.
    File_Version version;
    // What a save that went through tells (file_report.h): a character the file could not hold written as
    // "?", or somebody who could write the file it replaced left unable to write the new one (its owner or
    // group could not be kept): the file and what, in Japanese. Empty otherwise.
    std::string notice;
};

// The largest file a reader takes whole, far above any file the programs write: a larger one is refused with
// a message rather than read until memory runs out.
inline constexpr std::uintmax_t Default_Max_File_Bytes = 256u << 20;

// The reason of a system error number in Japanese words (permission, disk full, name too long ...).
std::string Error_Reason(int err);
// The name of a user as a message gives it ("ユーザー " + name): its number ("番号 1234") where the system
// has no entry for it.
std::string User_Name(unsigned user);

// The version of the file at `path` (a link is followed); nothing (exists false) when there is no file, or
// a folder or anything else that is no regular file stands there.
File_Version Version_Of(const std::filesystem::path& path);
// The same of a file the system has told the state of (stat, fstat).
File_Version Version_From(const struct stat& st);

// A file known as that very file, unchanged: its version and when the file system made it (its birth time;
// 0 where the file system keeps none). A file made since at the name, or given the device and inode another
// freed, has another birth time, and most often another size and time too: it is another file. Nothing
// (version.exists false) where no regular file stands.
struct File_Identity {
    File_Version version;
    std::int64_t born_ns = 0;
    bool operator==(const File_Identity&) const = default;
};
File_Identity Identity_Of(const std::filesystem::path& path);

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

// A file the programs open, reading or writing, stands in a folder that others may write (the program
// folder and its data folder are shared by their users): another user may have put a pipe or a device at its
// name, which a plain open would wait on for ever (a pipe with nobody at its other end) or act on. So every
// file is opened here: never waiting (a pipe opened for writing with nobody reading fails at once), then
// taken only when it is a regular file, and then read and written as a file is. What is no regular file is
// refused with a message and never opened where it is seen before the open.
struct Open_Result {
    int fd = -1;    // the caller closes it; -1 when refused
    int error = 0;  // the system's error number; EISDIR for a folder, 0 for a pipe, a device or a socket
    std::string message;      // why it was refused, in Japanese, naming the file
    std::uintmax_t size = 0;  // of the file opened (after O_TRUNC emptied it)
};
// Opens `path` with `flags` (O_RDONLY, O_WRONLY or O_RDWR, and as the caller needs O_CREAT with
// `create_mode`, O_APPEND, O_TRUNC, O_NOFOLLOW); the descriptor is closed on exec. O_TRUNC empties the
// file only once it is known to be one.
Open_Result Open_Regular_File(const std::filesystem::path& path, int flags, unsigned create_mode = 0666);
// Writes all of `bytes` to `fd`; false with errno set when the system refused a write.
bool Write_All(int fd, std::string_view bytes);

// What stands at a path a program is to read.
enum class File_Standing {
    Readable,     // a regular file this user may read
    Missing,      // nothing (a link there points at nothing)
    Not_Regular,  // a folder, a pipe, a device or a socket
    Loop,         // links that go round, or too many of them one after the other
    Unreadable,   // a file this user may not open to read (`error` says why)
};
struct File_Check {
    File_Standing standing = File_Standing::Missing;
    int error = 0;        // the system's error number where it gave one
    std::string reason;   // why it cannot be read, in Japanese, without the file's name; empty when it can
    std::string message;  // the same as a sentence naming the file: what Read_File_Bytes says of it
    bool Readable() const { return standing == File_Standing::Readable; }
};
// Looks at the file at `path` as reading it would: opens it as Open_Regular_File opens it (never waiting;
// what is seen to be no regular file is not opened at all) and closes it again. The one check of a file a
// program looks for before it takes it, or passes over when it is not there (the templates, the settings
// file nimboCheck names): a file that is missing, a folder, a pipe or a device, links that loop and a file
// this user may not read are each told in the same words by every program, never in the library's.
File_Check Check_Readable_File(const std::filesystem::path& path);

// A file handed on: a program that starts another on a file it has just put in place (a calculation hands
// its result on to brevak or nimboEdit) gives the started program the version it put there, in that
// program's environment (Handed_Version_Entry), for that start alone. The program started takes it out of
// its environment as it starts (Take_Handed_Version), so that the programs it starts in turn never have it,
// and reads the file (Read_File_Bytes and Read_File_Mapped given `handed`) only when the file it opens,
// looked at through the descriptor opened, is that version: another program may have put another file at the
// name in the moment between the start and the opening (a second calculation in the same program folder), and
// that one is not shown as the one handed on.
inline constexpr const char* Handed_Version_Variable = "VALKARO_HANDED_RESULT";
// The entry of the environment ("NAME=value") that hands `version` on.
std::string Handed_Version_Entry(const File_Version& version);
// The version handed on to this program, taken out of its environment; nothing when it was started without
// one. A value that is no version (empty, cut short, not numbers, beyond what they hold) hands on none: a
// version that does not exist, which no file is. It changes the environment: it is called before the program
// starts a thread of its own.
std::optional<File_Version> Take_Handed_Version();
// What a program says of a file handed on to it when another stands in its place: the words of the
// calculation that finds its result replaced before it hands it on, naming the file.
std::string Handed_File_Replaced_Message(const std::filesystem::path& path);
// What it says when the version handed on with the file cannot be read (Take_Handed_Version gave one that
// does not exist): which file was meant cannot be told, so none is shown.
std::string Handed_Version_Unreadable_Message(const std::filesystem::path& path);

// Raw bytes of a file. A missing file, a folder, a pipe or device (refused as Open_Regular_File refuses it,
// so it cannot hang the read), a file above `max_bytes` and a read error each fail with a Japanese message
// naming the file. Given `handed`, the file opened that is not that version is refused too (`replaced`, with
// Handed_File_Replaced_Message) before a byte of it is read, and so is one written over where it stands
// while it was read; a handed version that does not exist (one that could not be read) is refused before
// the file is opened (`replaced`, with Handed_Version_Unreadable_Message).
Read_Result Read_File_Bytes(const std::filesystem::path& path,
                            std::uintmax_t max_bytes = Default_Max_File_Bytes,
                            const File_Version* handed = nullptr);
// The bytes of the file open at `fd`, from where it stands to its end, as Read_File_Bytes reads them (`path`
// names the file in the reasons); `fd` stays open. For a file a caller looked at through its descriptor
// before it reads it.
Read_Result Read_Open_File(int fd, const std::filesystem::path& path,
                           std::uintmax_t max_bytes = Default_Max_File_Bytes);
// The raw bytes of a file read as Read_File_Bytes reads them (the same refusals and messages), in memory
// mapped for them alone: a large file is read onto huge pages where the system gives them, so that reading
// it costs a few page faults instead of one for every 4 KB, and a reader may give back the pages it has
// passed (they hold nothing else). The memory goes with the object.
class Mapped_Bytes {
  public:
    Mapped_Bytes() = default;
    Mapped_Bytes(Mapped_Bytes&& other) noexcept;
    Mapped_Bytes& operator=(Mapped_Bytes&& other) noexcept;
    Mapped_Bytes(const Mapped_Bytes&) = delete;
    Mapped_Bytes& operator=(const Mapped_Bytes&) = delete;
    ~Mapped_Bytes();

    std::string_view View() const { return {data_, size_}; }
    // Room for `size` bytes in all, those held kept; false when the system gives no memory.
    bool Reserve(std::size_t size);
    // False when the system gives no memory for the bytes.
    bool Append(const char* bytes, std::size_t n);

  private:
    friend struct Mapped_Read_Result Read_File_Mapped(const std::filesystem::path& path,
                                                      std::uintmax_t max_bytes, const File_Version* handed);
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t room_ = 0;
};
struct Mapped_Read_Result {
    bool ok = false;
    Mapped_Bytes bytes;
    std::string message;
    bool replaced = false;  // as Read_Result's
};
Mapped_Read_Result Read_File_Mapped(const std::filesystem::path& path,
                                    std::uintmax_t max_bytes = Default_Max_File_Bytes,
                                    const File_Version* handed = nullptr);

// The bytes of the CP932 file at `path`, already read, decoded to UTF-8 as Read_Cp932_File decodes them:
// a bad byte sequence, or too little memory, fails with the same message naming the file.
Read_Result Decode_Cp932_Bytes(const std::filesystem::path& path, std::string_view bytes);
// A CP932 file decoded to UTF-8. A bad byte sequence fails the read and names its offset.
Read_Result Read_Cp932_File(const std::filesystem::path& path,
                            std::uintmax_t max_bytes = Default_Max_File_Bytes);

// The file that replacing `path` writes. A symbolic link is followed to its target (relative to the link's
// folder), so the link stays a link, but only a link that belongs to this user or to the owner of the folder
// it stands in, as the system guards its shared folders: a link that another user put in a folder others
// may write could point at any file of this user's. Such a link is refused (ok false) and the message names
// it. So are links that go round, or a chain of more than the 40 the system follows: they lead to no file,
// and the message gives that reason (as reading such a path does), not that of a write in place of a link.
struct Replace_Target {
    bool ok = false;
    std::filesystem::path path;
    std::string message;
};
Replace_Target Replace_Target_Of(const std::filesystem::path& path);

class File_Lock;

// Replaces (or creates) a file with exactly these bytes, whole or not at all. A symbolic link is written
// through to its target and stays a link (as Replace_Target_Of allows). A file is replaced only where this
// user could write it itself, as the system decides for opening it to write: renaming a new file over it
// needs no more than leave to write its folder, so in a folder that others may write another user's file
// would otherwise become this user's. A file that is not to be written (no write permission for anybody, or
// none for this user) and a folder or pipe standing at the name are refused. So is a file this user may write
// but not put another in place of: in a folder the user may not write (or pass through), and another user's
// file in a sticky folder of another user's, whose rename the system refuses. The rule is the lock's too
// (File_Lock): who may not replace a file keeps none of its writers out. The temporary file is made anew
// (nothing that stood at its name is written through) and locked while it is written; the temporary files of
// the same name that this user's saves made and no process has locked, left by a save that was killed, are
// removed (another user's file of such a name stays). A failure leaves the old file whole and says why, in
// Japanese. The new file keeps who may write the one it replaces: its permission bits (without the set-user
// and set-group-ID bits), its group where this user may give it that group, and its owner where this user
// may give it away (root): a shared file saved by another user stays open to everybody who wrote it. Where
// that cannot be kept, so that somebody who could write the old file cannot write the new one, the file is
// still saved and `notice` says who. A new file (none replaced) takes the usual permissions.
Write_Result Replace_File_Whole(const std::filesystem::path& path, std::string_view bytes);

// The same replacement with the bytes handed over in pieces: a temporary file beside the file takes them as
// they come, and Commit flushes it and puts it in place. Refusals and messages are those of
// Replace_File_Whole. Dropped without Commit, or after a failed piece, the old file stays as it was.
class File_Replacement {
  public:
    explicit File_Replacement(const std::filesystem::path& path);
    ~File_Replacement();
    File_Replacement(const File_Replacement&) = delete;
    File_Replacement& operator=(const File_Replacement&) = delete;

    // False once opening or a piece has failed; Commit then says why.
    bool Ok() const { return message_.empty(); }
    void Append(std::string_view bytes);
    // A descriptor of the temporary file of the caller's own (it closes it), or -1: another thread may have
    // the disk take what is appended so far through it, while pieces go on being appended, so that Commit
    // has little left to wait for.
    int Duplicate_Descriptor() const;
    // Gives up: the temporary file goes and Commit says why (the first reason given). Also for a reason
    // found elsewhere, such as a flush on another thread that failed.
    void Fail(int err);
    // Hands the lock of the file over: once Commit has put the new file in place, the lock holds it (the
    // temporary file was locked from the start, so no other program can take the lock in between).
    void Keep_Lock(File_Lock& lock) { lock_ = &lock; }
    Write_Result Commit();

    // A replaced file of this size or more is let go on a worker thread.
    static constexpr long long Release_Later_Bytes = 256 * 1024;

  private:
    std::filesystem::path given_;
    std::filesystem::path target_;
    std::string temp_;
    long long old_size_ = 0;      // of the file replaced
    unsigned usual_mode_ = 0644;  // of a new file, none replaced
    int fd_ = -1;
    std::string message_;
    File_Lock* lock_ = nullptr;
};
// Encodes UTF-8 text as CP932 and replaces the file whole. A character CP932 cannot hold is written as "?"
// and told in the notice (Replaced_Characters_Notice, file_report.h), the file still written.
Write_Result Write_Cp932_File(const std::filesystem::path& path, std::string_view utf8_text);
// The same with the lock of the file handed over (File_Replacement::Keep_Lock): a written file stays locked.
Write_Result Write_Cp932_File(const std::filesystem::path& path, std::string_view utf8_text, File_Lock& lock);

// The same written from UTF-8 text handed over in pieces, each encoded where it stands as it comes (CP932 is
// never longer than the UTF-8 it comes from), so that a large file is never held whole, neither as text nor
// as bytes. Each piece must end at the end of a character. Refusals and messages are those of
// Write_Cp932_File; dropped without Commit, the old file stays as it was.
class Cp932_File_Replacement {
  public:
    explicit Cp932_File_Replacement(const std::filesystem::path& path);
    // `utf8_piece` holds the piece's CP932 bytes afterwards.
    void Append(std::string& utf8_piece);
    Write_Result Commit();

  private:
    std::filesystem::path path_;
    File_Replacement file_;
    bool clean_ = true;
};

// The lock file that a spreadsheet application keeps beside a workbook it has open (".~lock." + name + "#"),
// when one stands there: the workbook is open in that program, and replacing it would lose what is done
// there. Nothing otherwise.
std::optional<std::filesystem::path> Open_Elsewhere_Lock(const std::filesystem::path& path);

// Copies a file whole (temporary file and rename); a missing source fails.
Write_Result Copy_File_Whole(const std::filesystem::path& from, const std::filesystem::path& to);

// A lock on a file itself, whatever path reaches it (a link, another name of the same file), and on the path
// that reached it, whatever file is moved there since, that every user who may read and write the file can
// take: while one program holds it, another (of any user) is refused the file by any name, and the path even
// once another file has been renamed into its place. It is the system's advisory lock on the open file, with
// its lock on the name's place in the folder (a link followed to where it leads), let go when the holder
// drops it or ends, however it ends; nothing is written for it. In a folder this user may pass through but
// not list, the path cannot be locked, and the file's own lock stands alone. A file replaced with the lock
// handed over (Keep_Lock) stays locked. A user who may read the file but not replace it where it stands, by
// the rule of a save (Replace_File_Whole: the file, or its folder, closed to the user), takes nothing, so
// that one who cannot save the file never keeps its writers out; such a user is still refused the file while
// another program holds it.
class File_Lock {
  public:
    enum class State {
        Taken,  // this program now holds the file (or, for a file not made yet, will hold it once written)
        Held,   // another program holds it, or its path
        Unavailable,  // the file cannot be locked: `error` says why
        Read_Only,    // this user may only read the file, and no other program holds it: nothing is held
    };
    struct Outcome {
        State state = State::Unavailable;
        std::unique_ptr<File_Lock> lock;  // set when Taken by Take
        int error = 0;                    // the system's error number when Unavailable
        // For a user who may only read the file (Read_Only, or Held as such a user finds it): why a save
        // may not replace it, in the words a save refuses it with, to follow its name ("読み取り専用のため").
        std::string refusal;
    };
    // Tries to take the lock of the file at `path`, and of the path, without waiting.
    static Outcome Take(const std::filesystem::path& path);
    // Another file moved to the path held since it was taken: its lock is taken, without waiting, and the
    // file held before let go (Taken, no `lock`: this one holds it). The path stays held throughout; a file
    // another program holds by another name is refused as Take refuses it, and a file this user may only
    // read is Read_Only as for Take; the lock then stays as it was.
    Outcome Take_File_Again();

    ~File_Lock();
    File_Lock(const File_Lock&) = delete;
    File_Lock& operator=(const File_Lock&) = delete;

    // Whether `path` reaches the file held: the same file by any name, or, while nothing is held yet, no file
    // and the same place.
    bool Holds(const std::filesystem::path& path) const;
    // Whether `path` names the path held (through any link or spelling), whatever file stands there now.
    bool Holds_Path(const std::filesystem::path& path) const;

  private:
    friend class File_Replacement;
    File_Lock(std::filesystem::path path, int fd, int folder_fd, std::string name)
        : path_(std::move(path)), fd_(fd), folder_fd_(folder_fd), name_(std::move(name)) {}
    // The new file put in place, its descriptor locked: it is held from now on, the old one let go.
    void Adopt(int fd);
    std::filesystem::path path_;
    int fd_ = -1;
    int folder_fd_ = -1;  // the folder of the path, the name's place in it locked; -1 where none is kept
    std::string name_;    // the name in that folder
};

}  // namespace common
