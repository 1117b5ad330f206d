#include "common/temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "common/file_replace.h"
#include "file_test_folder.h"
#include "support/other_user.h"

namespace {
namespace fs = std::filesystem;
using namespace common;
using file_layer_tests::Temp_Folder;

// A save still writing its temporary file in another process is no leftover: a second save of the same file
// meanwhile leaves it alone, and both succeed (the later one's bytes stay). The temporary file of a save
// that was killed is a leftover and goes with the next save.
TEST_F(Temp_Folder, ASaveStillWritingInAnotherProcessIsLeftAlone) {
    const fs::path file = dir / "orsen_calc.dat";
    Put(file, "old");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        File_Replacement slow(file);
        slow.Append("slow");
        char byte = 'r';
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(2);
        ::_exit(slow.Commit().ok ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const Write_Result quick = Replace_File_Whole(file, "quick");
    EXPECT_TRUE(quick.ok) << quick.message;
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the slower save failed, its temporary file removed under it";
    EXPECT_EQ(Get(file), "slow");

    // Killed while it writes: its temporary file stays, and the next save removes it.
    const pid_t killed = ::fork();
    ASSERT_NE(killed, -1);
    if (killed == 0) {
        File_Replacement never(file);
        never.Append("never");
        char signal = 'r';
        if (::write(ready[1], &signal, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(killed, SIGKILL);
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    ASSERT_TRUE(Replace_File_Whole(file, "next").ok);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_EQ(Get(file), "next");
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

// In a folder every user may write, a file another user left at the name a save gives its temporary file is
// that user's, not a leftover: a save leaves it as it was. This user's own leftover goes.
TEST_F(Temp_Folder, AnotherUsersFileThatLooksLikeALeftoverStays) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Share_Folder(dir);
    const fs::path file = dir / "p.ork";
    Put(file, "project");
    const std::string theirs = (dir / ".p.ork.tmp-abcdef").string();
    ASSERT_EQ(test_support::As_Other_User([&] {
                  const int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                  return fd >= 0 && ::write(fd, "theirs", 6) == 6 && ::close(fd) == 0 ? 0 : 1;
              }),
              0);
    Put(dir / ".p.ork.tmp-Ab12Cd", "left by a killed save");
    ASSERT_TRUE(Replace_File_Whole(file, "saved").ok);
    EXPECT_EQ(Get(file), "saved");
    EXPECT_EQ(Get(theirs), "theirs");
    struct stat st {};
    ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, test_support::Nobody);
    EXPECT_FALSE(fs::exists(dir / ".p.ork.tmp-Ab12Cd"));
}

}  // namespace
