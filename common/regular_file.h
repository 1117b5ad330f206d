// Opening and reading the files the programs use, which may stand in a folder others write: never waiting
// on what is no regular file (a pipe, a device), refused with a Japanese message naming the file; a file read
// whole or not at all, up to a size, and, given the version handed on with it, only in that version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/file_version.h"

namespace common {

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

// The largest file a reader takes whole, far above any file the programs write: a larger one is refused with
// a message rather than read until memory runs out.
inline constexpr std::uintmax_t Default_Max_File_Bytes = 256u << 20;

// The links the system follows one after the other before it gives up (ELOOP): a save and a lock that follow
// links themselves give up where it does.
inline constexpr int Max_Links_Followed = 40;

// The reason of a system error number in Japanese words (permission, disk full, name too long ...).
std::string Error_Reason(int err);
// What is said of `path` where what stands there (of `mode`, as stat gives it) is no regular file: a folder,
// or a pipe, a device, a socket; a sentence naming the file.
std::string Not_A_File(const std::filesystem::path& path, unsigned mode);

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

// Raw bytes of a file. A missing file, a folder, a pipe or device (refused as Open_Regular_File refuses it,
// so it cannot hang the read), a file above `max_bytes` and a read error each fail with a Japanese message
// naming the file. Given `handed` (file_version.h), the file opened that is not that version is refused too
// (`replaced`, with Handed_File_Replaced_Message) before a byte of it is read, and so is one written over
// where it stands while it was read; a handed version that does not exist (one that could not be read) is
// refused before the file is opened (`replaced`, with Handed_Version_Unreadable_Message).
Read_Result Read_File_Bytes(const std::filesystem::path& path,
                            std::uintmax_t max_bytes = Default_Max_File_Bytes,
                            const File_Version* handed = nullptr);
// The bytes of the file open at `fd`, from where it stands to its end, as Read_File_Bytes reads them (`path`
// names the file in the reasons); `fd` stays open. For a file a caller looked at through its descriptor
// before it reads it.
Read_Result Read_Open_File(int fd, const std::filesystem::path& path,
                           std::uintmax_t max_bytes = Default_Max_File_Bytes);
// The file at `path` read as Read_File_Bytes reads it (the same refusals and messages), what is read handed
// to `take` instead of kept: first the size the file had when it was opened (`bytes` null, `n` 0), then each
// piece as it is read, in a buffer with one byte of room before `bytes` that `take` may use (for a character
// the piece before ended inside). `take` returns false to stop the reading: the result is then not ok, and
// says nothing (its caller says why). `text` stays empty; `version` is as Read_File_Bytes gives it.
Read_Result Read_File_Pieces(const std::filesystem::path& path, std::uintmax_t max_bytes,
                             const std::function<bool(std::size_t size, char* bytes, std::size_t n)>& take);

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

}  // namespace common
