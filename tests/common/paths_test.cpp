/*
 * Checks against real folders that lookup ignores case yet returns the spelling on disk, and that
 * backslashes in path text separate folders.
 */
#include "common/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_test_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace common;
using file_layer_tests::Temp_Folder;

TEST_F(Temp_Folder, ExistingFilesAreFoundWithoutRegardToCase) {
    fs::create_directories(dir / "Data" / "roro17");
    Put(dir / "Data" / "roro17" / "SOKUK-01.bug", "x");
    auto found = Find_Existing(dir / "data" / "RORO17" / "sokuk-01.BUG");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, dir / "Data" / "roro17" / "SOKUK-01.bug");
    EXPECT_FALSE(Find_Existing(dir / "data" / "nothing.bug").has_value());
    EXPECT_EQ(Resolve_In(dir / "Data", "ROro17"), dir / "Data" / "roro17");
    // Nothing in Data matches New.ork in any case, so the name comes back as given, joined to the
    // folder.
    EXPECT_EQ(Resolve_In(dir / "Data", "New.ork"), dir / "Data" / "New.ork");

    Set_Program_Folder(dir);
    EXPECT_EQ(Program_Folder(), dir);
    EXPECT_EQ(Data_Folder(), dir / "Data");
    // The setting outlives this fixture, so it is cleared for later tests in the same program.
    Set_Program_Folder({});
    EXPECT_EQ(Path_From_Text("data\\roro17\\a.bug"), fs::path("data/roro17/a.bug"));
}

}  // namespace
