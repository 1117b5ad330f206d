#include "common/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "file_test_folder.h"
#include "support/other_user.h"

namespace {
namespace fs = std::filesystem;
using namespace common;
using file_layer_tests::Temp_Folder;

// What a second program finds of the lock of `path`, run as this user or as another: 0 taken, 1 held,
// 2 unavailable, 3 free to read (Read_Only).
int Lock_Found_By_Other(const fs::path& path, bool other_user) {
    const std::string name = path.string();
    return test_support::In_Child(
        [&] {
            switch (File_Lock::Take(name).state) {
                case File_Lock::State::Taken:
                    return 0;
                case File_Lock::State::Held:
                    return 1;
                case File_Lock::State::Unavailable:
                    return 2;
                case File_Lock::State::Read_Only:
                    return 3;
            }
            return 2;
        },
        other_user);
}

// The lock of a file holds its path too, whatever is moved there: with a copy renamed into its place by
// another program (cp p.ork p.new && mv p.new p.ork), a second program of this user or another is refused
// the path, by its name and through a link in another folder; the folder's other names stay free, and
// nothing is made in the folder for it. The holder takes the new file over, whose other names are then
// refused too; once it lets go, or is killed, nothing is held.
TEST_F(Temp_Folder, AFileLockHoldsThePathWhateverIsMovedThere) {
    ::chmod(dir.c_str(), 0755);
    const fs::path file = dir / "p.ork";
    const fs::path link = dir / "elsewhere" / "link.ork";
    Put(file, "project");
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(file, link);
    File_Lock::Outcome first = File_Lock::Take(file);
    ASSERT_EQ(first.state, File_Lock::State::Taken);
    const std::string name = file.string();
    const std::string copy = (dir / "p.new").string();
    ASSERT_EQ(test_support::In_Other_Process([&] {
                  std::error_code ec;
                  fs::copy_file(name, copy, ec);
                  if (!ec) fs::rename(copy, name, ec);
                  return ec ? 1 : 0;
              }),
              0);
    EXPECT_FALSE(first.lock->Holds(file));
    for (const fs::path& path : {file, link, dir / "elsewhere" / ".." / "p.ork"}) {
        SCOPED_TRACE(path.string());
        EXPECT_TRUE(first.lock->Holds_Path(path));
        EXPECT_EQ(Lock_Found_By_Other(path, false), 1);
        if (test_support::Other_User_Available()) {
            EXPECT_EQ(Lock_Found_By_Other(path, true), 1);
        }
    }
    EXPECT_FALSE(first.lock->Holds_Path(dir / "q.ork"));
    EXPECT_EQ(Lock_Found_By_Other(dir / "q.ork", false), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // p.ork, elsewhere

    fs::create_hard_link(file, dir / "elsewhere" / "hard.ork");
    EXPECT_EQ(Lock_Found_By_Other(dir / "elsewhere" / "hard.ork", false), 0);
    const File_Lock::Outcome again = first.lock->Take_File_Again();
    EXPECT_EQ(again.state, File_Lock::State::Taken);
    EXPECT_FALSE(again.lock);
    EXPECT_TRUE(first.lock->Holds(file));
    EXPECT_EQ(Lock_Found_By_Other(dir / "elsewhere" / "hard.ork", false), 1);
    first.lock.reset();
    EXPECT_EQ(Lock_Found_By_Other(file, false), 0);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t killed = ::fork();
    ASSERT_NE(killed, -1);
    if (killed == 0) {
        const File_Lock::Outcome held = File_Lock::Take(name);
        const char state = held.state == File_Lock::State::Taken ? 't' : 'r';
        if (::write(ready[1], &state, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 't');
    EXPECT_EQ(File_Lock::Take(file).state, File_Lock::State::Held);
    ::kill(killed, SIGKILL);
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    EXPECT_EQ(File_Lock::Take(file).state, File_Lock::State::Taken);
    for (const int fd : ready) ::close(fd);
}

// Programs of a user who may only read a file (nobody, a file of root's, 0644) look at its lock over and
// over, as they open it, while its writer takes it and lets it go again and again: the writer is never
// refused for them, and a reader finds it free or held, never takes it.
TEST_F(Temp_Folder, ReadersLookingAtALockNeverKeepItsWriterOut) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    ::chmod(dir.c_str(), 0755);
    const fs::path file = dir / "p.ork";
    Put(file, "project");
    ::chmod(file.c_str(), 0644);
    const std::string name = file.string();
    constexpr int Readers = 2;
    int stop[2], ready[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(ready), 0);
    std::vector<pid_t> readers;
    for (int i = 0; i < Readers; ++i) {
        const pid_t reader = ::fork();
        ASSERT_NE(reader, -1);
        if (reader == 0) {
            ::close(stop[1]);
            if (!test_support::Become_Nobody()) ::_exit(125);
            ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
            char byte = 'r';
            for (int looks = 0; ::read(stop[0], &byte, 1) < 0 && errno == EAGAIN; ++looks) {
                const File_Lock::State state = File_Lock::Take(name).state;
                if (state != File_Lock::State::Read_Only && state != File_Lock::State::Held) ::_exit(1);
                if (looks == 0 && ::write(ready[1], &byte, 1) != 1) ::_exit(2);
            }
            ::_exit(0);
        }
        readers.push_back(reader);
    }
    ::close(stop[0]);
    ::close(ready[1]);
    for (int told = 0; told < Readers; ++told) {
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "a reader ended before it looked, or took the lock";
    }
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        if (File_Lock::Take(file).state != File_Lock::State::Taken) ++refused;
    }
    ::close(stop[1]);
    for (const pid_t reader : readers) {
        int status = 0;
        ASSERT_EQ(::waitpid(reader, &status, 0), reader);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ::close(ready[0]);
    EXPECT_EQ(refused, 0);
}

// A user who may not put a new file in place of a file where it stands (the temporary file a save writes
// beside it, and its rename over it) may only read it, whatever the file's own permissions: the lock and the
// save say so in the same words, the lock takes nothing, and the save leaves the file as it was. nobody,
// beside root (real processes): root's file 0666 in root's folder 0755, by its name or through a link of
// nobody's own; nobody's own file in root's folder 0711; root's file 0666 in root's sticky folder 1777
// (nobody may make files there, not rename one over root's). While nobody has such a file open, root takes
// its lock. Who may replace a file is its writer as before, and keeps root out: nobody's own file in root's
// sticky folder, root's file in nobody's sticky folder, root's file 0666 in a folder every user may write.
TEST_F(Temp_Folder, WhoMayNotReplaceAFileInItsFolderOnlyReadsIt) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    using test_support::Nobody;
    ::chmod(dir.c_str(), 0755);
    const fs::path links = dir / "links";  // nobody's own folder
    fs::create_directory(links);
    ASSERT_EQ(::chown(links.c_str(), Nobody, Nobody), 0);
    struct Case {
        const char* folder;
        mode_t folder_mode;
        uid_t folder_owner;
        uid_t file_owner;
        mode_t file_mode;
        bool through_link;    // nobody names the file by a link of its own in its own folder
        const char* refusal;  // why nobody may not replace the file; empty when it may
    };
    const Case cases[] = {
        {"closed", 0755, 0, 0, 0666, false, "ファイルを作れないフォルダにあるため"},
        {"closed, linked", 0755, 0, 0, 0666, true, "ファイルを作れないフォルダにあるため"},
        {"unlisted", 0711, 0, Nobody, 0644, false, "ファイルを作れないフォルダにあるため"},
        {"sticky", 01777, 0, 0, 0666, false, "所有者しか置き換えられないフォルダにあるため"},
        {"sticky, own file", 01777, 0, Nobody, 0644, false, ""},
        {"sticky, own folder", 01777, Nobody, 0, 0666, false, ""},
        {"shared", 0777, 0, 0, 0666, false, ""},
        {"shared, read-only file", 0777, 0, 0, 0644, false, "読み取り専用のため"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = dir / c.folder;
        const fs::path file = folder / "p.ork";
        fs::create_directory(folder);
        Put(file, "root's");
        ASSERT_EQ(::chown(file.c_str(), c.file_owner, c.file_owner), 0);
        ::chmod(file.c_str(), c.file_mode);
        ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, c.folder_owner), 0);
        ::chmod(folder.c_str(), c.folder_mode);
        const std::string path = c.through_link ? (links / c.folder).string() : file.string();
        const std::string target = file.string();
        if (c.through_link) {
            ASSERT_EQ(test_support::As_Other_User(
                          [&] { return ::symlink(target.c_str(), path.c_str()) == 0 ? 0 : 1; }),
                      0);
        }
        const bool replaces = *c.refusal == '\0';
        {
            // nobody's program with the file open: the state it found, 9 with a refusal not as expected.
            File_Lock::Outcome kept;  // the child's copy holds what it took while it runs
            const test_support::Running_Child opened(
                [&] {
                    kept = File_Lock::Take(path);
                    return kept.refusal == c.refusal ? static_cast<int>(kept.state) : 9;
                },
                true);
            EXPECT_EQ(opened.Told(),
                      static_cast<int>(replaces ? File_Lock::State::Taken : File_Lock::State::Read_Only));
            EXPECT_EQ(File_Lock::Take(file).state,
                      replaces ? File_Lock::State::Held : File_Lock::State::Taken);
        }
        // nobody's save: 0 saved, 1 refused in the lock's words, 2 refused otherwise.
        EXPECT_EQ(test_support::As_Other_User([&] {
                      const Write_Result written = Replace_File_Whole(path, "nobody's");
                      if (written.ok) return 0;
                      return written.message == path + " は" + c.refusal + "、書き込めません。" ? 1 : 2;
                  }),
                  replaces ? 0 : 1);
        EXPECT_EQ(Get(file), replaces ? "nobody's" : "root's");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// Programs that ask for the path of a file not made yet at the same moment: one gets it, the others are
// refused, each time.
TEST_F(Temp_Folder, OfProgramsTakingAPathAtOnceOneGetsIt) {
    constexpr int Programs = 6;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const std::string name = (dir / ("新規" + std::to_string(round) + ".ork")).string();
        int start[2], told[2], go[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(told), 0);
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> programs;
        for (int i = 0; i < Programs; ++i) {
            const pid_t program = ::fork();
            ASSERT_NE(program, -1);
            if (program == 0) {
                char byte = 0;
                if (::read(start[0], &byte, 1) != 1) ::_exit(2);
                const File_Lock::Outcome o = File_Lock::Take(name);
                byte = o.state == File_Lock::State::Taken  ? 't'
                       : o.state == File_Lock::State::Held ? 'h'
                                                           : 'u';
                // Held until every program has tried.
                if (::write(told[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(2);
                ::_exit(0);
            }
            programs.push_back(program);
        }
        const std::string all(Programs, 's');
        ASSERT_EQ(::write(start[1], all.data(), all.size()), Programs);
        std::string states;
        for (char byte; static_cast<int>(states.size()) < Programs && ::read(told[0], &byte, 1) == 1;)
            states += byte;
        ASSERT_EQ(::write(go[1], all.data(), all.size()), Programs);
        for (const pid_t program : programs) ::waitpid(program, nullptr, 0);
        EXPECT_EQ(std::count(states.begin(), states.end(), 't'), 1) << states;
        EXPECT_EQ(std::count(states.begin(), states.end(), 'h'), Programs - 1) << states;
        for (const int fd : {start[0], start[1], told[0], told[1], go[0], go[1]}) ::close(fd);
    }
}

// The lock of a file holds the file, whatever reaches it: another process of the same user, another user,
// a link in another folder and another name of the same file are all refused while it is held; it stays on
// the file through a replacement it was handed to, and is free once let go.
TEST_F(Temp_Folder, AFileLockHoldsTheFileWhateverReachesIt) {
    ::chmod(dir.c_str(), 0755);
    const fs::path file = dir / "工事.ork";
    Put(file, "project");
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(file, dir / "elsewhere" / "link.ork");
    fs::create_hard_link(file, dir / "elsewhere" / "hard.ork");
    File_Lock::Outcome first = File_Lock::Take(file);
    ASSERT_EQ(first.state, File_Lock::State::Taken);
    const bool users = test_support::Other_User_Available();
    for (const fs::path& path : {file, dir / "elsewhere" / "link.ork", dir / "elsewhere" / "hard.ork"}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(File_Lock::Take(path).state, File_Lock::State::Held);
        EXPECT_EQ(Lock_Found_By_Other(path, false), 1);
        if (users) {
            EXPECT_EQ(Lock_Found_By_Other(path, true), 1);
        }
        EXPECT_TRUE(first.lock->Holds(path));
    }
    EXPECT_FALSE(first.lock->Holds(dir / "other.ork"));

    // Replaced with the lock handed over: the new file is held, by its name and through the link.
    ASSERT_TRUE(Write_Cp932_File(file, "saved", *first.lock).ok);
    EXPECT_EQ(Get(file), "saved");
    EXPECT_EQ(Lock_Found_By_Other(file, false), 1);
    EXPECT_EQ(Lock_Found_By_Other(dir / "elsewhere" / "link.ork", false), 1);
    EXPECT_TRUE(first.lock->Holds(dir / "elsewhere" / "link.ork"));
    EXPECT_FALSE(first.lock->Holds(dir / "elsewhere" / "hard.ork"));  // the old file's other name
    first.lock.reset();
    EXPECT_EQ(Lock_Found_By_Other(file, false), 0);
    if (users) {
        EXPECT_EQ(Lock_Found_By_Other(file, true), 3);  // free; the other user may only read it
    }

    // A file not made yet: nothing to hold until it is written with the lock.
    const fs::path fresh = dir / "新規.ork";
    File_Lock::Outcome made = File_Lock::Take(fresh);
    ASSERT_EQ(made.state, File_Lock::State::Taken);
    EXPECT_TRUE(made.lock->Holds(fresh));
    ASSERT_TRUE(Write_Cp932_File(fresh, "new", *made.lock).ok);
    EXPECT_EQ(Lock_Found_By_Other(fresh, false), 1);

    // A file that cannot be opened (the other user may not read it) cannot be locked, and says why.
    if (users) {
        ::chmod(file.c_str(), 0600);
        const std::string name = file.string();
        EXPECT_EQ(test_support::As_Other_User([&] {
                      const File_Lock::Outcome o = File_Lock::Take(name);
                      return o.state == File_Lock::State::Unavailable && o.error == EACCES ? 0 : 1;
                  }),
                  0);
    }
}

}  // namespace
