// nimboCheck's windows offscreen: captions and menu, the report in the box, the about box's texts, the
// support page, the refusal of a second instance, and a picture of each window.
#include "tools/check/forms/check_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextEdit>
#include <filesystem>

#include "common/build_version.h"
#include "common/cp932_file.h"
#include "platform/desktop/desktop.h"
#include "platform/process/instance_lock.h"
#include "support/font_cache_leaks.h"
#include "support/lock_file_plants.h"
#include "support/other_user.h"
#include "support/program_run.h"
#include "support/qt_app.h"
#include "support/rate_template.h"
#include "support/temp_folder.h"
#include "tools/check/version_stamp.h"
#include "tools_check/check_fixture.h"

namespace {

namespace fs = std::filesystem;
const fs::path Pictures = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";

struct Calls {
    QStringList refusals, warnings, informations;
    std::vector<QUrl> opened;
};

check_forms::Check_Services Recording(Calls& calls) {
    check_forms::Check_Services s;
    s.refusal = [&calls](QWidget*, const QString& title, const QString& text) { calls.refusals << title + "|" + text; };
    s.warning = [&calls](QWidget*, const QString& title, const QString& text) { calls.warnings << title + "|" + text; };
    s.information = [&calls](QWidget*, const QString& title, const QString& text) {
        calls.informations << title + "|" + text;
    };
    s.open_url = [&calls](const QUrl& url) {
        calls.opened.push_back(url);
        return true;
    };
    return s;
}

struct Folder {
    test_support::Temp_Folder folder;
    check::Check_Sources sources;
    Folder() {
        folder.Write("Valkaro", check_test::Stamped_Program("1.2.3.4"));
        folder.Write("nimboEdit", check_test::Stamped_Program("1.2.3.4"));
        fs::create_directories(folder / "data");
        common::Write_Cp932_File(folder / "data" / "orsensettei.ini", "1\r\n\"ABC\"\r\n");
        check_test::Write_Template(folder / "brevak.org", check_test::Old_Sheets, false);
        folder.Write("os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        folder.Write("status", "");
        sources = {folder.Path(), folder / "os-release", folder / "status", "6.1.0-test"};
    }
};

QString Lock_Name() { return QStringLiteral("nimboCheck-test-%1").arg(QCoreApplication::applicationPid()); }

TEST(Check_Window, ReportMenuAndAbout) {
    QApplication& app = test_support::Lasting_App();
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::nimboCheck);
    Folder f;
    Calls calls;
    valkaro::platform::Instance_Lock lock(Lock_Name().toStdString());
    auto* window = new check_forms::frmMain(f.sources, {1, 2, 3}, Recording(calls));
    ASSERT_TRUE(window->Load(lock));
    EXPECT_EQ(window->windowTitle(), "nimbo Check");
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->RichTextBox1->isReadOnly());
    EXPECT_EQ(window->RichTextBox1->width(), 321);
    EXPECT_EQ(window->centralWidget()->size(), QSize(342, 283));
    EXPECT_EQ(window->mnuHelp->title(), "ﾍﾙﾌﾟ(&H)");
    QList<QAction*> items = window->mnuHelp->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "ｻﾎﾟｰﾄHP(&H)");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "ﾊﾞｰｼﾞｮﾝ情報(&A)");
    const QString report = window->RichTextBox1->toPlainText();
    EXPECT_TRUE(report.startsWith("【 System 】\n\n　 Valkaro ： Ver. 1.2.3.4\n　 nimboEdit ： Ver. 1.2.3.4\n\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("［フリータイプ横］を追加しました。"));
    EXPECT_TRUE(report.endsWith("　 EXCEL ： Ver. ****"));
    EXPECT_EQ(window->Display_Name(), "ABC");
    window->grab().save(QString::fromStdString((Pictures / "nimbo_check.png").string()));

    // The support page: the README installed beside the programs; a missing one is named.
    window->mnuHP->trigger();
    ASSERT_EQ(calls.warnings.size(), 1);
    EXPECT_TRUE(calls.warnings[0].contains("README.md」がありません。"));
    f.folder.Write("README.md", "# help");
    window->mnuHP->trigger();
    ASSERT_EQ(calls.opened.size(), 1u);
    EXPECT_EQ(calls.opened[0], QUrl::fromLocalFile(QString::fromStdString((f.folder / "README.md").string())));

    QPointer<check_forms::frmMain> alive(window);
    window->mnuHelpAbout->trigger();
    QPointer<check_forms::dlgAbout> about(window->About());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());  // the check window is unloaded
    ASSERT_FALSE(about.isNull());
    EXPECT_EQ(about->windowTitle(), "ﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(about->lblTitle->text(), "ABC Check");
    EXPECT_EQ(about->lblVersion->text(), "Version 1.2.3");
    EXPECT_EQ(about->lblDescription0->text(), "『 ABC 』 チェックツール");
    EXPECT_EQ(about->lblDescription1->text(), "");
    EXPECT_EQ(about->size(), QSize(268, 143));
    about->grab().save(QString::fromStdString((Pictures / "nimbo_check_about.png").string()));
    about->close();
}

// A "brevak.org" of the 5 % days (the shipped source at that rate): the report in the window tells that the
// rate was brought to 10 % and where, not that the template is up to date, and the template holds 5 %
// nowhere; the window shows the whole report, and a picture of it is taken.
TEST(Check_Window, ATemplateOfTheFivePercentDaysIsToldAndBroughtUp) {
    QApplication& app = test_support::Lasting_App();
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::nimboCheck);
    Folder f;
    test_support::Write_Template_At_Rate(f.folder / "brevak.org", 5);
    Calls calls;
    valkaro::platform::Instance_Lock lock(Lock_Name().toStdString() + "-rate");
    check_forms::frmMain window(f.sources, {1, 2, 3}, Recording(calls));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(window.Load(lock));
    EXPECT_TRUE(calls.warnings.isEmpty()) << calls.warnings.join("\n").toStdString();
    const QString report = window.RichTextBox1->toPlainText();
    EXPECT_TRUE(
        report.contains("　 出力書式ファイルの\n　 消費税率を10％に改めました。\n　 ［新積算書横］J23：\n"
                        "　 　=SUM(J22)*0.05 → =SUM(J22)*0.1\n"))
        << report.toStdString();
    EXPECT_FALSE(report.contains("最新の状態です")) << report.toStdString();
    workbook::Read_Result upgraded = workbook::Read_Xlsx_File(f.folder / "brevak.org");
    ASSERT_TRUE(upgraded.ok()) << upgraded.message;
    EXPECT_EQ(test_support::Places_Of_Rate(*upgraded.book, 5), std::vector<std::string>{});
    window.show();
    window.grab().save(QString::fromStdString((Pictures / "nimbo_check_rate.png").string()));
}

// The template that its owner and its group write, in a program folder every user may write, upgraded by one
// who may keep neither (root without the right to give files away): the upgrade goes through, the report
// says what it added, and the window tells once, in a box of its own with the information icon, who can no
// longer write the template.
TEST(Check_Window, AnUpgradeThatLeftTheTemplatesWritersOutSaysWho) {
    if (!test_support::Other_User_Available())
        GTEST_SKIP() << "needs root to save as a user who cannot keep the owner";
    test_support::Lasting_App();
    Folder f;
    test_support::Share_Folder(f.folder.Path());
    const std::string notice = test_support::Writers_Left_Out_By_A_Save(f.folder / "brevak.org");
    ASSERT_FALSE(notice.empty());
    Calls calls;
    valkaro::platform::Instance_Lock lock(Lock_Name().toStdString() + "-writers");
    check_forms::frmMain window(f.sources, {1, 2, 3}, Recording(calls));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const test_support::Without_Giving_Files_Away saver;
    ASSERT_TRUE(saver.Held());
    ASSERT_TRUE(window.Load(lock));
    EXPECT_EQ(calls.informations, QStringList{"nimbo Check|" + QString::fromStdString(notice)});
    EXPECT_TRUE(calls.warnings.isEmpty());
    const QString report = window.Report_Text();
    EXPECT_TRUE(report.contains("［フリータイプ横］を追加しました。")) << report.toStdString();
    EXPECT_TRUE(report.contains("調整金額計算式を追加しました。")) << report.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat((f.folder / "brevak.org").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

TEST(Check_Window, SecondInstanceIsRefused) {
    test_support::Lasting_App();
    Folder f;
    const std::string template_before = f.folder.Read("brevak.org");
    valkaro::platform::Instance_Lock first(Lock_Name().toStdString() + "-2");
    ASSERT_TRUE(first.Acquire());
    Calls calls;
    valkaro::platform::Instance_Lock second(Lock_Name().toStdString() + "-2");
    check_forms::frmMain window(f.sources, {1, 2, 3}, Recording(calls));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(window.Load(second));
    EXPECT_EQ(calls.refusals, QStringList{"ABC Check|既に起動されています"});
    EXPECT_EQ(f.folder.Read("brevak.org"), template_before);  // the template is not touched
    EXPECT_TRUE(window.RichTextBox1->toPlainText().isEmpty());
}

// The program takes the lock and makes the report on a thread as it starts; the window then shows what the
// load step on its own thread shows: the same report and name, and a refused start with the same box and
// no file touched.
TEST(Check_Window, LockAndReportTakenAsideLoadAsOnTheWindowsThread) {
    test_support::Lasting_App();
    Folder on_window, aside_folder;
    Calls calls, aside_calls;
    {
        valkaro::platform::Instance_Lock lock(Lock_Name().toStdString() + "-3");
        check_forms::frmMain window(on_window.sources, {1, 2, 3}, Recording(calls));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(window.Load(lock));
        valkaro::platform::Instance_Lock lock_aside(Lock_Name().toStdString() + "-4");
        check_forms::Load_Aside aside(lock_aside, aside_folder.sources);
        check_forms::frmMain aside_window(aside_folder.sources, {1, 2, 3}, Recording(aside_calls));
        aside_window.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(aside_window.Load(aside));
        EXPECT_TRUE(lock_aside.Held());
        EXPECT_EQ(aside_window.RichTextBox1->toPlainText(), window.RichTextBox1->toPlainText());
        EXPECT_TRUE(aside_window.RichTextBox1->toPlainText().contains("［フリータイプ横］を追加しました。"));
        EXPECT_EQ(aside_window.Display_Name(), "ABC");
        EXPECT_EQ(aside_folder.folder.Read("brevak.org"), on_window.folder.Read("brevak.org"));
    }
    EXPECT_TRUE(aside_calls.refusals.isEmpty());

    Folder refused;
    const std::string template_before = refused.folder.Read("brevak.org");
    valkaro::platform::Instance_Lock first(Lock_Name().toStdString() + "-5");
    ASSERT_TRUE(first.Acquire());
    valkaro::platform::Instance_Lock second(Lock_Name().toStdString() + "-5");
    Calls refused_calls;
    {
        check_forms::Load_Aside aside(second, refused.sources);
        check_forms::frmMain window(refused.sources, {1, 2, 3}, Recording(refused_calls));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_FALSE(window.Load(aside));
        EXPECT_TRUE(window.RichTextBox1->toPlainText().isEmpty());
    }
    EXPECT_EQ(refused_calls.refusals, QStringList{"ABC Check|既に起動されています"});
    // Not touched while the window was up, nor once the thread has ended.
    EXPECT_EQ(refused.folder.Read("brevak.org"), template_before);
}

// The program nimboCheck itself, with what is no file at its lock file (a pipe, a device, a folder, a link
// loop): it says why (the reason every file is refused with, naming the lock file; not that it runs
// already), touches no template and ends.
TEST(Check_Window, WhatIsNoFileAtTheLockFileIsToldAndTheProgramEnds) {
    test_support::Lasting_App();
    Folder f;
    const fs::path program = test_support::Install_Program(NIMBO_CHECK, f.folder / "nimboCheck");
    const std::string template_before = f.folder.Read("brevak.org");
    for (const test_support::Lock_File_Plant& plant : test_support::Lock_File_Plants()) {
        SCOPED_TRACE(plant.what);
        const test_support::Planted_Lock_File planted(plant, "nimboCheck", f.folder.Path());
        const test_support::Program_Ended ended = test_support::Run_Program(program);
        ASSERT_TRUE(ended.started);
        EXPECT_TRUE(ended.in_time) << "still running after 20 s";
        const std::string& told = ended.told;
        EXPECT_NE(told.find("ABC Check|ロックファイルを使えないため、起動できません。\n" + planted.reason),
                  std::string::npos)
            << told;
        EXPECT_EQ(told.find("既に起動されています"), std::string::npos) << told;
        EXPECT_EQ(f.folder.Read("brevak.org"), template_before);
    }
}

// No folder of the user's own for the lock (a file stands at the temporary folder's "valkaro-<uid>", and no
// home folder is set): the start is refused with the reason, naming the folder, both on the window's thread
// and with the lock taken aside; it is not taken for a second instance.
TEST(Check_Window, WithoutAFolderOfItsOwnTheRefusalSaysWhy) {
    test_support::Lasting_App();
    Folder f;
    const test_support::No_Private_Folder none;
    for (const bool aside : {false, true}) {
        SCOPED_TRACE(aside);
        Calls calls;
        valkaro::platform::Instance_Lock lock(Lock_Name().toStdString() + "-6");
        check_forms::frmMain window(f.sources, {1, 2, 3}, Recording(calls));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        if (aside) {
            check_forms::Load_Aside load(lock, f.sources);
            EXPECT_FALSE(window.Load(load));
        } else {
            EXPECT_FALSE(window.Load(lock));
        }
        ASSERT_EQ(calls.refusals.size(), 1);
        const QString refusal = calls.refusals[0];
        EXPECT_TRUE(refusal.startsWith(
            "ABC Check|ロックファイルを置く、このユーザー専用のフォルダを用意できないため"))
            << refusal.toStdString();
        EXPECT_TRUE(
            refusal.contains(QString::fromStdString(none.in_temp.string() + " はフォルダではありません。")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("ホームフォルダが設定されていません（HOME）。"))
            << refusal.toStdString();
    }
}

}  // namespace

namespace {

// Every program of the system carries the one version of the build, which nimboCheck reads and the about
// boxes show.
TEST(Check_Window, BuiltProgramCarriesTheProjectVersion) {
    EXPECT_STREQ(common::System_Version_Text, VALKARO_PROJECT_VERSION);
    for (const char* program : {"nimboCheck", "Valkaro", "nimboEdit", "brevak", "setup"})
        EXPECT_EQ(check::File_Version(fs::path(VALKARO_PROGRAM_DIR) / program), VALKARO_PROJECT_VERSION)
            << program;
}

}  // namespace
