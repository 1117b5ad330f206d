// Files the user owns written whole or not at all: the bytes go to a temporary file in the same folder,
// flushed and renamed into place, so that a failed write leaves the old file whole and says why; and only
// where this user could write the file itself, keeping who may write it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_version.h"

struct stat;

namespace common {

class File_Lock;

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

// Why this user may not replace the file at `path` (`st` its state; `path` is no link) where it stands, in
// words to follow its name ("読み取り専用のため"); empty when the user may. A file without any write
// permission is the user's word that it is not to be changed (whoever runs us), and a file this user could
// not write itself is another user's to change: the system decides as it would for opening the file to
// write (owner, group, access lists). A save puts a new file in its place through its folder, so the user
// must also be let make a file there (write and pass through it), and in a sticky folder rename it over
// this file, which the system lets only the file's owner, the folder's owner and root do. The one rule of a
// save and of the lock (File_Lock): a user whom a save would refuse keeps no writer of the file out.
std::string Replace_Refusal(const std::filesystem::path& path, const struct stat& st);

// Replaces (or creates) a file with exactly these bytes, whole or not at all. A symbolic link is written
// through to its target and stays a link (as Replace_Target_Of allows). A file is replaced only where this
// user could write it itself, as the system decides for opening it to write: renaming a new file over it
// needs no more than leave to write its folder, so in a folder that others may write another user's file
// would otherwise become this user's. A file that is not to be written (no write permission for anybody, or
// none for this user) and a folder or pipe standing at the name are refused. So is a file this user may write
// but not put another in place of: in a folder the user may not write (or pass through), and another user's
// file in a sticky folder of another user's, whose rename the system refuses (Replace_Refusal). The rule is
// the lock's too (File_Lock): who may not replace a file keeps none of its writers out. The temporary file is
// made anew (nothing that stood at its name is written through) and locked while it is written; the temporary
// files of the same name that this user's saves made and no process has locked, left by a save that was
// killed, are removed (another user's file of such a name stays; temporary_files.h). A failure leaves the old
// file whole and says why, in Japanese. The new file keeps who may write the one it replaces: its permission
// bits (without the set-user and set-group-ID bits), its group where this user may give it that group, and
// its owner where this user may give it away (root): a shared file saved by another user stays open to
// everybody who wrote it. Where that cannot be kept, so that somebody who could write the old file cannot
// write the new one, the file is still saved and `notice` says who. A new file (none replaced) takes the
// usual permissions.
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

// The lock file that a spreadsheet application keeps beside a workbook it has open (".~lock." + name + "#"),
// when one stands there: the workbook is open in that program, and replacing it would lose what is done
// there. Nothing otherwise.
std::optional<std::filesystem::path> Open_Elsewhere_Lock(const std::filesystem::path& path);

// Copies a file whole (temporary file and rename); a missing source fails.
Write_Result Copy_File_Whole(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace common
