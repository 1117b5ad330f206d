// Every window of nimboEdit, brevak, nimboCheck and setup, and the print preview of the workbooks nimboEdit
// and brevak build, opened on a 1024×768 screen with the largest shipped statement (the surveying sample in
// the summary type, some two thousand million yen): each control reachable, no text cut (grid cells and
// amount boxes included), no control over another, no toolbar button behind its ». A picture of each is
// kept beside the tests for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "editor/excel/forms/frm_excel.h"
#include "editor/model/estimate_model.h"
#include "editor/ui/dlg_about.h"
#include "editor/ui/dlg_insert.h"
#include "editor/ui/dlg_kper.h"
#include "editor/ui/dlg_pset.h"
#include "editor/ui/dlg_setb.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/output_launcher.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor_windows/editor_session.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "excel_output/forms/frm_excel_output.h"
#include "platform/desktop/desktop.h"
#include "platform/process/instance_lock.h"
#include "platform/workbook_view/print_preview.h"
#include "support/program_folder_calc.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"
#include "support/window_checks.h"
#include "tools/check/forms/check_window.h"
#include "tools/setup/forms/launcher_dialog.h"
#include "tools_check/check_fixture.h"

namespace {

namespace fs = std::filesystem;
using editor_session::Session;

// The shipped samples of the largest amounts: the surveying one with its design tables (its items the most
// varied) and the agricultural surveying one (the largest statement, some 1,100 million yen).
constexpr const char* Largest_Samples[] = {"サンプル測量.ork", "サンプル農林測量.ork"};

// The result file of a shipped sample, calculated in a copy of the built program folder with every text of
// an entry shown, in the summary (0) or the detail (1) type: made once for each.
const std::string& Calculated(const std::string& project, int type) {
    static std::map<std::pair<std::string, int>, std::string> made;
    const std::pair key(project, type);
    if (!made.count(key)) {
        test_support::Temp_Folder temp;
        made[key] = test_support::Read_Bytes(test_support::Calculate_In_Program_Copy(temp.Path(), project, type, true));
        common::Set_Program_Folder({});
    }
    return made[key];
}

// The statement as a file for brevak's command line.
struct Statement_File {
    test_support::Temp_Folder folder;
    fs::path path = folder / "orsen_calc.dat";
    Statement_File(const std::string& project, int type) {
        test_support::Write_Bytes(path, Calculated(project, type));
    }
};

// A short name of a sample for its pictures.
std::string Tag(const std::string& project) {
    return project == Largest_Samples[0] ? "_survey" : "_agri";
}

// One offscreen screen of 1024×768, set before any test makes the application.
const bool Screen_Set = [] {
    return qputenv("QT_QPA_PLATFORM",
                   "offscreen:configfile=" VALKARO_SOURCE_DIR "/tests/support/screen_1024x768.json");
}();

// The application as `program` starts it.
QApplication& App_At_1024x768(valkaro::platform::Program program) {
    EXPECT_TRUE(Screen_Set);
    QApplication& app = test_support::Lasting_App();
    valkaro::platform::Desktop_Setup(app, program);
    EXPECT_EQ(app.primaryScreen()->size(), QSize(1024, 768));
    return app;
}

void Keep_Picture(QWidget* window, const std::string& name) {
    const fs::path folder =
        fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "program_windows_pictures";
    fs::create_directories(folder);
    EXPECT_TRUE(window->grab().save(QString::fromStdString((folder / (name + ".png")).string()))) << name;
}

void Expect_Sound(QWidget* window, const std::string& name) {
    ASSERT_TRUE(window) << name << " did not open";
    QApplication::processEvents();
    Keep_Picture(window, name);
    // The program's icon, set at its start, not Qt's mark.
    EXPECT_FALSE(window->windowIcon().isNull()) << name;
    EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey()) << name;
    const QStringList faults = window_checks::All_Faults(window) + window_checks::Off_Screen(window);
    EXPECT_TRUE(faults.isEmpty()) << name << ":\n  " << faults.join("\n  ").toStdString();
}

editor::ui::frmEditD* Shown_Breakdown_Editor() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<editor::ui::frmEditD*>(top); d && d->isVisible()) return d;
    return nullptr;
}

// The print preview of a built workbook as it opens, checked and pictured under `name`.
void Expect_Sound_Preview(workbook::Workbook& book, const std::vector<std::string>& sheets, QWidget* owner,
                          const std::string& name) {
    workbook_view::Print_Preview preview(book, sheets, owner);
    preview.show();
    QApplication::processEvents();
    EXPECT_GT(preview.Page_Count(), 1) << name;
    Expect_Sound(&preview, name);
    preview.close();
}

TEST(EveryProgramWindow, NimboEditsWindowsOnTheLargestSamples) {
    App_At_1024x768(valkaro::platform::Program::nimboEdit);
    for (const std::string project : Largest_Samples) {
        for (const int type : {0, 1}) {
            const std::string kind = Tag(project) + (type == 0 ? "_summary" : "_detail");
            Session e(Session::Default_Settings(), Calculated(project, type));
            ASSERT_TRUE(e.loaded);
            e.w->move(0, 0);
            Expect_Sound(e.w.get(), "nimboedit_main" + kind);
            // Amounts of nine digits and more.
            EXPECT_GE(e.s->model.Grand_Total, 800'000'000) << project;

            editor::Estimate_Model& m = e.s->model;
            for (int t = 1; t < static_cast<int>(m.Estimate_Tables.size()); ++t) {
                m.Current_Table = t;
                auto* u = new editor::ui::frmEditU(*e.w);
                u->show();
                Expect_Sound(u, "nimboedit_rows_" + std::to_string(t) + kind);
                if (t == 1 && type == 0) {
                    editor::ui::dlgInsertU insert(*e.w, *u);
                    insert.show();
                    Expect_Sound(&insert, "nimboedit_insert_rows");
                    insert.CancelButton_Click();
                }
                // The breakdown editor of each item of the table that has one (each editor reads the model
                // anew).
                std::vector<std::pair<int, int>> items;
                const editor::Estimate_Table& table = m.Estimate_Tables[static_cast<std::size_t>(t)];
                for (int r = 1; r <= table.Row_Count; ++r)
                    for (const auto& [i, item] : table.Rows[static_cast<std::size_t>(r)].Items)
                        if (!item.Breakdown_Rows.empty()) items.emplace_back(r, i);
                for (const auto& [r, i] : items) {
                    m.Current_Table = t;
                    m.Current_Row = r;
                    m.Current_Item = i;
                    (new editor::ui::frmEditD(*e.w, u))->show();
                    QApplication::processEvents();
                    editor::ui::frmEditD* d = Shown_Breakdown_Editor();
                    const std::string place =
                        std::to_string(t) + "_" + std::to_string(r) + "_" + std::to_string(i);
                    Expect_Sound(d, "nimboedit_breakdown_" + place + kind);
                    if (!d) continue;
                    if (std::pair(r, i) == items.front()) {
                        editor::ui::dlgInsertD insert(*e.w, *d);
                        insert.show();
                        Expect_Sound(&insert, "nimboedit_insert_breakdown" + kind);
                        insert.CancelButton_Click();
                        editor::ui::dlgSetB classes(*e.w, *d);
                        classes.show();
                        Expect_Sound(&classes, "nimboedit_classes" + kind);
                        classes.hide();
                    }
                    d->OK_Click();
                    QApplication::processEvents();
                }
                u->OK_Click();
                QApplication::processEvents();
            }
            if (type == 1 || project != Largest_Samples[0]) continue;

            editor::ui::dlgKPer percentage(e.answers, e.w.get());
            percentage.show();
            Expect_Sound(&percentage, "nimboedit_percentage");
            percentage.reject();
            editor::ui::dlgPSet settings(*e.s, e.answers, e.w.get());
            settings.show();
            for (int tab = 0; tab < settings.SSTab1->count(); ++tab) {
                settings.SSTab1->setCurrentIndex(tab);
                Expect_Sound(&settings, "nimboedit_output_settings_" + std::to_string(tab));
            }
            settings.reject();
            editor::ui::dlgAbout about("ABC", {1, 2, 3}, e.w.get());
            about.show();
            Expect_Sound(&about, "nimboedit_about");
            about.reject();
        }
    }
}

// The agricultural surveying sample (some 1,100 million yen) with an adjustment of ¥-99,999,999,999, which
// the net total takes off and so grows by: the adjustment box, the net total, its tax and the total then
// hold two digits more than the boxes were laid out for, and each shows its amount whole.
// The standard dialogs of nimboEdit (its questions, its line of text, its messages, its open and save
// dialogs) open inside the screen, over its main window as it opens.
TEST(EveryProgramWindow, NimboEditsStandardDialogsOpenInsideTheScreen) {
    App_At_1024x768(valkaro::platform::Program::nimboEdit);
    window_checks::On_Screen_Watch watch;
    Session e(Session::Default_Settings(), Calculated(Largest_Samples[0], 0));
    ASSERT_TRUE(e.loaded);
    QApplication::processEvents();
    // Each modal one is closed once the watch has looked at it.
    const auto close_modal_soon = [] {
        QTimer::singleShot(50, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    };
    editor::ui::Editor_Dialogs& dialogs = editor::ui::Standard_Editor_Dialogs();
    QWidget* parent = e.w.get();
    const std::vector<std::function<void()>> shown = {
        [&] {
            dialogs.Ok_Cancel(parent, "データを上書きします。", "nimboEdit", common::Default_Answer::Decline);
        },
        [&] {
            dialogs.Choose(parent, "変更を保存しますか？", "nimboEdit", {"保存", "破棄", "キャンセル"});
        },
        [&] { dialogs.Input_Text(parent, "代価名", "nimboEdit", "代価"); },
        [&] { dialogs.Warning(parent, "保存できませんでした。", "nimboEdit"); },
        [&] { dialogs.Open_File(parent, QString::fromStdString(e.folder.string()), {"Editデータ (*.dat)"}); },
        [&] {
            dialogs.Save_File(parent, QString::fromStdString((e.folder / "a.xlsx").string()), {"(*.xlsx)"});
        },
    };
    for (const auto& show : shown) {
        close_modal_soon();
        show();
    }
    QApplication::processEvents();
    EXPECT_GE(watch.Seen().size(), 7) << watch.Seen().join("\n").toStdString();
    EXPECT_TRUE(watch.Faults().isEmpty()) << watch.Faults().join("\n").toStdString();
}

TEST(EveryProgramWindow, NimboEditsMainWindowShowsAmountsOfTwelveDigitsWhole) {
    App_At_1024x768(valkaro::platform::Program::nimboEdit);
    Session e(Session::Default_Settings(), Calculated(Largest_Samples[1], 0));
    ASSERT_TRUE(e.loaded);
    e.w->move(0, 0);
    e.w->txtMkin->setText("-99999999999");
    e.w->txtMkin->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e.w->txtMkin, &enter);
    EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, -99'999'999'999);
    EXPECT_EQ(e.w->txtMkin->text(), "¥-99,999,999,999");
    Expect_Sound(e.w.get(), "nimboedit_main_twelve_digits_adjusted");
    // Back to an amount the box was laid out for, it shows it in the box's own font again.
    e.w->txtMkin->setText("0");
    QApplication::sendEvent(e.w->txtMkin, &enter);
    EXPECT_EQ(e.w->txtMkin->text(), "¥0");
    EXPECT_EQ(e.w->txtMkin->font().pixelSize(), e.w->txtGName->font().pixelSize() - 1);
}

TEST(EveryProgramWindow, NimboEditsWorkbookWindowAndPreviewOnTheLargestSamples) {
    App_At_1024x768(valkaro::platform::Program::nimboEdit);
    for (const std::string project : Largest_Samples) {
        // 内訳書 on a sheet of its own refuses statements of more than a hundred rows, as these are.
        for (const char* separate : {"N"}) {
            editor::Output_Settings settings = Session::Default_Settings();
            settings.Opt_Separate_Sheet = separate;
            Session e(settings, Calculated(project, 1));
            ASSERT_TRUE(e.loaded);
            fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", e.folder / "brevak.org");
            const std::string name = Tag(project) + "_" + separate;
            bool previewed = false;
            e.w->Run_Menu("mnuFilePrint");
            std::vector<std::string> messages;
            editor::ui::Output_Launch(*e.w, [&](editor_excel::frmEXCEL& form) {
                form.Set_Message_Box([&](const std::string&, const std::string& text,
                                         editor_excel::Message_Icon) { messages.push_back(text); });
                form.Set_Name_Dialog([] { return std::string(); });
                form.Set_Preview([&](workbook::Workbook& book, const std::vector<std::string>& sheets) {
                    previewed = true;
                    Expect_Sound(&form, "nimboedit_workbook_window" + name);
                    Expect_Sound_Preview(book, sheets, e.w.get(), "nimboedit_preview" + name);
                });
            });
            EXPECT_TRUE(previewed) << name;
            EXPECT_TRUE(messages.empty()) << name << ": " << messages.front();
        }
    }
}

TEST(EveryProgramWindow, BrevaksWindowAndPreviewOnTheLargestSamples) {
    App_At_1024x768(valkaro::platform::Program::brevak);
    for (const std::string project : Largest_Samples) {
        for (const char* layout : {"1", "2", "3"}) {
            // The new layout reads the detail type's breakdowns; the older ones the summary.
            const Statement_File statement(project, layout[0] == '3' ? 1 : 0);
            const std::string name = Tag(project) + "_" + layout;
            test_support::Temp_Folder folder;
            fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.Path() / "brevak.org");
            brevak::frmEXCEL form(statement.path.string() + " " + layout, folder.Path());
            form.Set_Instance_Test([] { return true; });
            std::vector<std::string> messages;
            form.Set_Message_Box([&](const std::string& title, const std::string& text,
                                     editor_excel::Message_Icon) { messages.push_back(title + "|" + text); });
            form.Set_Name_Dialog([] { return std::string(); });
            bool previewed = false;
            form.Set_Preview([&](workbook::Workbook& book, const std::vector<std::string>& sheets) {
                previewed = true;
                Expect_Sound_Preview(book, sheets, &form, "brevak_preview" + name);
            });
            ASSERT_TRUE(form.Form_Load()) << (messages.empty() ? "" : messages[0]);
            EXPECT_TRUE(previewed) << name;
            form.show();
            Expect_Sound(&form, "brevak_window" + name);
        }
    }
}

TEST(EveryProgramWindow, NimboChecksWindowsAndSetupsDialog) {
    App_At_1024x768(valkaro::platform::Program::nimboCheck);
    test_support::Temp_Folder folder;
    folder.Write("Valkaro", check_test::Stamped_Program("1.2.3.4"));
    folder.Write("nimboEdit", check_test::Stamped_Program("1.2.3.4"));
    fs::create_directories(folder / "data");
    common::Write_Cp932_File(folder / "data" / "orsensettei.ini", "1\r\n\"ABC\"\r\n");
    check_test::Write_Template(folder / "brevak.org", check_test::Old_Sheets, false);
    folder.Write("os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    folder.Write("status", "");
    check_forms::Check_Services services;
    services.refusal = [](QWidget*, const QString&, const QString&) {};
    services.warning = [](QWidget*, const QString&, const QString&) {};
    services.open_url = [](const QUrl&) { return true; };
    valkaro::platform::Instance_Lock lock(
        QStringLiteral("nimboCheck-windows-%1").arg(QCoreApplication::applicationPid()).toStdString());
    auto* check = new check_forms::frmMain(
        {folder.Path(), folder / "os-release", folder / "status", "6.1.0-test"}, {1, 2, 3}, services);
    ASSERT_TRUE(check->Load(lock));
    Expect_Sound(check, "nimbocheck_main");
    // The about box deletes itself when it closes.
    auto* check_about = new check_forms::dlgAbout("ABC", {1, 2, 3});
    check_about->show();
    Expect_Sound(check_about, "nimbocheck_about");
    check_about->close();
    delete check;

    App_At_1024x768(valkaro::platform::Program::setup);
    setup_forms::Launcher_Services launcher;
    launcher.run = [](const fs::path&) { return 0; };
    launcher.open_url = [](const QUrl&) { return true; };
    launcher.warning = [](QWidget*, const QString&, const QString&) {};
    launcher.search_folders = {folder.Path()};
    launcher.self = folder / "setup";
    launcher.temp_root = folder.Path();
    launcher.support_page = folder / "README.md";
    setup_forms::Launcher_Dialog dialog(launcher);
    dialog.show();
    Expect_Sound(&dialog, "setup_launcher");
    setup_forms::Launcher_About setup_about(launcher, &dialog);
    setup_about.show();
    Expect_Sound(&setup_about, "setup_about");
    setup_about.close();
    dialog.hide();
}

}  // namespace
