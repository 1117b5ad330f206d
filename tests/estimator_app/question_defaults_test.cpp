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
#include "estimator/project/project_file.h"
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

// 上書保存 and 名前を付けて保存 in the program's own save dialog, Return pressed on 「データを上書きします。」: over
// the project's own file, as it was read, the save the estimator asked for goes ahead; over any other file
// (another project's, chosen by its name or by its name without the extension, or the file of a project
// closed since) it keeps that file, and the save says that nothing was saved.
TEST(ValkaroQuestions, ReturnSavesOverTheProjectsOwnFileAndKeepsAnyOther) {
    struct Case {
        const char* what;
        std::function<void(Frame&)> before;
        std::function<bool(Frame&)> save;
        const char* chosen;  // in the save dialog, in the program folder
        QMessageBox::StandardButton pressed;
    };
    const Case cases[] = {
        {"上書保存 over its own file", {}, [](Frame& f) { return f.w->File_save(); }, "mine.ork", QMessageBox::Ok},
        {"名前を付けて保存 over its own file", {}, [](Frame& f) { return f.w->File_new_save(); }, "mine.ork",
         QMessageBox::Ok},
        {"名前を付けて保存 over another project's file", {}, [](Frame& f) { return f.w->File_new_save(); },
         "other.ork", QMessageBox::Cancel},
        {"名前を付けて保存 over another project's file named without its extension", {},
         [](Frame& f) { return f.w->File_new_save(); }, "other", QMessageBox::Cancel},
        {"上書保存 over the file of the project closed before",
         [](Frame& f) {
             f.w->File_close();
             f.w->FIle_prp();
         },
         [](Frame& f) { return f.w->File_save(); }, "mine.ork", QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        const auto in_folder = [&](const char* name) { return QString::fromStdString((f.t.Path() / name).string()); };
        f.New_Project("Other");
        f.answers.files.push_back(in_folder("other.ork"));
        ASSERT_TRUE(f.w->File_new_save());
        f.New_Project("Mine");
        f.answers.files.push_back(in_folder("mine.ork"));
        ASSERT_TRUE(f.w->File_new_save());
        f.answers.files.push_back(in_folder("mine.ork"));
        f.w->File_open();
        ASSERT_EQ(f.g->Project_Path, in_folder("mine.ork").toStdString());
        if (c.before) c.before(f);
        ASSERT_TRUE(f.w->New_Form());
        f.w->New_Form()->Text1(3)->setText("県庁");
        const std::string mine = f.t.Read("mine.ork"), other = f.t.Read("other.ork");
        f.answers.questions_in_boxes = &Standard_Dialogs();
        f.answers.files_in_dialogs = &Standard_Dialogs();
        const bool saved = [&] {
            test_support::Return_On_Boxes boxes;
            Choose_In_Save_Dialog(f.t.Path() / c.chosen);
            const bool written = c.save(f);
            EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{"データを上書きします。", c.pressed}}));
            return written;
        }();
        f.answers.questions_in_boxes = nullptr;
        f.answers.files_in_dialogs = nullptr;
        EXPECT_EQ(saved, c.pressed == QMessageBox::Ok);
        EXPECT_TRUE(f.t.Read("other.ork") == other) << "another project's file was written over";
        if (saved) {
            Global_Block back;
            back.Project_Path = in_folder("mine.ork").toStdString();
            ASSERT_TRUE(Project_Read(back, {}).ok());
            EXPECT_EQ(back.Project_Header.Header_Texts[1], "県庁");
        } else {
            EXPECT_TRUE(f.t.Read("mine.ork") == mine) << "the file of a project closed was written over";
            ASSERT_FALSE(f.answers.messages.empty());
            EXPECT_EQ(f.answers.messages.back(), "データを保存しませんでした。");
        }
    }
}

}  // namespace
