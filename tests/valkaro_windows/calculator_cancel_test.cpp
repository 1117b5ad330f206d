// A calculator or correction dialog hands on nothing but by its ＯＫ. Closed by キャンセル or by its close
// box, after 計算 or with a box turned over, it leaves the project and the form that opened it as they stood
// when it opened: saved, the project file is byte for byte what the project saves without it. The travel-cost
// calculator hands the total it computed to the conditions form on ＯＫ, whichever of the two conditions
// forms opened it, and whether that form stays open, is left (終了) or is left and shown again meanwhile. A
// text a number box of a calculator or dialog refuses stops the button that stores or hands on its figures,
// and a calculator reads a figure typed grouped or full-width as the figure it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "common/numbers.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/twips.h"
#include "estimator/domains/gesui/forms/data_gesui_syosai.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_suiro.h"
#include "estimator/domains/sekkei/forms/data_sekkei_douro.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you.h"
#include "estimator/domains/suido/forms/data_suido_kaisaku.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/number_box.h"
#include "support/earlier_project_file.h"
#include "support/typed_dates.h"
#include "support/typed_into_boxes.h"
#include "valkaro_session.h"

namespace calculator_cancel {

namespace fs = std::filesystem;
using valkaro::app::orsen_main;
using valkaro_session::Session;

using valkaro_session::Settle;

QWidget* Named_Window(orsen_main& w, const char* name) {
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->objectName() == name && c->isVisible()) return c;
    return nullptr;
}

QPushButton* Button(QWidget* window, const char* name) {
    return window ? window->findChild<QPushButton*>(name) : nullptr;
}

// Saves the open project over its file, and gives the file's bytes without the note of its result copy.
std::string Saved(Session& s, const char* project) {
    s.answers.files.push_back(QString::fromStdString((s.Data() / project).string()));
    EXPECT_TRUE(s.w->File_save());
    return test_support::Copy_Note_Taken_Out(test_support::Read_Bytes(s.Data() / project));
}

// What the estimator entered in a form before a dialog opened from it: a name, and the entry itself.
struct Form_Entry {
    const char* name;
    std::function<void(valkaro::app::Data_Entry_Form&)> make;
};
const Form_Entry Nothing_Entered{"", nullptr};

// What the project saves once its form `form` was shown (and `entry` made in it): the file every case must
// give again.
const std::string& Saved_Without_Dialog(const char* project, const char* form,
                                        const Form_Entry& entry = Nothing_Entered) {
    static std::map<std::tuple<std::string, std::string, std::string>, std::string> saved;
    auto [it, added] = saved.try_emplace({project, form, entry.name});
    if (added) {
        Session s;
        s.Open_Sample(project);
        s.w->Show_Form(form);
        Settle();
        if (entry.make) entry.make(*s.w->Loaded_Form(form));
        it->second = Saved(s, project);
    }
    return it->second;
}

// A calculator or correction dialog: the sample that uses it, the form that opens it, how it is opened from
// that form shown, its キャンセル and its ＯＫ (none for a window that hands nothing on), and the buttons
// that store or hand on what its number boxes hold.
struct Dialog {
    const char* name;
    const char* project;
    const char* form;
    std::function<QWidget*(orsen_main&)> open;
    const char* cancel;
    const char* ok;
    std::vector<const char*> stores = {};
};

// The travel-cost calculator of a conditions form, opened by its 旅費交通費計算.
std::function<QWidget*(orsen_main&)> Travel_Of(const char* conditions, const char* travel) {
    return [conditions, travel](orsen_main& w) {
        Button(w.Loaded_Form(conditions), "Command2")->click();
        return Named_Window(w, travel);
    };
}

// A retaining-wall correction dialog, opened by the row button named `button` (not the form's own button of
// that name).
std::function<QWidget*(orsen_main&)> Wall_Dialog(const char* button, const char* dialog) {
    return [button, dialog](orsen_main& w) -> QWidget* {
        valkaro::app::Data_Entry_Form* form = w.Loaded_Form("Data_sekkei_pan_you");
        for (QPushButton* b : form->findChildren<QPushButton*>(button)) {
            bool own = false;
            for (int i = 0; i < form->Command1_Count(); ++i) own = own || b == form->Command1(i);
            if (own) continue;
            b->click();
            return Named_Window(w, dialog);
        }
        return nullptr;
    };
}

std::function<QWidget*(orsen_main&)> Waterworks_Dialog(valkaro::norin_sekkei::Waterworks_Kind kind) {
    return [kind](orsen_main& w) -> QWidget* {
        static_cast<valkaro::norin_sekkei::Data_norin_sekkei_suiro*>(w.Loaded_Form("Data_norin_sekkei_suiro"))
            ->Correction_Click(kind, 0);
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->property(valkaro::app::Project_Window_Property).toBool() && c->isVisible()) return c;
        return nullptr;
    };
}

std::vector<Dialog> Calculators_And_Dialogs() {
    using valkaro::norin_sekkei::Waterworks_Kind;
    using valkaro::sekkei::Mon_Row_Kind;
    std::vector<Dialog> dialogs = {
        {"測量の旅費交通費",
         "サンプル測量.ork",
         "Data_soku_jyoken",
         Travel_Of("Data_soku_jyoken", "Data_soku_ryohi"),
         "Command2(1)",
         "Command2(0)",
         {"Command1", "Command2(0)"}},
        {"農林測量の旅費交通費",
         "サンプル農林測量.ork",
         "Data_norin_sokU_jyoken",
         Travel_Of("Data_norin_sokU_jyoken", "Data_soku_ryohi"),
         "Command2(1)",
         "Command2(0)",
         {"Command1", "Command2(0)"}},
        {"地質の旅費交通費",
         "サンプル地質.ork",
         "Data_dositu_jyoken",
         Travel_Of("Data_dositu_jyoken", "Data_dositu_ryohi"),
         "Command2(1)",
         "Command2(0)",
         {"Command1", "Command2(0)"}},
        {"道路設計 補正入力", "サンプル測量.ork", "Data_sekkei_douro",
         [](orsen_main& w) {
             static_cast<valkaro::sekkei::Data_sekkei_douro*>(w.Loaded_Form("Data_sekkei_douro"))
                 ->Command3(0)
                 ->click();
             return Named_Window(w, "Data_sekkei_douro_hosei");
         },
         "Command1(1)", "Command1(0)"},
    };
    for (const auto& [kind, name] : {std::pair{Mon_Row_Kind::Portal_Frame, "Data_sekkei_mon1_hosei"},
                                     std::pair{Mon_Row_Kind::Box_Culvert, "Data_sekkei_mon1_hose1"}}) {
        dialogs.push_back({name, "サンプル測量.ork", "Data_sekkei_pan_mon",
                           [kind, name](orsen_main& w) {
                               static_cast<valkaro::sekkei::Data_sekkei_pan_mon*>(
                                   w.Loaded_Form("Data_sekkei_pan_mon"))
                                   ->Row_Button(kind, 0)
                                   ->click();
                               return Named_Window(w, name);
                           },
                           "Command1(1)", "Command1(0)"});
    }
    // The first button of each family of walls: 予備設計, 逆Ｔ式, 重力式, モタレ式, 補強土, Ｕ型.
    const std::pair<const char*, const char*> walls[] = {
        {"Command1(0)", "Data_sekkei_pan_you_hosei1"}, {"Command2(0)", "Data_sekkei_pan_you_hosei2"},
        {"Command3(0)", "Data_sekkei_pan_you_hosei3"}, {"Command4(0)", "Data_sekkei_pan_you_hosei4"},
        {"Command5(0)", "Data_sekkei_pan_you_hosei5"}, {"Command8(0)", "Data_sekkei_pan_you_hosei6"}};
    for (const auto& [button, dialog] : walls)
        dialogs.push_back({dialog, "サンプル測量.ork", "Data_sekkei_pan_you", Wall_Dialog(button, dialog),
                           "Command1(1)", "Command1(0)"});
    for (int k = 0; k < valkaro::norin_sekkei::Waterworks_Kind_Count; ++k)
        dialogs.push_back({"水路工 補正入力", "サンプル農林測量.ork", "Data_norin_sekkei_suiro",
                           Waterworks_Dialog(static_cast<Waterworks_Kind>(k)), "Command1(1)", "Command1(0)"});
    dialogs.push_back({"下水道 詳細設計 補正",
                       "サンプル下水道.ork",
                       "Data_gesui_syosai",
                       [](orsen_main& w) -> QWidget* {
                           auto* form = static_cast<valkaro::gesui::Data_gesui_syosai*>(
                               w.Loaded_Form("Data_gesui_syosai"));
                           form->Command4_Click(0);
                           return form->Hosei();
                       },
                       "Command1(1)",
                       "Command1(0)",
                       {"Command1(0)"}});
    dialogs.push_back({"水道 開削 補正",
                       "サンプル水道.ork",
                       "Data_suido_kaisaku",
                       [](orsen_main& w) -> QWidget* {
                           auto* form = static_cast<valkaro::suido::Data_suido_kaisaku*>(
                               w.Loaded_Form("Data_suido_kaisaku"));
                           form->Command3_Click(0);
                           return form->Hosei_Dialog();
                       },
                       "Command1(1)",
                       "Command1(0)",
                       {"Command1(0)"}});
    dialogs.push_back({"データ印刷", "サンプル測量.ork", "Data_soku_jyoken",
                       [](orsen_main& w) {
                           w.File_print();
                           return Named_Window(w, "Print_main");
                       },
                       "Command3", nullptr});
    return dialogs;
}

// An entry the estimator has not confirmed: in a calculator a figure typed key by key into its first box
// (full-width, as the input method gives it) and left with Tab, which works its amounts and total out anew,
// then 計算; else the first box of a dialog turned over.
void Unconfirmed_Entry(QWidget* dialog) {
    if (QPushButton* compute = Button(dialog, "Command1"); compute && compute->text() == "計　　算") {
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || !box->isEnabled() || !valkaro::platform::Takes_Numbers(box)) continue;
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            test_support::Type_By_Input_Method(box, "３");
            QTest::keyClick(box, Qt::Key_Tab);
            break;
        }
        compute->click();
        return;
    }
    if (auto* box = dialog->findChild<QCheckBox*>()) box->setChecked(!box->isChecked());
    if (auto* box = dialog->findChild<QLineEdit*>()) box->setText(box->text() + "1");
}

// The dialog opened on its sample from its form shown: `shown`.
void Open_On_Its_Sample(Session& s, const Dialog& dialog, QPointer<QWidget>& shown) {
    s.Open_Sample(dialog.project);
    s.w->Show_Form(dialog.form);
    Settle();
    ASSERT_TRUE(s.w->Loaded_Form(dialog.form));
    shown = dialog.open(*s.w);
    ASSERT_TRUE(shown);
    Settle();
}

// Where the form that opened a dialog went while the dialog stood open, and how the dialog was closed.
enum class Form_Went { Nowhere, Left, Saved };
enum class Dialog_Close { Cancel, Close_Box, Ok };

// The dialog opened on its sample from its form shown, an entry made that is not confirmed, the form left
// (its close box) or stored by a save as `went` says, then the dialog closed: what the project saves after.
// Nothing where the dialog is modal and its form was to go: such a dialog holds its form, and nothing leaves
// or saves that form while it stands.
void Saved_After(const Dialog& dialog, Form_Went went, Dialog_Close close,
                 std::optional<std::string>& saved) {
    Session s;
    QPointer<QWidget> shown;
    ASSERT_NO_FATAL_FAILURE(Open_On_Its_Sample(s, dialog, shown));
    if (went != Form_Went::Nowhere && shown->isModal()) return;
    Unconfirmed_Entry(shown);
    Settle();
    ASSERT_TRUE(shown) << "closed by its entry";
    if (went == Form_Went::Left) {
        valkaro::platform::Close_With_Frame(s.w->Loaded_Form(dialog.form));
        Settle();
        ASSERT_FALSE(s.w->Loaded_Form(dialog.form));
    }
    if (went == Form_Went::Saved) Saved(s, dialog.project);
    ASSERT_TRUE(shown) << "closed with its form";
    if (close == Dialog_Close::Close_Box)
        valkaro::platform::Close_With_Frame(shown);
    else
        Button(shown, close == Dialog_Close::Ok ? dialog.ok : dialog.cancel)->click();
    Settle();
    EXPECT_FALSE(shown && shown->isVisible()) << "still open";
    saved = Saved(s, dialog.project);
}

// Every calculator and correction dialog of the estimator, on the sample that uses it, closed by キャンセル
// or by its close box: the file is byte for byte what the project saves without the dialog. (The soil
// calculator's close box kept the days its load wrote, the retaining walls' dialogs wrote their work row as
// they opened, and the surveying calculator's キャンセル emptied the travel of the conditions and its close
// box kept "$SOKU_RYOHI".)
TEST(CalculatorCancel, NoCalculatorOrCorrectionDialogClosedWithoutOkChangesTheProject) {
    for (const Dialog& dialog : Calculators_And_Dialogs()) {
        for (const bool close_box : {false, true}) {
            SCOPED_TRACE(std::string(dialog.name) + (close_box ? ", close box" : ", キャンセル"));
            std::optional<std::string> saved;
            ASSERT_NO_FATAL_FAILURE(Saved_After(dialog, Form_Went::Nowhere,
                                                close_box ? Dialog_Close::Close_Box : Dialog_Close::Cancel,
                                                saved));
            EXPECT_TRUE(saved == Saved_Without_Dialog(dialog.project, dialog.form))
                << "the project file changed";
        }
    }
}

// The project file without the retaining walls' work row ("$SEKI_YOU2": 15 Integers, then the 65 Doubles of
// the work row): a scratch copy that every wall dialog's ＯＫ writes with what it hands on and that the
// calculation fills again from the row it prices.
std::string Without_Wall_Work_Row(std::string file) {
    const std::size_t tag = file.find("$SEKI_YOU2\r\n");
    if (tag == std::string::npos) return file;
    std::size_t from = tag + std::string("$SEKI_YOU2\r\n").size();
    for (int line = 0; line < 15; ++line) from = file.find("\r\n", from) + 2;
    std::size_t to = from;
    for (int line = 0; line < 65; ++line) to = file.find("\r\n", to) + 2;
    return file.erase(from, to - from);
}

// Every correction dialog opened on its sample and closed by its ＯＫ with nothing typed: it shows what the
// record holds and stores it back, so the file is byte for byte what the project saves without it, the
// walls' work row aside. (The travel-cost calculators' ＯＫ hands on the total they compute, which is their
// work, and the print form stores nothing.)
TEST(CalculatorCancel, ACorrectionDialogsOkWithNothingTypedChangesNothing) {
    for (const Dialog& dialog : Calculators_And_Dialogs()) {
        if (!dialog.ok || std::string(dialog.name).find("旅費交通費") != std::string::npos) continue;
        SCOPED_TRACE(dialog.name);
        std::string after_ok;
        {
            Session s;
            QPointer<QWidget> shown;
            ASSERT_NO_FATAL_FAILURE(Open_On_Its_Sample(s, dialog, shown));
            Button(shown, dialog.ok)->click();
            Settle();
            EXPECT_FALSE(shown && shown->isVisible()) << "still open";
            after_ok = Saved(s, dialog.project);
        }
        EXPECT_TRUE(Without_Wall_Work_Row(after_ok) ==
                    Without_Wall_Work_Row(Saved_Without_Dialog(dialog.project, dialog.form)))
            << "the project file changed";
    }
}

// The same with the form left or the project saved while the dialog stands open: its キャンセル changes
// nothing (its close box takes the same way out, above and in the travel cases below), and its ＯＫ hands on
// what it hands on with the form open.
TEST(CalculatorCancel, WhereverItsFormWentOnlyADialogsOkHandsAnythingOn) {
    constexpr const char* Went_Names[] = {"", "form left", "project saved"};
    for (const Dialog& dialog : Calculators_And_Dialogs()) {
        std::optional<std::string> ok_with_form_open;
        for (const Form_Went went : {Form_Went::Left, Form_Went::Saved}) {
            for (const Dialog_Close close : {Dialog_Close::Cancel, Dialog_Close::Ok}) {
                if (close == Dialog_Close::Ok && !dialog.ok) continue;
                SCOPED_TRACE(std::string(dialog.name) + ", " + Went_Names[static_cast<int>(went)] +
                             (close == Dialog_Close::Ok ? ", ＯＫ" : ", キャンセル"));
                std::optional<std::string> saved;
                ASSERT_NO_FATAL_FAILURE(Saved_After(dialog, went, close, saved));
                if (!saved) continue;  // modal
                if (close != Dialog_Close::Ok) {
                    EXPECT_TRUE(saved == Saved_Without_Dialog(dialog.project, dialog.form))
                        << "the project file changed";
                    continue;
                }
                if (!ok_with_form_open) {
                    ASSERT_NO_FATAL_FAILURE(
                        Saved_After(dialog, Form_Went::Nowhere, close, ok_with_form_open));
                    ASSERT_TRUE(ok_with_form_open != Saved_Without_Dialog(dialog.project, dialog.form))
                        << "ＯＫ hands nothing on";
                }
                EXPECT_TRUE(saved == ok_with_form_open) << "not what ＯＫ hands on with the form open";
            }
        }
    }
}

// Where the conditions form stands while the calculator is open.
enum class Conditions {
    Open,
    Left_Before_Compute,
    Left_After_Compute,
    Shown_Again_After_Compute,
    Saved_After_Compute
};
enum class Close { Ok, Cancel, Cancel_Without_Compute, Close_Box };

// A travel-cost calculator on the sample that uses it: the conditions form that opens it, the names of that
// form's travel amount box and check box, the conditions record's travel (amount and tick), and the travel
// lines ＯＫ stores in the calculator's own record.
struct Travel_Sample {
    const char* project;
    const char* conditions;
    const char* calculator;
    const char* box;
    const char* check;
    std::pair<double, double> (*record)(const valkaro::Global_Block& g);
    double (*stored_lines)(const valkaro::Global_Block& g);
};

const Travel_Sample Surveying{"サンプル測量.ork",
                              "Data_soku_jyoken",
                              "Data_soku_ryohi",
                              "Text1(2)",
                              "Check1(2)",
                              [](const valkaro::Global_Block& g) {
                                  return std::pair{g.JYOKEN.D1[2], g.JYOKEN.D1[1]};
                              },
                              [](const valkaro::Global_Block& g) {
                                  const auto& r = g.SOKU_RYOHI;
                                  return r.D4[1] + r.D4[2] + r.D4[3] + r.D4[4];
                              }};
const Travel_Sample Agricultural{
    "サンプル農林測量.ork", "Data_norin_sokU_jyoken", "Data_soku_ryohi", "Text1(2)", "Check1(2)",
    Surveying.record,       Surveying.stored_lines};
const Travel_Sample Soil{"サンプル地質.ork",
                         "Data_dositu_jyoken",
                         "Data_dositu_ryohi",
                         "Text1(1)",
                         "Check1(0)",
                         [](const valkaro::Global_Block& g) {
                             return std::pair{g.DOSI_JYOKEN_2.D1[2], g.DOSI_JYOKEN_2.D1[1]};
                         },
                         [](const valkaro::Global_Block& g) {
                             const auto& r = g.DOSI_RYOHI;
                             return static_cast<double>(r.F4[1]) + r.F4[2] + r.F4[3] + r.F4[4];
                         }};

// What the estimator did to the conditions' travel before opening the calculator, and whether it is ticked
// then.
struct Travel_Entry {
    const char* name;
    void (*make)(QLineEdit* box, QCheckBox* check);
    bool ticked;
};
const Travel_Entry As_The_Sample_Has_It{"", nullptr, true};

// The travel the conditions form shows: its amount as the form stores it (none for an empty box) and its
// tick.
using Travel = std::pair<std::optional<double>, bool>;

// The calculator opened from the conditions form, the form left open or not: 計算 puts its total into the
// conditions (the form, or its record once the form is left); ＯＫ hands it on, and キャンセル or the close
// box, after 計算 or without it, leave the travel amount and its tick as the form showed them when the
// calculator opened, in the form and in the saved file. A save while the calculator is open stores what the
// form shows, 計算's total too; closed without ＯＫ, the calculator then puts the travel back and the project
// is changed since that save.
void Travel_Handed_On_Only_By_Ok(const Travel_Sample& sample, const Travel_Entry& entry) {
    const Form_Entry form_entry{entry.name, [&sample, &entry](valkaro::app::Data_Entry_Form& form) {
                                    entry.make(form.findChild<QLineEdit*>(sample.box),
                                               form.findChild<QCheckBox*>(sample.check));
                                }};
    const Conditions all_conditions[] = {
        Conditions::Open, Conditions::Left_Before_Compute, Conditions::Left_After_Compute,
        Conditions::Shown_Again_After_Compute, Conditions::Saved_After_Compute};
    const Close closes[] = {Close::Ok, Close::Cancel, Close::Cancel_Without_Compute, Close::Close_Box};
    constexpr const char* Conditions_Names[] = {"open", "left before 計算", "left after 計算",
                                                "shown again after 計算", "the project saved after 計算"};
    constexpr const char* Close_Names[] = {"ＯＫ", "計算, キャンセル", "キャンセル", "計算, close box"};
    for (const Conditions conditions : all_conditions) {
        for (const Close close : closes) {
            SCOPED_TRACE(std::string(sample.project) + ", " + entry.name + ", conditions " +
                         Conditions_Names[static_cast<int>(conditions)] + ", " +
                         Close_Names[static_cast<int>(close)]);
            const std::string& without = Saved_Without_Dialog(sample.project, sample.conditions,
                                                              entry.make ? form_entry : Nothing_Entered);
            Session s;
            s.Open_Sample(sample.project);
            s.w->Show_Form(sample.conditions);
            Settle();
            const auto box = [&]() -> QString {
                auto* form = s.w->Loaded_Form(sample.conditions);
                return form ? form->findChild<QLineEdit*>(sample.box)->text() : "(closed)";
            };
            const auto travel = [&]() -> Travel {
                auto* form = s.w->Loaded_Form(sample.conditions);
                if (!form) return {std::nullopt, false};
                return {common::Typed_Number(box().toStdString()),
                        form->findChild<QCheckBox*>(sample.check)->isChecked()};
            };
            if (entry.make) form_entry.make(*s.w->Loaded_Form(sample.conditions));
            const QString opened_box = box();
            const Travel opened = travel();
            ASSERT_EQ(opened.second, entry.ticked);
            const auto leave = [&] {
                auto* form = s.w->Loaded_Form(sample.conditions);
                ASSERT_TRUE(form);
                form->Command1(2)->click();  // 終　了
                Settle();
                ASSERT_FALSE(s.w->Loaded_Form(sample.conditions));
            };
            QPointer<QWidget> calculator = Travel_Of(sample.conditions, sample.calculator)(*s.w);
            ASSERT_TRUE(calculator);
            Settle();
            if (conditions == Conditions::Left_Before_Compute) {
                ASSERT_NO_FATAL_FAILURE(leave());
            }
            double total = 0;
            if (close != Close::Cancel_Without_Compute) {
                Button(calculator, "Command1")->click();
                for (const char* label : {"Label3(4)", "Label6(4)"})
                    total += common::Val(calculator->findChild<QLabel*>(label)->text().toStdString());
                ASSERT_GT(total, 0);
                ASSERT_NE(Travel(total, true), opened) << "計算 gives the travel the form showed";
                if (conditions == Conditions::Open) {
                    EXPECT_EQ(box(), QString::fromStdString(common::Plain_Number_Text(total)));
                    EXPECT_EQ(travel(), Travel(total, true));
                }
            }
            if (conditions == Conditions::Left_After_Compute ||
                conditions == Conditions::Shown_Again_After_Compute) {
                ASSERT_NO_FATAL_FAILURE(leave());
            }
            if (conditions == Conditions::Saved_After_Compute) {
                Saved(s, sample.project);  // the open form stores and closes as the project is saved
                ASSERT_FALSE(s.w->Loaded_Form(sample.conditions));
            }
            if (conditions == Conditions::Shown_Again_After_Compute) {
                s.w->Show_Form(sample.conditions);
                Settle();
            }
            if (close == Close::Close_Box)
                valkaro::platform::Close_With_Frame(calculator);
            else
                Button(calculator, close == Close::Ok ? "Command2(0)" : "Command2(1)")->click();
            Settle();
            EXPECT_FALSE(calculator) << "still open";
            const bool shown =
                conditions == Conditions::Open || conditions == Conditions::Shown_Again_After_Compute;
            if (close == Close::Ok) {
                if (shown) {
                    EXPECT_EQ(travel(), Travel(total, true));
                }
                s.w->Show_Form(sample.conditions);
                Settle();
                Saved(s, sample.project);
                EXPECT_EQ(sample.record(*s.g), std::pair(total, 1.0));
                EXPECT_EQ(sample.stored_lines(*s.g), total);
                continue;
            }
            if (shown) {
                EXPECT_EQ(travel(), opened);
            }
            // What the form showed, as typed; a form left and shown again without 計算 shows the record.
            if (conditions == Conditions::Open || (conditions == Conditions::Shown_Again_After_Compute &&
                                                   close != Close::Cancel_Without_Compute)) {
                EXPECT_EQ(box(), opened_box);
            }
            s.w->Show_Form(sample.conditions);
            Settle();
            EXPECT_EQ(travel(), opened);
            EXPECT_TRUE(Saved(s, sample.project) == without) << "the project file changed";
        }
    }
}

// Both conditions forms of surveying on their samples, the travel as the sample has it (185,000, ticked).
// (キャンセル used to empty the amount and untick it, and 終了 or a save then stored that.)
TEST(CalculatorCancel, TheTravelCalculatorHandsItsTotalOnOnlyByItsOk) {
    for (const Travel_Sample* sample : {&Surveying, &Agricultural})
        Travel_Handed_On_Only_By_Ok(*sample, As_The_Sample_Has_It);
}

// The soil calculator, the sample's travel (250,000, ticked) as it stands, typed over, or unticked with an
// amount typed before the calculator opened. (It put back what the record held when it opened, whatever the
// form showed, and put nothing back into a form shown again; so the 250,000 the estimator had typed over, or
// the tick taken off, came back and was priced.)
TEST(CalculatorCancel, TheSoilTravelCalculatorPutsBackWhatTheConditionsFormShowed) {
    const Travel_Entry entries[] = {
        As_The_Sample_Has_It,
        {"123,456 typed over it", [](QLineEdit* box, QCheckBox*) { box->setText("123,456"); }, true},
        {"unticked, 123,456 typed",
         [](QLineEdit* box, QCheckBox* check) {
             check->setChecked(false);
             box->setText("123,456");
         },
         false},
    };
    for (const Travel_Entry& entry : entries) Travel_Handed_On_Only_By_Ok(Soil, entry);
}

// A travel box the estimator emptied, ticked, is an amount of 0 to both calculators: what they put back is
// what the form stores of it, not the amount the record held before. (The record's amount came back, ticked,
// and was priced.)
TEST(CalculatorCancel, AnEmptiedTravelBoxStaysEmpty) {
    const Travel_Entry emptied{"emptied", [](QLineEdit* box, QCheckBox*) { box->clear(); }, true};
    for (const Travel_Sample* sample : {&Surveying, &Soil}) Travel_Handed_On_Only_By_Ok(*sample, emptied);
}

// What the estimator typed over 計算's total in the conditions form is his: キャンセル puts back only what
// the calculator handed on, where it still stands.
TEST(CalculatorCancel, AnAmountTypedOverTheComputedTotalStays) {
    for (const Travel_Sample* sample : {&Surveying, &Soil}) {
        SCOPED_TRACE(sample->project);
        Session s;
        s.Open_Sample(sample->project);
        s.w->Show_Form(sample->conditions);
        Settle();
        QPointer<QWidget> calculator = Travel_Of(sample->conditions, sample->calculator)(*s.w);
        ASSERT_TRUE(calculator);
        auto* box = s.w->Loaded_Form(sample->conditions)->findChild<QLineEdit*>(sample->box);
        const QString before = box->text();
        Button(calculator, "Command1")->click();
        ASSERT_NE(box->text(), before);
        box->setText("200,000");
        Button(calculator, "Command2(1)")->click();
        Settle();
        EXPECT_EQ(box->text(), "200,000");
        s.w->Loaded_Form(sample->conditions)->Command1(2)->click();  // 終　了
        Settle();
        EXPECT_EQ(sample->record(*s.g), std::pair(200000.0, 1.0));
    }
}

// What a window shows in its boxes and labels, in their order.
std::vector<QString> Shown_Texts(const QWidget* window) {
    std::vector<QString> texts;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) texts.push_back(box->text());
    for (const QLabel* label : window->findChildren<QLabel*>()) texts.push_back(label->text());
    return texts;
}

// The soil travel calculator opens with neither way of working chosen, its boxes shut: its stay page is
// chosen, as the estimator would. Other dialogs have no such choice.
void Choose_Stay(QWidget* dialog) {
    if (auto* stay = dialog->findChild<QRadioButton*>("Option2(1)")) {
        stay->click();
        Settle();
    }
}

// The dialog opened on its sample from its form shown, the soil calculator on its stay page.
QPointer<QWidget> Opened(Session& s, const Dialog& dialog) {
    s.Open_Sample(dialog.project);
    s.w->Show_Form(dialog.form);
    Settle();
    QPointer<QWidget> shown = dialog.open(*s.w);
    Settle();
    if (shown) Choose_Stay(shown);
    return shown;
}

// The first number box the dialog shows.
QLineEdit* First_Number_Box(QWidget* dialog) {
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        if (valkaro::platform::Takes_Numbers(box) && box->isVisible() && box->isEnabled()) return box;
    return nullptr;
}

// Each button of `dialog` that stores or hands on figures, clicked with the mouse (the focus going from the
// box to the button) and pressed where the focus stays in the box.
std::vector<std::pair<const char*, bool>> Presses_Of(const Dialog& dialog) {
    std::vector<std::pair<const char*, bool>> presses;
    for (const char* button : dialog.stores)
        for (const bool mouse : {true, false}) presses.emplace_back(button, mouse);
    return presses;
}

// Every calculator and correction dialog with boxes that take numbers, each button that stores or hands on
// their figures (計算, ＯＫ) clicked or pressed while a box holds a text it refuses: the button is stopped.
// The dialog stays open on the box, shows what it showed, hands nothing to the form that opened it, and
// closed by キャンセル leaves the project as it saves without the dialog.
TEST(CalculatorCancel, ARefusedTextStopsTheButtonsThatStore) {
    int checked = 0;
    for (const Dialog& dialog : Calculators_And_Dialogs()) {
        for (const auto& [button, mouse] : Presses_Of(dialog)) {
            SCOPED_TRACE(std::string(dialog.name) + ", " + button +
                         (mouse ? " clicked" : " pressed in place"));
            const std::string& without = Saved_Without_Dialog(dialog.project, dialog.form);
            Session s;
            QPointer<QWidget> shown = Opened(s, dialog);
            ASSERT_TRUE(shown);
            shown->activateWindow();
            QLineEdit* box = First_Number_Box(shown);
            ASSERT_TRUE(box);
            const std::vector<QString> before = Shown_Texts(shown);
            const std::vector<QString> form_before = Shown_Texts(s.w->Loaded_Form(dialog.form));
            box->setFocus(Qt::OtherFocusReason);
            test_support::Type_Over(box, "7.77.");
            s.answers.warnings.clear();
            if (mouse)
                QTest::mouseClick(Button(shown, button), Qt::LeftButton);
            else
                Button(shown, button)->click();
            Settle();
            ASSERT_TRUE(shown && shown->isVisible()) << "closed";
            EXPECT_EQ(s.answers.warnings, std::vector<QString>{test_support::Not_A_Number_Message("7.77.")});
            EXPECT_EQ(shown->focusWidget(), box);
            EXPECT_EQ(Shown_Texts(shown), before);
            EXPECT_EQ(Shown_Texts(s.w->Loaded_Form(dialog.form)), form_before);
            Button(shown, dialog.cancel)->click();
            Settle();
            EXPECT_TRUE(Saved(s, dialog.project) == without) << "the project file changed";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 16);
}

// A one-way fare typed into a travel calculator grouped or full-width, as the estimator may type it, is the
// figure it shows: 計算 over three days of the first class gives the totals the plain digits give.
TEST(CalculatorCancel, ACalculatorReadsGroupedAndFullWidthFiguresAsTheyShow) {
    const auto totals = [](const Dialog& dialog, const QString& fare) {
        Session s;
        QPointer<QWidget> shown = Opened(s, dialog);
        EXPECT_TRUE(shown);
        if (!shown) return std::vector<QString>{};
        QLineEdit* days = shown->findChild<QLineEdit*>("Text5(0)");
        QLineEdit* box = shown->findChild<QLineEdit*>("Text2");
        EXPECT_TRUE(days && box);
        if (!days || !box) return std::vector<QString>{};
        test_support::Type_Over(days, "3");
        test_support::Type_Over(box, fare);
        Button(shown, "Command1")->click();
        Settle();
        std::vector<QString> labels;
        for (const QLabel* label : shown->findChildren<QLabel*>()) labels.push_back(label->text());
        Button(shown, dialog.cancel)->click();
        Settle();
        return labels;
    };
    int checked = 0;
    for (const Dialog& dialog : Calculators_And_Dialogs()) {
        if (dialog.stores.size() != 2) continue;  // the travel calculators, with 計算
        SCOPED_TRACE(dialog.name);
        const std::vector<QString> plain = totals(dialog, "2095");
        EXPECT_NE(totals(dialog, "4190"), plain) << "the fare is no part of the total";
        for (const char* typed : {"2,095", "２，０９５", "２０９５"})
            EXPECT_EQ(totals(dialog, QString::fromUtf8(typed)), plain) << typed;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

}  // namespace calculator_cancel
