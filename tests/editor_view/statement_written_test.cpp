// What nimboEdit notes when it writes its statement over the data folder's result file: the version the
// statement was read from, written in each version since, so that Valkaro follows its project's result
// through nimboEdit's writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_version.h"
#include "common/result_notes.h"
#include "editor/model/estimate_reader.h"
#include "editor/view/editor_data.h"
#include "editor/view/editor_grid.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each redraw's write over the result file is noted from the version read, over and over; a write elsewhere
// (名前を付けて保存) is not. A note that cannot be written is told once, with what Valkaro then does, and the
// next note that can be written goes on from the last one noted, so the chain holds again.
TEST(StatementWritten, EachWriteOverTheResultIsNotedFromTheVersionItWasReadFrom) {
    test_support::Temp_Folder t;
    const fs::path data = t.Write(
        "data/orsen_calc.dat",
        test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat"));
    fs::create_directories(t / "private");
    const fs::path notes = t / "private" / "notes";
    editor::Editor_Session session;
    session.Program_Folder = t.Path();
    session.Result_Notes_File = notes;
    const common::File_Version read = common::Version_Of(data);
    ASSERT_TRUE(editor::Estimate_File_Read(data, session.model).ok);
    session.Known_Versions.Note(data, read);
    session.Statement_Read(read);

    for (int redraw = 0; redraw < 3; ++redraw) {
        const editor::Edit_Closing closing = editor::Edit_View_Close(session);
        EXPECT_TRUE(closing.ok) << closing.message;
        EXPECT_TRUE(common::Result_Written_From(notes, read, common::Version_Of(data))) << redraw;
    }
    const std::string noted = t.Read("private/notes");
    EXPECT_EQ(common::Result_Notes_From_Text(noted).size(), 1u);
    const fs::path elsewhere = t.Write("other.dat", "");
    EXPECT_EQ(session.Statement_Written(elsewhere, common::Version_Of(elsewhere)), "");
    EXPECT_EQ(t.Read("private/notes"), noted);

    fs::remove_all(t / "private");
    const editor::Edit_Closing unnoted = editor::Edit_View_Close(session);
    EXPECT_FALSE(unnoted.ok);
    EXPECT_EQ(unnoted.message.rfind(data.string() +
                                        " は保存しましたが、Valkaro "
                                        "が業務の計算結果として引き継ぐための記録を書き込めませんでした。\n",
                                    0),
              0u)
        << unnoted.message;
    EXPECT_NE(unnoted.message.find(notes.string()), std::string::npos) << unnoted.message;
    EXPECT_NE(
        unnoted.message.find("\nこのまま Valkaro で業務データを保存しても、この計算結果は業務データの横に"
                             "コピーされません。"),
        std::string::npos)
        << unnoted.message;
    EXPECT_TRUE(editor::Edit_View_Close(session).ok);  // told once
    fs::create_directories(t / "private");
    test_support::Write_Bytes(notes, noted);
    EXPECT_TRUE(editor::Edit_View_Close(session).ok);
    EXPECT_TRUE(common::Result_Written_From(notes, read, common::Version_Of(data)));
}

}  // namespace
