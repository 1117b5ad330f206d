// Return on Valkaro's questions, asked in the program's own boxes: where one answer can lose work (the
// settings that could not be read, a result saved nowhere else, a file chosen in the save dialog), Return
// gives the other, and what would have been lost is as it was. (上書保存 over another program's project:
// frame_test.cpp.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_version.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/project/syoki.h"
#include "frame_fixture.h"
#include "support/return_on_boxes.h"

using namespace valkaro;
using namespace valkaro::app;
namespace fs = std::filesystem;

using namespace frame_fixture;

namespace {

using Box = test_support::Return_On_Boxes::Box;

// Accepts the save dialog that comes up with `file` chosen, as the estimator who picks it.
void Choose_In_Save_Dialog(const fs::path& file) {
    QTimer::singleShot(10, [file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return Choose_In_Save_Dialog(file);
        dialog->selectFile(QString::fromStdString(file.string()));
        static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its 保存 button calls it
    });
}

// The other questions whose one answer loses work, each answered with Return in the program's box: the
// answer pressed is the one that loses nothing, and nothing was lost.
TEST(ValkaroQuestions, ReturnGivesTheAnswerThatLosesNothing) {
    struct Case {
        const char* what;
        std::function<void(test_support::Temp_Folder&)> prepare;  // the program folder, before the start
        std::function<void(Frame&)> before;                       // answered from the queues
        std::function<void(Frame&)> ask;                          // answered with Return
        QString question;
        QMessageBox::StandardButton pressed;
        std::function<void(Frame&)> kept;
    };
    std::vector<std::string> started;
    const auto job = [&](Frame& f, bool detail) {
        f.New_Project("Job");
        f.w->Set_Program_Starter([&](const fs::path& p, const QStringList&, const QStringList&) {
            started.push_back(p.filename().string());
            return true;
        });
        f.g->Initial_Settings.Option(10) = detail ? 1 : 0;
    };
    // Calculated once, its earlier result (the job name's) beside it: the result now is the project's own.
    common::File_Version result_before;
    const auto calculated_with_earlier = [&](Frame& f, bool detail) {
        job(f, detail);
        f.answers.ok_cancel = {true};
        f.w->Run_Menu_Item("Main_calc");
        ASSERT_TRUE(fs::exists(f.t.Path() / "data/orsen_calc.dat"));
        f.t.Write("data/Job.dat", "earlier");
        started.clear();
        result_before = common::Version_Of(f.t.Path() / "data/orsen_calc.dat");
    };
    const auto result_as_it_was = [&](Frame& f) {
        EXPECT_EQ(common::Version_Of(f.t.Path() / "data/orsen_calc.dat"), result_before) << "calculated over";
    };
    std::string syoki_before;
    std::optional<QString> save_chosen;

    const Case cases[] = {
        {"the menu's calculation again, detail type",
         {},
         [&](Frame& f) { calculated_with_earlier(f, true); },
         [](Frame& f) { f.w->Run_Menu_Item("Main_calc"); },
         "再度計算を行います、前回の計算結果は上書されます",
         QMessageBox::No,
         result_as_it_was},
        {"the toolbar's calculation again, summary type",
         {},
         [&](Frame& f) { calculated_with_earlier(f, false); },
         [](Frame& f) { f.w->Run_Toolbar("計算表示"); },
         "再度計算を行います、前回の計算結果は上書されます",
         QMessageBox::No,
         result_as_it_was},
        {"settings that could not be read, saved with the project",
         [&](test_support::Temp_Folder& t) { syoki_before = Settings_With_An_Unread_Value(t); },
         [](Frame& f) {
             ASSERT_TRUE(f.g->Syoki_Unread_Values);
             f.New_Project("Bridge");
             f.answers.files.push_back(QString::fromStdString((f.t.Path() / "p1.ork").string()));
         },
         [](Frame& f) { EXPECT_TRUE(f.w->File_new_save()); }, QString::fromUtf8(Syoki_Overwrite_Question),
         QMessageBox::No,
         [&](Frame& f) {
             EXPECT_TRUE(f.t.Read("data/syoki.ini") == syoki_before) << "written with initial values";
             EXPECT_TRUE(fs::exists(f.t.Path() / "p1.ork")) << "the project alone is saved";
         }},
        {"a file that stands where the save dialog's name points",
         {},
         [](Frame& f) { f.t.Write("other.ork", "another project"); },
         [&](Frame& f) {
             Choose_In_Save_Dialog(f.t.Path() / "other.ork");
             save_chosen = Standard_Dialogs().Save_File(
                 f.w.get(), QString::fromStdString(f.t.Path().string()), "Valkaroデータ (*.ork)");
         },
         "データを上書きします。",
         QMessageBox::Cancel,
         [&](Frame& f) {
             EXPECT_FALSE(save_chosen) << save_chosen->toStdString();
             EXPECT_EQ(f.t.Read("other.ork"), "another project");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        started.clear();
        Frame f(false, c.prepare);
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(c.before(f));
        f.answers.questions_in_boxes = &Standard_Dialogs();
        test_support::Return_On_Boxes boxes;
        c.ask(f);
        EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{c.question, c.pressed}}));
        c.kept(f);
        f.answers.questions_in_boxes = nullptr;
    }
}

}  // namespace
