// Every test starts with state and runtime folders of its own (support/own_state_folders.cpp), empty and
// this user's alone: a record that a test before it left there, in this test program, in another one that
// runs beside it or in an earlier run, is not there to be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

class Own_State_Folders : public ::testing::TestWithParam<int> {};

// The folders of the tests that ran before in this program.
std::set<std::string>& Seen() {
    static std::set<std::string> seen;
    return seen;
}

// Each of the two leaves a record in a folder of its own in the state and the runtime folder (as a lock or a
// socket is left in the runtime folder), which the other, run after it, must not find.
TEST_P(Own_State_Folders, AreFreshForEachTest) {
    for (const char* variable : {"XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        SCOPED_TRACE(variable);
        const char* value = std::getenv(variable);
        ASSERT_NE(value, nullptr);
        const fs::path folder = value;
        ASSERT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(fs::is_empty(folder)) << "a record left by another test in " << folder;
        struct stat st {};
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_TRUE(Seen().insert(folder.string()).second) << "the folder of a test before: " << folder;
        fs::create_directories(folder / "valkaro");
        test_support::Write_Bytes(folder / "valkaro" / "record", "left by a test");
    }
}

INSTANTIATE_TEST_SUITE_P(TwoTests, Own_State_Folders, ::testing::Values(1, 2));

}  // namespace
