// A project's windows go with it. The travel-cost forms, the correction dialogs and the input-data print form
// read or write the open project beside the data-entry forms; when the project is let go (開く from the menu
// or the toolbar, 新規作成, 閉じる) they close as well, storing nothing they hold that was not confirmed, so
// that their buttons cannot put one project's figures into the next. An open that is cancelled or refused
// leaves them as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/app/twips.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_suiro.h"
#include "estimator/domains/sekkei/forms/data_sekkei_douro.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"
#include "estimator/project/project_file.h"
#include "support/earlier_project_file.h"
#include "support/temp_folder.h"
#include "support/typed_into_boxes.h"
#include "valkaro_session.h"

namespace {

namespace fs = std::filesystem;
using valkaro::app::Dialogs;
using valkaro::app::orsen_main;
using valkaro_session::Session;

constexpr const char* Magnetic = "サンプル磁気探査.ork";

using valkaro_session::Settle;

// ﾌｧｲﾙ→開く on a project of the data folder, then ＯＫ in its header form.
void Open_Project(Session& s, const char* name) {
    s.answers.files.push_back(QString::fromStdString((s.Data() / name).string()));
    s.w->File_open();
    ASSERT_TRUE(s.w->New_Form()) << name;
    s.w->New_Form()->Command1(0)->click();
    Settle();
}

// A window of the project: how it is shown from its form, and its buttons that would store what it shows
// (pressed in order, when they are still there).
struct Project_Window {
    const char* name;
    const char* project;
    std::function<QWidget*(orsen_main&)> show;
    std::vector<const char*> store_buttons;
};

QWidget* Named_Window(orsen_main& w, const char* name) {
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->objectName() == name && c->property(valkaro::app::Project_Window_Property).toBool()) return c;
    return nullptr;
}

// Turns a correction dialog's first box over: an entry the estimator has not confirmed yet.
QWidget* Ticked(QWidget* dialog) {
    if (dialog)
        if (QCheckBox* box = dialog->findChild<QCheckBox*>()) box->setChecked(!box->isChecked());
    return dialog;
}

// The one window of the project open beside the forms, its first box turned over.
QWidget* Ticked_Project_Window(orsen_main& w) {
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->property(valkaro::app::Project_Window_Property).toBool()) return Ticked(c);
    return nullptr;
}

// A travel-cost form, shown by its conditions form's 旅費交通費計算.
std::function<QWidget*(orsen_main&)> Travel_From(const char* conditions, const char* travel) {
    return [conditions, travel](orsen_main& w) {
        w.Show_Form(conditions);
        w.Loaded_Form(conditions)->findChild<QPushButton*>("Command2")->click();
        return Named_Window(w, travel);
    };
}

const std::vector<Project_Window>& Windows() {
    static const std::vector<Project_Window> windows = {
        {"地質業務　旅費交通費",
         "サンプル地質.ork",
         Travel_From("Data_dositu_jyoken", "Data_dositu_ryohi"),
         {"Command1", "Command2(0)"}},
        {"測量業務の旅費交通費",
         "サンプル測量.ork",
         Travel_From("Data_soku_jyoken", "Data_soku_ryohi"),
         {"Command1", "Command2(0)"}},
        {"農林測量の旅費交通費",
         "サンプル農林測量.ork",
         Travel_From("Data_norin_sokU_jyoken", "Data_soku_ryohi"),
         {"Command1", "Command2(0)"}},
        {"道路設計業務 補正入力",
         "サンプル測量.ork",
         [](orsen_main& w) {
             w.Show_Form("Data_sekkei_douro");
             static_cast<valkaro::sekkei::Data_sekkei_douro*>(w.Loaded_Form("Data_sekkei_douro"))
                 ->Command3(0)
                 ->click();
             return Ticked(w.findChild<QWidget*>("Data_sekkei_douro_hosei"));
         },
         {"Command1(0)"}},
        {"門型ラーメン 補正入力",
         "サンプル測量.ork",
         [](orsen_main& w) {
             w.Show_Form("Data_sekkei_pan_mon");
             static_cast<valkaro::sekkei::Data_sekkei_pan_mon*>(w.Loaded_Form("Data_sekkei_pan_mon"))
                 ->Row_Button(valkaro::sekkei::Mon_Row_Kind::Portal_Frame, 0)
                 ->click();
             return Ticked(w.findChild<QWidget*>("Data_sekkei_mon1_hosei"));
         },
         {"Command1(0)"}},
        {"擁壁 補正入力",
         "サンプル測量.ork",
         [](orsen_main& w) {
             w.Show_Form("Data_sekkei_pan_you");
             for (QPushButton* b : w.Loaded_Form("Data_sekkei_pan_you")->findChildren<QPushButton*>())
                 if (b->text() == "補正入力") {
                     b->click();
                     break;
                 }
             return Ticked_Project_Window(w);
         },
         {"Command1(0)"}},
        {"水路工 補正入力",
         "サンプル農林測量.ork",
         [](orsen_main& w) {
             w.Show_Form("Data_norin_sekkei_suiro");
             auto* form = static_cast<valkaro::norin_sekkei::Data_norin_sekkei_suiro*>(
                 w.Loaded_Form("Data_norin_sekkei_suiro"));
             form->Correction_Click(valkaro::norin_sekkei::Waterworks_Kind::Open_Channel, 0);
             return Ticked_Project_Window(w);
         },
         {"Command1(0)"}},
        {"データ印刷",
         "サンプル測量.ork",
         [](orsen_main& w) {
             w.File_print();
             return Named_Window(w, "Print_main");
         },
         {}},
    };
    return windows;
}

void Press(QWidget* window, const std::vector<const char*>& buttons) {
    for (const char* name : buttons) {
        QPointer<QWidget> alive = window;
        if (!alive) return;
        if (auto* b = window->findChild<QPushButton*>(name)) b->click();
        Settle();
    }
}

// The ways of letting the project go, each leaving the magnetic sample or a new or closed project open.
struct Let_Go {
    const char* name;
    std::function<void(Session&)> run;
    bool opens_magnetic;
};

const Let_Go Let_Gos[] = {
    {"ファイル→開く",
     [](Session& s) {
         s.answers.files.push_back(QString::fromStdString((s.Data() / Magnetic).string()));
         s.w->File_open();
     },
     true},
    {"ツールバーの開く",
     [](Session& s) {
         s.answers.files.push_back(QString::fromStdString((s.Data() / Magnetic).string()));
         s.w->Toolbar_Open();
     },
     true},
    {"新規作成", [](Session& s) { s.w->File_new(); }, false},
    {"閉じる", [](Session& s) { s.w->File_close(); }, false},
};

}  // namespace

// Each window of a project, left open while the project is let go: it is gone once the next project is in,
// and nothing it showed lands there. Saved, the magnetic sample's file is as it was. (The windows used to
// stay: their ＯＫ and 計算 wrote the soil sample's travel days, the surveying sample's travel cost or a
// dialog's ticks into the magnetic project, and the surveying form's キャンセル cleared its travel cost.)
// A travel-cost form is let go also after its 計算, which handed its total to the conditions form: what it
// puts back as it closes goes into the project it belongs to, never into the next.
TEST(ProjectWindows, AProjectsWindowsGoWithItAndNothingTheyShowedLandsInTheNext) {
    for (const Project_Window& window : Windows()) {
        const bool computes = std::find_if(window.store_buttons.begin(), window.store_buttons.end(),
                                           [](const char* b) { return std::string_view(b) == "Command1"; }) !=
                              window.store_buttons.end();
        for (const bool computed : {false, true}) {
            if (computed && !computes) continue;
            for (const Let_Go& go : Let_Gos) {
                SCOPED_TRACE(std::string(window.name) + (computed ? "（計算のあと）" : "") + ", " + go.name);
                Session s;
                const std::string magnetic_before = test_support::Read_Bytes(s.Data() / Magnetic);
                ASSERT_NO_FATAL_FAILURE(Open_Project(s, window.project));
                QPointer<QWidget> shown = window.show(*s.w);
                ASSERT_TRUE(shown);
                Settle();
                ASSERT_TRUE(shown->isVisible());
                if (computed) Press(shown, {"Command1"});

                s.answers.save_choices.push_back(Dialogs::Save_Choice::Discard);
                go.run(s);
                Settle();
                const std::string text_after = valkaro::Project_Text(*s.g);
                EXPECT_FALSE(shown) << "left open";
                for (QMdiSubWindow* frame : s.w->Mdi()->subWindowList()) {
                    EXPECT_TRUE(frame->widget()) << "an empty frame is left";
                }
                Press(shown, window.store_buttons);
                if (shown) Press(shown, {"Command2(1)"});  // the surveying form's キャンセル
                EXPECT_TRUE(valkaro::Project_Text(*s.g) == text_after)
                    << "the window wrote into the next project";
                if (!go.opens_magnetic) continue;
                EXPECT_EQ(s.g->Project_Path, (s.Data() / Magnetic).string());
                s.answers.files.push_back(QString::fromStdString((s.Data() / Magnetic).string()));
                ASSERT_TRUE(s.w->File_save());
                // Saved, it notes the result copy it has (none).
                EXPECT_TRUE(test_support::Copy_Note_Taken_Out(
                                test_support::Read_Bytes(s.Data() / Magnetic)) == magnetic_before)
                    << "the magnetic sample saved with another project's figures";
            }
        }
    }
}

// An open cancelled in its file dialog, kept by キャンセル in the question whether to save, or refused (a
// file that is not a project, from the menu or the toolbar, after 変更を破棄) lets nothing go: the project's
// windows and its data-entry form stay, with what they show. (A refused open used to close the travel-cost
// form and the conditions form, with what they held, and leave the project open without them.)
TEST(ProjectWindows, AnOpenCancelledKeptOrRefusedLeavesThemAsTheyWere) {
    // Chosen in the open dialog: a file that is no project.
    const auto not_a_project = [](Session& s) {
        const fs::path file = s.Data() / "メモ.ork";
        test_support::Write_Bytes(file, "打合せメモ\r\n");
        s.answers.save_choices.push_back(Dialogs::Save_Choice::Discard);
        s.answers.files.push_back(QString::fromStdString(file.string()));
    };
    const Project_Window& travel = Windows().front();
    struct Case {
        const char* name;
        std::function<void(Session&)> run;
        bool refused = false;  // told why
    };
    const Case cases[] = {
        {"ファイルを選ばずに閉じた", [](Session& s) { s.w->File_open(); }},
        {"ツールバーの開く、ファイルを選ばずに閉じた", [](Session& s) { s.w->Toolbar_Open(); }},
        {"保存の問いにキャンセル",
         [](Session& s) {
             s.answers.save_choices.push_back(Dialogs::Save_Choice::Cancel);
             s.answers.files.push_back(QString::fromStdString((s.Data() / Magnetic).string()));
             s.w->File_open();
         }},
        {"新規作成、保存の問いにキャンセル",
         [](Session& s) {
             s.answers.save_choices.push_back(Dialogs::Save_Choice::Cancel);
             s.w->File_new();
         }},
        {"業務データでないファイルを開いた",
         [&](Session& s) {
             not_a_project(s);
             s.w->File_open();
         },
         true},
        {"ツールバーの開くで業務データでないファイルを開いた",
         [&](Session& s) {
             not_a_project(s);
             s.w->Toolbar_Open();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_NO_FATAL_FAILURE(Open_Project(s, travel.project));
        QPointer<QWidget> shown = travel.show(*s.w);
        ASSERT_TRUE(shown);
        auto* days = shown->findChild<QLineEdit*>("Text5(0)");
        ASSERT_TRUE(days);
        days->setText("7");  // typed, not confirmed: an unsaved change only of the window
        // A change typed into the project's conditions form, so that letting it go asks.
        auto* title = s.w->Loaded_Form("Data_dositu_jyoken")->findChild<QLineEdit*>("Text1(0)");
        ASSERT_TRUE(title);
        title->setText(title->text() + "（変更）");
        const QString typed_title = title->text();
        c.run(s);
        Settle();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(days->text(), "7");
        EXPECT_NE(s.g->Project_Path.find("サンプル地質"), std::string::npos);
        auto* conditions = s.w->Loaded_Form("Data_dositu_jyoken");
        ASSERT_TRUE(conditions) << "the conditions form was closed";
        EXPECT_EQ(conditions->findChild<QLineEdit*>("Text1(0)")->text(), typed_title);
        EXPECT_EQ(s.answers.warnings.size(), c.refused ? 1u : 0u);
    }
}

// The main window's 戻る, 次へ and 終了 step from the open data-entry form as the form's own buttons do, and
// are the only ones of the forms that have none (water supply, magnetic exploration, compensation, site
// work): a text a number box of the form refuses stops them. The form stays open on the box, its record
// takes nothing and no other form opens; a figure typed full-width goes on as the figure it shows.
TEST(ProjectWindows, TheToolbarsStepsStopAtARefusedFigure) {
    struct Case {
        const char* project;
        const char* form;
        const char* box;
    };
    const Case cases[] = {
        {"サンプル水道.ork", "Data_suido_haisui", "Text1(0)"},
        {"サンプル磁気探査.ork", "Data_jiki_main", "Text1(6)"},
        {"サンプル補償調査.ork", "Data_hosyou_tate", "Text1(0)"},
        {"サンプル現場技術.ork", "Data_sekou_input", "Text1(0)"},
        {"サンプル測量.ork", "Data_soku_jyoken", "Text1(2)"},
    };
    for (const Case& c : cases) {
        for (const char* step : {"戻る", "次へ", "終了"}) {
            SCOPED_TRACE(std::string(c.form) + " " + step);
            Session s;
            s.Open_Sample(c.project);
            s.w->Show_Form(c.form);
            QApplication::processEvents();
            QPointer<valkaro::app::Data_Entry_Form> form = s.w->Loaded_Form(c.form);
            ASSERT_TRUE(form);
            QLineEdit* box = form->findChild<QLineEdit*>(c.box);
            ASSERT_TRUE(box);
            const std::string code = s.g->Current_Form_Code;
            const std::string record = valkaro::Project_Text(*s.g);
            const QString kept = box->text();
            box->setFocus(Qt::OtherFocusReason);
            test_support::Type_Over(box, "7.77.");
            s.answers.warnings.clear();
            s.w->Run_Toolbar(step);
            QApplication::processEvents();
            EXPECT_EQ(s.answers.warnings, std::vector<QString>{test_support::Not_A_Number_Message("7.77.")});
            ASSERT_TRUE(form && !form->Is_Unloaded()) << "the form was closed";
            EXPECT_EQ(s.g->Current_Form_Code, code);
            EXPECT_EQ(box->text(), kept);
            // The box holds its window's focus (whether the window is the active one is the desktop's).
            EXPECT_EQ(box->window()->focusWidget(), box);
            EXPECT_TRUE(valkaro::Project_Text(*s.g) == record) << "the record took the text";

            test_support::Type_Over(box, "１，２３４");
            s.answers.warnings.clear();
            s.w->Run_Toolbar(step);
            QApplication::processEvents();
            EXPECT_TRUE(s.answers.warnings.empty());
            if (form && !form->Is_Unloaded())  // 戻る on the first form of the sequence leaves it open
                EXPECT_EQ(box->text(), "1,234");
            else
                EXPECT_TRUE(valkaro::Project_Text(*s.g) != record) << "the figure was not stored";
        }
    }
}
