// The results of projects let go: a result goes back to the very project file that left it, unchanged since,
// and a project opened again takes back its own result as it left it or as nimboEdit edited it since.
#include "estimator/app/core/results_let_go.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "common/file_io.h"
#include "support/edited_result.h"
#include "support/freed_inode.h"
#include "support/temp_folder.h"

using namespace valkaro::app;
namespace fs = std::filesystem;

// The note of a project let go is given for that file only while it is the file let go, unchanged: a file
// put at its name or made at its freed device and inode since (every save replaces a project file and
// frees its inode), or the file written over or touched where it stands, is another; a hard link made to it
// since is still it. The note is dropped once asked for, given or not. (Known by device and inode alone, a
// project made at the freed inode took the result of the project let go as its own.)
TEST(ResultsLetGo, ANoteGoesBackToTheVeryFileLetGoUnchangedSince) {
    const std::string magnetic = "磁気探査の業務\r\n", soil = "地質調査の業務、ほかの業務\r\n";
    struct Case {
        const char* name;
        // What happens to the project file `project` let go at `inode`; the file opened again after, or
        // nothing where this file system cannot show the case.
        std::function<std::optional<fs::path>(const fs::path& project, std::uint64_t inode)> since;
        bool given;
    };
    constexpr const char* Moved = "another file moved to its name";
    const Case cases[] = {
        {"left as it was", [](const fs::path& p, std::uint64_t) { return std::optional(p); }, true},
        {"opened through a hard link made to it",
         [](const fs::path& p, std::uint64_t) {
             fs::create_hard_link(p, p.parent_path() / "リンク.ork");
             return std::optional(p.parent_path() / "リンク.ork");
         },
         true},
        {"written over where it stands",
         [&](const fs::path& p, std::uint64_t) {
             test_support::Write_Bytes(p, soil);
             return std::optional(p);
         },
         false},
        {"touched, its bytes as they were",
         [](const fs::path& p, std::uint64_t) {
             const struct timespec times[2] = {{0, UTIME_NOW}, {1, 0}};
             EXPECT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
             return std::optional(p);
         },
         false},
        {Moved,
         [&](const fs::path& p, std::uint64_t) {
             test_support::Write_Bytes(p.parent_path() / "置き換え.ork", magnetic);
             fs::rename(p.parent_path() / "置き換え.ork", p);
             return std::optional(p);
         },
         false},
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
        Results_Let_Go notes;
        const common::File_Identity let_go = common::Identity_Of(project);
        ASSERT_TRUE(let_go.version.exists);
        notes.Note_Let_Go({let_go, {}, {}, false});
        const std::optional<fs::path> opened = c.since(project, let_go.version.inode);
        if (!opened) {
            std::cout << "[ SKIPPED  ] " << c.name << ": this file system did not hand the freed inode on\n";
            continue;
        }
        const common::File_Identity now = common::Identity_Of(*opened);
        // Every case but the file moved there is one at the device and inode let go.
        EXPECT_EQ(now.version.inode == let_go.version.inode, c.given || std::string(c.name) != Moved);
        EXPECT_EQ(notes.Take(now).has_value(), c.given);
        // Used, or found to be of another file: the note is gone.
        EXPECT_FALSE(notes.Take(now).has_value());
    }
}

// A project opened again takes back the result it left in the data folder: as it left it, or as nimboEdit
// wrote it over since (followed through nimboEdit's notes); a result put there since by anything else is
// not its own. Given up by 変更を破棄, the result as it was left is not taken back, but one edited since is:
// the estimator's later work. (Let go by 変更を破棄, the result nimboEdit edited after was put under the
// project's copy without a question.)
TEST(ResultsLetGo, AProjectTakesBackItsResultAsLeftOrAsEditedSince) {
    enum class Since { Nothing, Edited, Replaced };
    struct Case {
        const char* name;
        bool discarded;
        Since since;
        Result_Taken_Back back;
    };
    const Case cases[] = {
        {"kept, left as it was", false, Since::Nothing, Result_Taken_Back::As_Left},
        {"kept, edited since", false, Since::Edited, Result_Taken_Back::Edited_Since},
        {"kept, another result put there", false, Since::Replaced, Result_Taken_Back::None},
        {"discarded, left as it was", true, Since::Nothing, Result_Taken_Back::None},
        {"discarded, edited since", true, Since::Edited, Result_Taken_Back::Edited_Since},
        {"discarded, another result put there", true, Since::Replaced, Result_Taken_Back::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Temp_Folder t;
        const fs::path result = t.Path() / "orsen_calc.dat", notes = t.Path() / "notes";
        const common::File_Version calculated = common::Replace_File_Whole(result, "計算結果\r\n").version;
        // Edited once while the project was open: the project's own result is what nimboEdit wrote.
        ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "編集した計算結果\r\n"));
        const Results_Let_Go::Note note{{}, calculated, common::Version_Of(result), c.discarded};
        if (c.since == Since::Edited) {
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
        }
        if (c.since == Since::Replaced) {
            ASSERT_TRUE(common::Replace_File_Whole(result, "ほかの業務\r\n").ok);
        }
        auto g = std::make_unique<valkaro::Global_Block>();
        EXPECT_EQ(Take_Back_Own_Result(*g, note, result, notes), c.back);
        EXPECT_EQ(g->Project_Result_Version.exists, c.back != Result_Taken_Back::None);
        if (c.back != Result_Taken_Back::None) {
            EXPECT_EQ(g->Project_Result_Version, calculated);
        }
    }
}
