// The results of projects let go, by the stamp beside the data folder's result: a result goes back to the
// very project file the stamp names, unchanged since, and a project opened again takes back its own result as
// Valkaro put it there or as nimboEdit edited it since, with nimboEdit's notes or without them.
#include "estimator/app/core/results_let_go.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/result_ledger.h"
#include "common/result_notes.h"
#include "common/result_stamp.h"
#include "support/edited_result.h"
#include "support/freed_inode.h"
#include "support/temp_folder.h"
#include "support/touched_file.h"

using namespace valkaro::app;
namespace fs = std::filesystem;

namespace {

// The result `bytes` put in `result` by a command of the project `project`, stamped as Valkaro stamps it;
// its version.
common::File_Version Put_Stamped(const fs::path& result, std::string_view bytes, const Project_File_Seen& project) {
    const common::File_Version put = common::Replace_File_Whole(result, bytes).version;
    common::Result_Stamp stamp;
    stamp.project = project;
    stamp.unedited = {common::Digest_Of(bytes)};
    EXPECT_TRUE(common::Write_Result_Stamp(result, stamp).ok);
    return put;
}

}  // namespace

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
        const fs::path result = t.Path() / "orsen_calc.dat", notes = t.Path() / "notes";
        const Project_File_Seen let_go = See_Project_File(project);
        ASSERT_TRUE(let_go.identity.version.exists);
        ASSERT_TRUE(let_go.digest);
        Put_Stamped(result, "計算結果\r\n", let_go);
        const std::optional<fs::path> opened = c.since(project, let_go.identity.version.inode);
        if (!opened) {
            std::cout << "[ SKIPPED  ] " << c.name << ": this file system did not hand the freed inode on\n";
            continue;
        }
        const Project_File_Seen now = See_Project_File(*opened);
        for (int asked = 0; asked < 2; ++asked) {
            auto g = std::make_unique<valkaro::Global_Block>();
            bool edit_opened = false;
            EXPECT_EQ(Take_Back_Own_Result(*g, now, result, notes, edit_opened),
                      c.given ? Result_Taken_Back::As_Left : Result_Taken_Back::None);
            EXPECT_EQ(g->Project_Result_Version.exists, c.given);
        }
    }
}

// A project opened again takes back the result the stamp beside it says is its own: as Valkaro put it there
// (saved or not), or as nimboEdit wrote it over since, however many times and whatever its notes lead from: a
// look in nimboEdit after the notes went starts a chain of its own from the adjusted version. A result put
// there since by another program, one of another project's, or one calculated from entries the project file
// never held, is not its own. Given up by 変更を破棄, the result as it stood is not taken back, but an edit
// made since is: the estimator's later work. The result there becomes the project's own as it stands. (Let
// go by 変更を破棄, the result nimboEdit edited after was put under the project's copy without a question;
// with the notes gone and begun again by a look, the project did not take its adjustment back, and its save
// left it out; a result of entries never saved was taken back as the project's own after a kill.)
TEST(ResultsLetGo, AProjectTakesBackItsResultAsPutThereOrAsEditedSince) {
    enum class Since { Nothing, Edited, Edited_Notes_Gone, Looked_At_Notes_Gone, Replaced, Another_Stamped };
    struct Case {
        const char* name;
        bool discarded;
        bool entries_saved;
        Since since;
        Result_Taken_Back back;
    };
    const Case cases[] = {
        {"as calculated", false, true, Since::Nothing, Result_Taken_Back::As_Left},
        {"edited since", false, true, Since::Edited, Result_Taken_Back::Edited_Since},
        {"edited since, nimboEdit's notes gone", false, true, Since::Edited_Notes_Gone,
         Result_Taken_Back::Edited_Since},
        {"edited, the notes gone, looked at in nimboEdit", false, true, Since::Looked_At_Notes_Gone,
         Result_Taken_Back::Edited_Since},
        {"another result put there", false, true, Since::Replaced, Result_Taken_Back::None},
        {"another project's result put there", false, true, Since::Another_Stamped, Result_Taken_Back::None},
        {"calculated from entries never saved", false, false, Since::Nothing, Result_Taken_Back::None},
        {"calculated from entries never saved, edited since", false, false, Since::Edited_Notes_Gone,
         Result_Taken_Back::None},
        {"given up as it stood", true, true, Since::Nothing, Result_Taken_Back::None},
        {"given up, edited since", true, true, Since::Edited, Result_Taken_Back::Edited_Since},
        {"given up, edited since, nimboEdit's notes gone", true, true, Since::Edited_Notes_Gone,
         Result_Taken_Back::Edited_Since},
        {"given up, another result put there", true, true, Since::Replaced, Result_Taken_Back::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Temp_Folder t;
        const fs::path result = t.Path() / "orsen_calc.dat", notes = t.Path() / "notes";
        const Project_File_Seen project = See_Project_File(t.Write("磁気探査.ork", "磁気探査の業務\r\n"));
        Project_File_Seen calculated_from = project;
        if (!c.entries_saved) calculated_from.digest.reset();
        t.Write("notes", "");  // nimboEdit's notes stand: the session has not ended
        Put_Stamped(result, "計算結果\r\n", calculated_from);
        if (c.discarded) {
            common::Stamp_Read read = common::Read_Result_Stamp(result);
            read.stamp.given_up =
                common::Given_Up_Result{common::Version_Of(result), common::Digest_Of("計算結果\r\n")};
            ASSERT_TRUE(common::Write_Result_Stamp(result, read.stamp).ok);
        }
        if (c.since != Since::Nothing && c.since != Since::Replaced && c.since != Since::Another_Stamped) {
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
        }
        if (c.since == Since::Replaced) {
            ASSERT_TRUE(common::Replace_File_Whole(result, "ほかの業務\r\n").ok);
        }
        if (c.since == Since::Another_Stamped) {
            Put_Stamped(result, "ほかの業務\r\n", See_Project_File(t.Write("地質.ork", "地質調査の業務\r\n")));
        }
        if (c.since == Since::Edited_Notes_Gone || c.since == Since::Looked_At_Notes_Gone) fs::remove(notes);
        if (c.since == Since::Looked_At_Notes_Gone) {
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
        }
        auto g = std::make_unique<valkaro::Global_Block>();
        bool edit_opened = true;
        EXPECT_EQ(Take_Back_Own_Result(*g, project, result, notes, edit_opened), c.back);
        EXPECT_EQ(g->Project_Result_Version.exists, c.back != Result_Taken_Back::None);
        if (c.back != Result_Taken_Back::None) {
            // The project's own from here on: nimboEdit's notes lead from it to the result there now.
            EXPECT_TRUE(common::Result_Written_From(notes, g->Project_Result_Version, common::Version_Of(result)));
            EXPECT_FALSE(edit_opened);
        }
    }
}

// The data folder's result, written over by nimboEdit after its project was let go and saved nowhere, is
// the adjustment a copy of any project would put out of reach: it is found, with the project the stamp names,
// whichever answer let that project go. As Valkaro put it there, put there by anything else, or saved with
// its project since, it is none. (Opening another project put its copy over such an adjustment without a
// question.)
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
        Put_Stamped(result, "磁気探査の計算結果\r\n", See_Project_File(magnetic));
        Put_Stamped(result, "計算結果\r\n", See_Project_File(soil));
        t.Write("地質.dat", "計算結果\r\n");
        if (c.discarded) {
            common::Stamp_Read read = common::Read_Result_Stamp(result);
            read.stamp.given_up =
                common::Given_Up_Result{common::Version_Of(result), common::Digest_Of("計算結果\r\n")};
            ASSERT_TRUE(common::Write_Result_Stamp(result, read.stamp).ok);
        }
        if (c.since == Since::Edited || c.since == Since::Edited_And_Saved) {
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
        }
        if (c.since == Since::Edited_And_Saved) t.Write("地質.dat", "閉じたあとの編集\r\n");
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
