// A project file known again by what it holds and which file it is: the result a project let go left in the
// data folder is its own again only while its file holds what it held when the result was put there.
#include "estimator/result_owner/file_seen.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "estimator/result_owner/result_owner.h"
#include "support/freed_inode.h"
#include "support/open_project.h"
#include "support/temp_folder.h"
#include "support/touched_file.h"

namespace {

namespace fs = std::filesystem;
namespace owner = valkaro::result_owner;

// At its path or as that very file by another name: touched, or copied with its times and moved back over
// itself (as sync and backup tools do), it is that project still, and so is a hard link made to it, or the
// file renamed. A file of other contents, written over it where it stands or moved to its name, is another
// project, and so is a file made at the device and inode it freed (every save replaces a project file and
// frees its inode), even with the same bytes. (Known by its times, a project file touched or copied back over
// itself lost its result; known by device and inode alone, a project made at the freed inode took the
// let-go project's result as its own.)
TEST(FileSeen, AProjectFileIsKnownByWhatItHoldsWhateverTouchedItsTimes) {
    const std::string magnetic = "磁気探査の業務\r\n", soil = "地質調査の業務、ほかの業務\r\n";
    struct Case {
        const char* name;
        // What happens to the project file `project` let go at `inode`; the file opened again after, or
        // nothing where this file system cannot show the case.
        std::function<std::optional<fs::path>(const fs::path& project, std::uint64_t inode)> since;
        bool same;
    };
    const auto moved_over = [](const fs::path& p, const std::string& bytes) {
        const fs::path other = p.parent_path() / "置き換え.ork";
        test_support::Write_Bytes(other, bytes);
        fs::rename(other, p);
        return std::optional(p);
    };
    const Case cases[] = {
        {"left as it was", [](const fs::path& p, std::uint64_t) { return std::optional(p); }, true},
        {"opened through a hard link made to it",
         [](const fs::path& p, std::uint64_t) {
             fs::create_hard_link(p, p.parent_path() / "リンク.ork");
             return std::optional(p.parent_path() / "リンク.ork");
         },
         true},
        {"renamed",
         [](const fs::path& p, std::uint64_t) {
             fs::rename(p, p.parent_path() / "改名.ork");
             return std::optional(p.parent_path() / "改名.ork");
         },
         true},
        {"touched, its bytes as they were",
         [](const fs::path& p, std::uint64_t) {
             test_support::Touch(p);
             return std::optional(p);
         },
         true},
        {"copied with its times and moved back over itself",
         [](const fs::path& p, std::uint64_t) {
             test_support::Copy_Back_Over_Itself(p);
             return std::optional(p);
         },
         true},
        {"written over where it stands",
         [&](const fs::path& p, std::uint64_t) {
             test_support::Write_Bytes(p, soil);
             return std::optional(p);
         },
         false},
        {"another project moved to its name",
         [&](const fs::path& p, std::uint64_t) { return moved_over(p, soil); }, false},
        {"removed, and a project of the same bytes made at its freed inode",
         [&](const fs::path& p, std::uint64_t inode) -> std::optional<fs::path> {
             fs::remove(p);
             const fs::path made = p.parent_path() / "地質.ork";
             if (!test_support::New_File_At_Inode(made, inode, magnetic)) return std::nullopt;
             return made;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Temp_Folder t;
        const fs::path project = t.Write("磁気探査.ork", magnetic);
        const owner::File_Seen let_go = owner::See_File(project);
        ASSERT_TRUE(let_go.identity.version.exists);
        ASSERT_TRUE(let_go.digest);
        // The result the project left there, stamped with its file; the project opened again takes it back
        // as its own only while that is its file still.
        const fs::path result = t / "orsen_calc.dat";
        owner::Open_Project left;
        left.file = project;
        left.as_read = let_go;
        left.key = owner::New_Project_Key();
        test_support::Note_Calculated(result, t.Path(), left,
                                      common::Replace_File_Whole(result, "計算結果\r\n").version);
        const std::optional<fs::path> opened = c.since(project, let_go.identity.version.inode);
        if (!opened) {
            std::cout << "[ SKIPPED  ] " << c.name << ": this file system did not hand the freed inode on\n";
            continue;
        }
        owner::Open_Project again;
        again.file = *opened;
        again.as_read = owner::See_File(*opened);
        again.key = owner::New_Project_Key();
        for (int asked = 0; asked < 2; ++asked) {
            EXPECT_EQ(owner::Same_File_Seen(let_go, again.as_read), c.same);
            EXPECT_EQ(owner::Standing_Of(owner::Read_Facts(result, t.Path(), again)),
                      c.same ? owner::Standing::Own_Calculated : owner::Standing::Another);
        }
    }
}

}  // namespace
