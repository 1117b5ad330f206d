// The lock a program holds on a file it has open for its user to change (a project), so that no other
// program of any user takes the same file, by any name, or its path, meanwhile.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace common {

// A lock on a file itself, whatever path reaches it (a link, another name of the same file), and on the path
// that reached it, whatever file is moved there since, that every user who may read and write the file can
// take: while one program holds it, another (of any user) is refused the file by any name, and the path even
// once another file has been renamed into its place. It is the system's advisory lock on the open file, with
// its lock on the name's place in the folder (a link followed to where it leads), let go when the holder
// drops it or ends, however it ends; nothing is written for it. In a folder this user may pass through but
// not list, the path cannot be locked, and the file's own lock stands alone. A file replaced with the lock
// handed over (File_Replacement::Keep_Lock, file_replace.h) stays locked. A user who may read the file but
// not replace it where it stands, by the rule of a save (Replace_Refusal: the file, or its folder, closed to
// the user), takes nothing, so that one who cannot save the file never keeps its writers out; such a user is
// still refused the file while another program holds it.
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

// A descriptor of the file at `path` to lock it by (its `flags` added to the opening): open for writing where
// the user may write it (on a network file system an exclusive lock needs that), else for reading. Nothing is
// written through it. -1 with errno set when neither opens.
int Open_To_Lock(const std::filesystem::path& path, int flags);

}  // namespace common
