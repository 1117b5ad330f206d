// The launcher's program search and the extractor's private copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_folder.h"
#include "tools/setup/setup_programs.h"

namespace {

namespace fs = std::filesystem;

// The mode is set explicitly in both cases because the search looks at the execute bit: 0755 makes
// a candidate, 0644 a file it must pass over.
fs::path Program(const test_support::Temp_Folder& folder, const std::string& relative, bool executable = true) {
    fs::path p = folder.Write(relative, "#!/bin/sh\nexit 0\n");
    ::chmod(p.c_str(), executable ? 0755 : 0644);
    return p;
}

// The list is exactly the folder given; neither the current folder nor PATH is added.
TEST(Setup_Programs, SearchFolders) {
    EXPECT_EQ(setup::Search_Folders("/l"), (std::vector<fs::path>{"/l"}));
}

TEST(Setup_Programs, FindProgramInOrderNeverTheLauncherItself) {
    test_support::Temp_Folder t;
    const fs::path launcher = t / "launcher", current = t / "current", on_path = t / "path";
    for (const fs::path& f : {launcher, current, on_path}) fs::create_directories(f);
    const std::vector<fs::path> folders{launcher, current, on_path};

    // The program is then added from the last folder to the first, so each new file has to
    // displace the answer before it.
    EXPECT_EQ(setup::Find_Program("setup.exe", folders, {}), std::nullopt);
    Program(t, "path/setup.exe");
    EXPECT_EQ(setup::Find_Program("setup.exe", folders, {}), on_path / "setup.exe");
    Program(t, "current/setup.exe");
    EXPECT_EQ(setup::Find_Program("setup.exe", folders, {}), current / "setup.exe");
    const fs::path own = Program(t, "launcher/setup.exe");
    // An empty third argument excludes nothing, so the launcher folder's file wins here.
    EXPECT_EQ(setup::Find_Program("setup.exe", folders, {}), own);
    // The launcher's own file is passed over, also when reached by another path.
    EXPECT_EQ(setup::Find_Program("setup.exe", folders, own), current / "setup.exe");
    // No other link.exe exists in the three folders, so finding nothing means the link was
    // followed to the launcher's own file.
    fs::create_symlink(own, t / "path" / "link.exe");
    EXPECT_EQ(setup::Find_Program("link.exe", folders, own), std::nullopt);
    // Not executable, or a folder: not a program.
    Program(t, "launcher/roro.exe", false);
    // A folder normally carries execute bits too, so a test of permission alone would accept it.
    fs::create_directories(current / "roro.exe");
    EXPECT_EQ(setup::Find_Program("roro.exe", folders, {}), std::nullopt);
}

TEST(Setup_Programs, PrivateCopyIsRemoved) {
    test_support::Temp_Folder t;
    const fs::path roro = Program(t, "roro.exe");
    fs::create_directories(t / "tmp");
    // Declared outside the block so the path can still be checked once the copy is destroyed.
    fs::path folder;
    {
        setup::Private_Copy copy;
        std::string message;
        ASSERT_TRUE(copy.Make(roro, t / "tmp", message)) << message;
        folder = copy.Folder();
        EXPECT_EQ(copy.Path().filename(), "nimbo_roro.exe");
        EXPECT_EQ(t.Read("roro.exe"), test_support::Read_Bytes(copy.Path()));
        EXPECT_EQ(::access(copy.Path().c_str(), X_OK), 0);
        copy.Remove();
        EXPECT_FALSE(fs::exists(folder));
        // After Remove the same object can make a new copy.
        ASSERT_TRUE(copy.Make(roro, t / "tmp", message));
        folder = copy.Folder();
    }
    EXPECT_FALSE(fs::exists(folder));  // the destructor removes it too
    EXPECT_TRUE(fs::is_empty(t / "tmp"));

    setup::Private_Copy copy;
    std::string message;
    EXPECT_FALSE(copy.Make(t / "missing.exe", t / "tmp", message));
    EXPECT_NE(message.find("missing.exe"), std::string::npos);
    // A failed Make leaves nothing behind in the target folder.
    EXPECT_TRUE(fs::is_empty(t / "tmp"));
    // The target folder must already exist; Make fails and names it in the message.
    EXPECT_FALSE(copy.Make(roro, t / "no-such-folder", message));
    EXPECT_NE(message.find("no-such-folder"), std::string::npos);
}

}  // namespace
