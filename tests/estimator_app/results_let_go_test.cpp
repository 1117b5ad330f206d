// The results of projects let go, by what Valkaro keeps on disk of the data folder's result: a result goes
// back to the very project file that left it, unchanged since, and a project opened again takes back its own
// result as it left it or as nimboEdit edited it since, with nimboEdit's notes or without them.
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
#include "common/result_ledger.h"
#include "support/edited_result.h"
#include "support/freed_inode.h"
#include "support/temp_folder.h"
#include "support/touched_file.h"

using namespace valkaro::app;
namespace fs = std::filesystem;

// The result a project let go left in the data folder goes back to that project only while its file holds
// what it held when it was let go, at its path or as that very file by another name: touched, or copied with
// its times and moved back over itself (as sync and backup tools do), it is that project still, and so is a
// hard link made to it. A file of other contents, written over it where it stands or moved to its name, is
// another project, and so is a file made at the device and inode it freed (every save replaces a project file
// and frees its inode), even with the same bytes. The record says the same however often it is asked. (Known
// by its times, a project file touched or copied back over itself lost its result: opening it put its copy
// over the adjustment made since without a question; known by device and inode alone, a project made at the
// freed inode took the let-go project's result as its own.)
TEST(ResultsLetGo, AResultGoesBackToTheProjectLetGoWhateverTouchedItsTimes) {
    const std::string magnetic = "磁気探査の業務\r\n", soil = "地質調査の業務、ほかの業務\r\n";
    struct Case {
        const char* name;
        // What happens to the project file `project` let go at `inode`; the file opened again after, or
        // nothing where this file system cannot show the case.
        std::function<std::optional<fs::path>(const fs::path& project, std::uint64_t inode)> since;
        bool given;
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
        const fs::path result = t.Path() / "orsen_calc.dat", notes = t.Path() / "notes",
                       ledger = t.Path() / "ledger";
        const common::File_Version left = common::Replace_File_Whole(result, "計算結果\r\n").version;
        const Project_File_Seen let_go = See_Project_File(project);
        ASSERT_TRUE(let_go.identity.version.exists);
        ASSERT_TRUE(let_go.digest);
        ASSERT_TRUE(common::Note_Result_Owner(ledger, {let_go, {}, left, left, false}).ok);
        const std::optional<fs::path> opened = c.since(project, let_go.identity.version.inode);
        if (!opened) {
            std::cout << "[ SKIPPED  ] " << c.name << ": this file system did not hand the freed inode on\n";
            continue;
        }
        const Project_File_Seen now = See_Project_File(*opened);
        for (int asked = 0; asked < 2; ++asked) {
            auto g = std::make_unique<valkaro::Global_Block>();
            bool edit_opened = false;
            EXPECT_EQ(Take_Back_Own_Result(*g, now, result, notes, ledger, true, edit_opened),
                      c.given ? Result_Taken_Back::As_Left : Result_Taken_Back::None);
            EXPECT_EQ(g->Project_Result_Version.exists, c.given);
        }
    }
}

// A project opened again takes back the result it left in the data folder: as it left it, or as nimboEdit
// wrote it over since, followed through nimboEdit's notes or, with them gone at the end of the session
// (a logout, the machine restarted), bytes the record does not know; a result put there since by anything
// else, or one the record knows, is not its own. Given up by 変更を破棄, the result as it was left is not
// taken back, but one edited since is: the estimator's later work. The result there becomes the project's own
// as it stands. (Let go by 変更を破棄, the result nimboEdit edited after was put under the project's copy
// without a question; with the notes gone, the project did not take its adjustment back, and its save left it
// out.)
TEST(ResultsLetGo, AProjectTakesBackItsResultAsLeftOrAsEditedSince) {
    enum class Since { Nothing, Edited, Edited_Notes_Gone, Replaced, Known_Put_Notes_Gone };
    struct Case {
        const char* name;
        bool discarded;
        Since since;
        Result_Taken_Back back;
    };
    const Case cases[] = {
        {"kept, left as it was", false, Since::Nothing, Result_Taken_Back::As_Left},
        {"kept, edited since", false, Since::Edited, Result_Taken_Back::Edited_Since},
        {"kept, edited since, nimboEdit's notes gone", false, Since::Edited_Notes_Gone,
         Result_Taken_Back::Edited_Since},
        {"kept, another result put there", false, Since::Replaced, Result_Taken_Back::None},
        {"kept, a result saved elsewhere put there, nimboEdit's notes gone", false,
         Since::Known_Put_Notes_Gone, Result_Taken_Back::None},
        {"discarded, left as it was", true, Since::Nothing, Result_Taken_Back::None},
        {"discarded, edited since", true, Since::Edited, Result_Taken_Back::Edited_Since},
        {"discarded, edited since, nimboEdit's notes gone", true, Since::Edited_Notes_Gone,
         Result_Taken_Back::Edited_Since},
        {"discarded, another result put there", true, Since::Replaced, Result_Taken_Back::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Temp_Folder t;
        const fs::path result = t.Path() / "orsen_calc.dat", notes = t.Path() / "notes",
                       ledger = t.Path() / "ledger";
        const Project_File_Seen project = See_Project_File(t.Write("磁気探査.ork", "磁気探査の業務\r\n"));
        const common::File_Version calculated = common::Replace_File_Whole(result, "計算結果\r\n").version;
        ASSERT_TRUE(common::Note_Result_Known(ledger, "計算結果\r\n", std::nullopt).ok);
        // Edited once while the project was open: the project's own result is what nimboEdit wrote, and the
        // project was let go with it, given up by 変更を破棄 or saved.
        ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "編集した計算結果\r\n"));
        ASSERT_TRUE(
            common::Note_Result_Known(
                ledger, "編集した計算結果\r\n",
                common::Result_Owner{project, {}, calculated, common::Version_Of(result), c.discarded})
                .ok);
        if (c.since == Since::Edited || c.since == Since::Edited_Notes_Gone) {
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
        }
        if (c.since == Since::Replaced) {
            ASSERT_TRUE(common::Replace_File_Whole(result, "ほかの業務\r\n").ok);
        }
        if (c.since == Since::Known_Put_Notes_Gone) {
            ASSERT_TRUE(common::Replace_File_Whole(result, "計算結果\r\n").ok);
        }
        if (c.since == Since::Edited_Notes_Gone || c.since == Since::Known_Put_Notes_Gone) fs::remove(notes);
        auto g = std::make_unique<valkaro::Global_Block>();
        bool edit_opened = true;
        EXPECT_EQ(Take_Back_Own_Result(*g, project, result, notes, ledger, true, edit_opened), c.back);
        EXPECT_EQ(g->Project_Result_Version.exists, c.back != Result_Taken_Back::None);
        if (c.back != Result_Taken_Back::None) {
            EXPECT_EQ(g->Project_Result_Version, common::Version_Of(result));
            EXPECT_FALSE(edit_opened);
        }
    }
}

// The data folder's result, written over by nimboEdit after its project was let go and saved nowhere, is
// the adjustment a copy of any project would put out of reach: it is found, with the project it belongs to,
// whichever answer let that project go, by the one record on disk. As the project left it, put there by
// anything else, or saved with its project since, it is none. (Opening another project put its copy over such
// an adjustment without a question.)
TEST(ResultsLetGo, AResultEditedAfterItsProjectWasLetGoIsFoundWithItsProject) {
    enum class Since { Nothing, Edited, Edited_And_Saved, Replaced };
    struct Case {
        const char* name;
        bool discarded;
        Since since;
        bool found;
    };
    const Case cases[] = {
        {"left as it was", false, Since::Nothing, false},
        {"edited since", false, Since::Edited, true},
        {"edited since, let go by 変更を破棄", true, Since::Edited, true},
        {"edited since, then saved with its project", false, Since::Edited_And_Saved, false},
        {"another result put there", false, Since::Replaced, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Temp_Folder t;
        const fs::path result = t.Path() / "orsen_calc.dat", notes = t.Path() / "notes",
                       ledger = t.Path() / "ledger";
        const fs::path soil = t.Write("地質.ork", "地質調査の業務\r\n");
        const fs::path magnetic = t.Write("磁気探査.ork", "磁気探査の業務\r\n");
        t.Write("notes", "");  // nimboEdit's notes stand: the session has not ended
        // The magnetic project let go first, its result put out of the data folder by the soil project's.
        const common::File_Version magnetic_result =
            common::Replace_File_Whole(result, "磁気探査の計算結果\r\n").version;
        ASSERT_TRUE(
            common::Note_Result_Known(
                ledger, "磁気探査の計算結果\r\n",
                common::Result_Owner{See_Project_File(magnetic), {}, magnetic_result, magnetic_result, false})
                .ok);
        const common::File_Version calculated = common::Replace_File_Whole(result, "計算結果\r\n").version;
        t.Write("地質.dat", "計算結果\r\n");
        ASSERT_TRUE(common::Note_Result_Known(
                        ledger, "計算結果\r\n",
                        common::Result_Owner{See_Project_File(soil), {}, calculated, calculated, c.discarded})
                        .ok);
        if (c.since == Since::Edited || c.since == Since::Edited_And_Saved) {
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
        }
        if (c.since == Since::Edited_And_Saved) {
            t.Write("地質.dat", "閉じたあとの編集\r\n");
            ASSERT_TRUE(common::Note_Result_Known(ledger, "閉じたあとの編集\r\n", std::nullopt).ok);
        }
        if (c.since == Since::Replaced) {
            ASSERT_TRUE(common::Replace_File_Whole(result, "ほかの業務\r\n").ok);
        }
        const auto found = common::Unsaved_Result_Now(result, notes, ledger);
        ASSERT_EQ(found.has_value(), c.found);
        if (found) {
            ASSERT_TRUE(found->owner);
            EXPECT_EQ(found->owner->project.path, soil.lexically_normal());
        }
    }
}
