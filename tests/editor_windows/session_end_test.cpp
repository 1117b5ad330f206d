// The user's session ends while nimboEdit runs (SIGTERM, SIGHUP: a logout without a session manager, a
// shutdown): the program, started on a program folder of its own with the estimator's 調整額 typed in key by
// key, writes the data folder's result file as closing it writes it, and ends. Nobody is there to answer:
// what the closing would ask takes the answer that loses nothing and no box waits, so a result another
// program put there meanwhile stays, and so does the editor.
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <functional>
#include <optional>

#include "common/file_replace.h"
#include "editor/view/main_view.h"
#include "editor_program.h"
#include "support/other_user.h"

// A namespace of its own: the folder's tests are built as one unit.
namespace session_end_test {

using namespace editor_program;
using editor_session::Sample_Summary;

// The sample's statement (the detail one unless given) as the editor writes it, with the adjustment given
// (none: the sample's own).
std::string Written_With(std::optional<std::int64_t> adjustment, const fs::path& statement = Sample_Detail) {
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(statement, model).ok);
    if (adjustment) model.Statement_Head.Adjust_Amount = *adjustment;
    return editor::Estimate_File_Text(model);
}

// Reads what the program tells on stderr into `told` until it holds `text` `times` times; false when the
// program ended first or 20 s passed.
bool Wait_Told(QProcess& editor, std::string& told, const std::string& text, int times = 1) {
    auto count = [&] {
        int n = 0;
        for (std::size_t at = told.find(text); at != std::string::npos; at = told.find(text, at + 1)) ++n;
        return n;
    };
    QElapsedTimer clock;
    clock.start();
    while (count() < times) {
        if (editor.state() != QProcess::Running || clock.elapsed() > 20000) return false;
        editor.waitForReadyRead(200);
        told += editor.readAllStandardError().toStdString();
    }
    return true;
}

// nimboEdit started with what the estimator types, waited for until it has done so.
struct Running_Editor {
    Editor_Folder folder;
    test_support::Scoped_Environment env;
    QProcess editor;
    std::string told;
    // `typed` into 調整額 (nothing: the built program itself, nothing typed), then `menu` chosen, or
    // `class_price` typed into 単価変更 of the first item's breakdown; on `statement`.
    Running_Editor(const char* typed, const char* menu, const char* class_price = nullptr,
                   const fs::path& statement = Sample_Detail)
        : folder(typed ? NIMBO_EDIT_SESSION : NIMBO_EDIT, statement) {
        fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.temp / "brevak.org");
        env.Set("VALKARO_TEST_TYPED", typed ? std::optional<std::string>(typed) : std::nullopt);
        env.Set("VALKARO_TEST_MENU", menu ? std::optional<std::string>(menu) : std::nullopt);
        env.Set("VALKARO_TEST_CLASS_PRICE",
                class_price ? std::optional<std::string>(class_price) : std::nullopt);
        folder.Start(editor);
        EXPECT_TRUE(editor.waitForStarted(10000));
        // The session's end is listened for before Valkaro's close request, and the typing begins after both.
        const bool ready = typed ? Wait_Told(editor, told, "test|ready\n") : folder.Wait_Listening(editor);
        EXPECT_TRUE(ready) << told;
    }
    ~Running_Editor() { End(editor); }
    void Signal(int signal) { ASSERT_EQ(::kill(static_cast<pid_t>(editor.processId()), signal), 0); }
};

struct Ending {
    const char* what;
    const char* typed;
    const char* menu;
    int signal;
    std::optional<std::int64_t> written;  // the adjustment in the file (none: the sample's own)
    std::string told;                     // said on stderr meanwhile, as "title|text"
};

const Ending Endings[] = {
    {"nothing typed, the program as it is built", nullptr, nullptr, SIGTERM, std::nullopt, ""},
    {"entered with Enter", "123456\r", nullptr, SIGTERM, 123456, ""},
    {"entered with Tab", "250000\t", nullptr, SIGHUP, 250000, ""},
    {"typed and not entered: the closing enters it", "98765", nullptr, SIGTERM, 98765, ""},
    // Typed on after the box shows the amount entered.
    {"a text refused after an amount entered: told, and the amount entered is written", "5000\rabc", nullptr,
     SIGHUP, 5000, "調整額|" + editor::Adjustment_Refusal_Text(editor::Amount_Box_Text(5000) + "abc")},
    {"出力設定 open: cancelled, storing nothing", "7000\r", "mnuPSet", SIGTERM, 7000, ""},
    // The workbook built and its preview open: the preview closes and the workbook goes before the statement
    // is written and the program ends.
    {"the workbook's preview open", "8000\r", "mnuFilePrint", SIGHUP, 8000, ""},
};

// Each ending on the detail statement, and the two signals on the summary statement, which the estimator
// opens in nimboEdit by hand.
TEST(SessionEnd, TheEditorWritesWhatWasEnteredAsItsClosingWritesItAndEnds) {
    test_support::Lasting_App();
    std::vector<std::pair<Ending, fs::path>> endings;
    for (const Ending& e : Endings) endings.emplace_back(e, Sample_Detail);
    endings.emplace_back(Endings[1], Sample_Summary);
    endings.emplace_back(Endings[2], Sample_Summary);
    for (const auto& [e, statement] : endings) {
        SCOPED_TRACE(std::string(e.what) + (statement == Sample_Summary ? ", the summary statement" : ""));
        Running_Editor r(e.typed, e.menu, nullptr, statement);
        const std::string settings = r.folder.temp.Read("POut.ini");
        r.Signal(e.signal);
        ASSERT_TRUE(r.editor.waitForFinished(20000)) << "still running after 20 s";
        r.told += r.editor.readAllStandardError().toStdString();
        EXPECT_EQ(r.editor.exitStatus(), QProcess::NormalExit) << r.told;
        EXPECT_EQ(r.editor.exitCode(), 0);
        EXPECT_EQ(Cp932_Text(r.folder.data_file), Written_With(e.written, statement));
        EXPECT_EQ(r.folder.temp.Read("POut.ini"), settings);
        if (!e.told.empty()) {
            EXPECT_NE(r.told.find(e.told), std::string::npos) << r.told;
        }
    }
}

// 単価変更 open over the breakdown editor with a price typed and not taken: its "OK", its only way out, takes
// it, and the statement written holds it with the adjustment; the program ends, though the grid editors
// under the dialog keep to their own "OK". The same when Valkaro's close request ends the editor.
TEST(SessionEnd, APriceTypedIntoTheLabourClassDialogGoesInAsItsOkTakesIt) {
    test_support::Lasting_App();
    struct Way {
        const char* what;
        std::function<void(Running_Editor&)> end;
    };
    const Way ways[] = {
        {"SIGTERM", [](Running_Editor& r) { r.Signal(SIGTERM); }},
        {"Valkaro's close request",
         [](Running_Editor& r) {
             EXPECT_TRUE(valkaro::platform::Window_Close("nimboedit", r.folder.temp.Path(), 5000));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Running_Editor r("4000\r", nullptr, "12345");
        way.end(r);
        const bool ended = r.editor.waitForFinished(20000);
        EXPECT_TRUE(ended) << "still running after 20 s";
        if (!ended) continue;
        EXPECT_EQ(r.editor.exitCode(), 0) << r.editor.readAllStandardError().toStdString();
        editor::Estimate_Model written;
        ASSERT_TRUE(editor::Estimate_File_Read(r.folder.data_file, written).ok);
        EXPECT_EQ(written.Statement_Head.Adjust_Amount, 4000);
        EXPECT_EQ(written.Estimate_Tables[1].Rows[1].Items[1].Heads.Values(1), 12345);
    }
}

// Another program replaced the result after the editor read it: its closing would ask whether to save the
// edits elsewhere, overwrite or stay. Alone it takes Return's answer, 別名で保存, whose name nobody gives:
// the file stays as the other program left it, and the editor stays open with the adjustment, answering the
// next end of the session the same way.
TEST(SessionEnd, AResultAnotherProgramPutThereStaysAndSoDoesTheEditor) {
    test_support::Lasting_App();
    Running_Editor r("123\r", nullptr);
    const std::string newer = test_support::Read_Bytes(Sample_Summary);
    ASSERT_TRUE(common::Replace_File_Whole(r.folder.data_file, newer).ok);
    const std::string answered = "（セッションが終了するため「別名で保存」を選びました）";
    int ends = 0;
    for (const int signal : {SIGTERM, SIGHUP}) {
        r.Signal(signal);
        EXPECT_TRUE(Wait_Told(r.editor, r.told, answered, ++ends)) << r.told;
    }
    EXPECT_NE(r.told.find("上書き確認|"), std::string::npos) << r.told;
    EXPECT_NE(r.told.find("名前を付けて保存|"), std::string::npos) << r.told;
    EXPECT_EQ(r.editor.state(), QProcess::Running);
    EXPECT_EQ(test_support::Read_Bytes(r.folder.data_file), newer);
}

}  // namespace session_end_test
