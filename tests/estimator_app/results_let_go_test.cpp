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
#include "support/touched_file.h"

using namespace valkaro::app;
namespace fs = std::filesystem;

// The note of a project let go is given for that project only while its file holds what it held when it was
// let go, at its path or as that very file by another name: touched, or copied with its times and moved back
// over itself (as sync and backup tools do), it is that project still, and so is a hard link made to it. A
// file of other contents, written over it where it stands or moved to its name, is another project, and so is
// a file made at the device and inode it freed (every save replaces a project file and frees its inode), even
// with the same bytes. A note is given once. (Known by
// its times, a project file touched or copied back over itself lost its result: opening it put its copy over
// the adjustment made since without a question; known by device and inode alone, a project made at the freed
// inode took the let-go project's result as its own.)
TEST(ResultsLetGo, ANoteGoesBackToTheProjectLetGoWhateverTouchedItsTimes) {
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
        Results_Let_Go notes;
        const Project_File_Seen let_go = See_Project_File(project);
        ASSERT_TRUE(let_go.identity.version.exists);
        ASSERT_TRUE(let_go.digest);
        notes.Note_Let_Go({let_go, {}, {}, false});
        const std::optional<fs::path> opened = c.since(project, let_go.identity.version.inode);
        if (!opened) {
            std::cout << "[ SKIPPED  ] " << c.name << ": this file system did not hand the freed inode on\n";
            continue;
        }
        const Project_File_Seen now = See_Project_File(*opened);
        EXPECT_EQ(notes.Take(now).has_value(), c.given);
        // Used once, or never given to another file.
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

// The data folder's result, written over by nimboEdit after its project was let go and saved nowhere, is
// the adjustment a copy of any project would put out of reach: it is found, with the project it belongs to,
// whichever answer let that project go. As the project left it, put there by anything else, or saved beside
// its project all the same, it is none. (Opening another project put its copy over such an adjustment
// without a question.)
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
        {"edited since, its copy holding the same", false, Since::Edited_And_Saved, false},
        {"another result put there", false, Since::Replaced, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Temp_Folder t;
        const fs::path result = t.Path() / "orsen_calc.dat", notes = t.Path() / "notes";
        const fs::path soil = t.Write("地質.ork", "地質調査の業務\r\n");
        const fs::path magnetic = t.Write("磁気探査.ork", "磁気探査の業務\r\n");
        Results_Let_Go let_go;
        // The magnetic project let go first, its result put out of the data folder by the soil project's.
        const common::File_Version magnetic_result =
            common::Replace_File_Whole(result, "磁気探査の計算結果\r\n").version;
        let_go.Note_Let_Go({See_Project_File(magnetic), magnetic_result, magnetic_result, false});
        const common::File_Version calculated = common::Replace_File_Whole(result, "計算結果\r\n").version;
        t.Write("地質.dat", "計算結果\r\n");
        let_go.Note_Let_Go({See_Project_File(soil), calculated, calculated, c.discarded});
        if (c.since == Since::Edited || c.since == Since::Edited_And_Saved) {
            ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, "閉じたあとの編集\r\n"));
        }
        if (c.since == Since::Edited_And_Saved) t.Write("地質.dat", "閉じたあとの編集\r\n");
        if (c.since == Since::Replaced) {
            ASSERT_TRUE(common::Replace_File_Whole(result, "ほかの業務\r\n").ok);
        }
        const auto found = let_go.Edited_Since_Let_Go(result, notes);
        ASSERT_EQ(found.has_value(), c.found);
        if (found) {
            EXPECT_EQ(found->project.path, soil.lexically_normal());
        }
        // Taken back by its own project, it is no other project's to ask about.
        let_go.Take(See_Project_File(soil));
        EXPECT_FALSE(let_go.Edited_Since_Let_Go(result, notes));
    }
}
