// A figure a window works out from its boxes follows what they hold, whichever way the estimator leaves the
// box he typed into: the site work's gasoline litres follow the average speed typed over it and left with
// Tab, with Enter, or not left at all before 上書保存, and the project saved and calculated carries and
// prints the litres the speed gives. A box the window fills with its own working takes no typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/numbers.h"
#include "common/regular_file.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/domains/dositu/forms/data_dositu_ryohi.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/number_box.h"
#include "platform/desktop/worked_figure.h"
#include "support/shipped_sample.h"
#include "support/typed_dates.h"
#include "valkaro_session.h"

using namespace valkaro_session;

namespace {

constexpr const char* Site_Work = "サンプル現場技術.ork";

// The whole text of the box replaced key by key (Ctrl+A, then each character), the focus staying in it.
void Type_Over_By_Keys(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    test_support::Type_Keys(box, text);
}

QLineEdit* Box(QWidget* form, const char* name) {
    return form ? form->findChild<QLineEdit*>(name) : nullptr;
}

// The site-work sample opened and its input form shown from the menu, as the estimator opens them.
valkaro::app::Data_Entry_Form* Open_Site_Work_Input(Session& s) {
    s.Open_Sample(Site_Work);
    s.w->Run_Menu_Item("Data_gen_input");
    Settle();
    return s.w->Loaded_Form("Data_sekou_input");
}

// How the estimator leaves the speed box once he typed 60 into it.
enum class Left_By { Tab, Enter, Not_Left };

struct Speed_Case {
    const char* name;
    Left_By left;
};

const Speed_Case Speed_Cases[] = {
    {"Tab", Left_By::Tab}, {"Enter", Left_By::Enter}, {"not left", Left_By::Not_Left}};

// The sample's light van runs 24 km a day at 30 km/h on 2.89 L/h: 2.3 L a day. Typed over as 60 km/h, the
// litres box shows 1.2 at once (unless the box is not left, when 上書保存 takes it), the save keeps 60 and
// 1.2, and the calculation prints the formula of 1.2 L and prices it.
TEST(WorkedFigures, TheGasolineLitresFollowTheSpeedTypedOverThemIntoTheSavedProjectAndTheStatement) {
    for (const Speed_Case& c : Speed_Cases) {
        SCOPED_TRACE(c.name);
        Session s;
        valkaro::app::Data_Entry_Form* form = Open_Site_Work_Input(s);
        ASSERT_TRUE(form);
        QLineEdit* speed = Box(form, "Text2(3)");
        QLineEdit* litres = Box(form, "Text3(0)");
        ASSERT_TRUE(speed && litres);
        EXPECT_EQ(litres->text().toStdString(), "2.3");
        Type_Over_By_Keys(speed, "60");
        EXPECT_EQ(litres->text().toStdString(), "2.3");  // nothing is read while the estimator types
        if (c.left == Left_By::Tab) {
            QTest::keyClick(speed, Qt::Key_Tab);
        } else if (c.left == Left_By::Enter) {
            QTest::keyClick(speed, Qt::Key_Return);
        }
        Settle();
        if (c.left != Left_By::Not_Left) {
            EXPECT_EQ(litres->text().toStdString(), "1.2");
        }
        if (c.left == Left_By::Tab) {
            // The main window as the estimator sees it, kept beside the tests for a person to look at.
            const fs::path pictures = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "windows";
            fs::create_directories(pictures);
            s.w->grab().save(QString::fromStdString((pictures / "worked_figures_site_work.png").string()));
        }

        const std::filesystem::path project = s.Data() / Site_Work;
        s.answers.files.push_back(QString::fromStdString(project.string()));
        ASSERT_TRUE(s.w->File_save());
        EXPECT_EQ(s.g->GENBA.D1[12], 60);
        EXPECT_EQ(s.g->GENBA.D1[14], 1.2);
        const common::Read_Result saved = common::Read_Cp932_File(project);
        ASSERT_TRUE(saved.ok);
        EXPECT_EQ(saved.text.find(" 30 \r\n 2.89 \r\n 2.3 \r\n"), std::string::npos);
        EXPECT_NE(saved.text.find(" 60 \r\n 2.89 \r\n 1.2 \r\n"), std::string::npos);

        s.answers.ok_cancel.push_back(true);  // the question before the calculation
        s.w->Run_Menu_Item("Main_calc");
        Settle();
        const common::Read_Result result = common::Read_Cp932_File(s.Data() / "orsen_calc.dat");
        ASSERT_TRUE(result.ok);
        // 1.2 L at 117 yen, and the van's day price 3,870 (3,999 with the 2.3 L of 30 km/h).
        EXPECT_NE(result.text.find("材料費,ガソリン  レギュラー, 1.2 ,㍑, 117 , 140 ,"), std::string::npos);
        EXPECT_NE(result.text.find(
                      "ガソリン数量 ＝ 24.0 / 60.0 × 2.9 ＝ 1.2\r\n 0 \r\n 1 \r\n\r\n 0 \r\n 3870 \r\n"),
                  std::string::npos);
        EXPECT_EQ(result.text.find("ガソリン数量 ＝ 24.0 / 30.0"), std::string::npos);
    }
}

// The distance the formula row repeats is the form's own display: keys typed into it change nothing, and it
// shows the distance as the distance box is left.
TEST(WorkedFigures, TheDistanceTheFormulaRowRepeatsTakesNoTyping) {
    Session s;
    valkaro::app::Data_Entry_Form* form = Open_Site_Work_Input(s);
    ASSERT_TRUE(form);
    QLineEdit* repeated = Box(form, "Text2(5)");
    QLineEdit* distance = Box(form, "Text1(4)");
    QLineEdit* litres = Box(form, "Text3(0)");
    ASSERT_TRUE(repeated && distance && litres);
    EXPECT_EQ(repeated->text().toStdString(), "24");
    for (QLineEdit* own : {repeated, litres}) {
        const QString shown = own->text();
        Type_Over_By_Keys(own, "99");
        QTest::keyClick(own, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(own->text().toStdString(), shown.toStdString()) << own->objectName().toStdString();
    }
    Type_Over_By_Keys(distance, "48");
    QTest::keyClick(distance, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(repeated->text().toStdString(), "48");
    EXPECT_EQ(litres->text().toStdString(), "4.6");  // 48 / 30 × 2.89 = 4.624
}

// Types `text` over the box key by key and leaves it with Tab.
void Type_And_Tab(QLineEdit* box, const QString& text) {
    Type_Over_By_Keys(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
}

std::string Text(const QWidget* w) {
    return w->property("text").toString().toStdString();
}

// A travel-cost calculator opened by its conditions form's button 旅費交通費計算, the conditions form on
// show; the sample opened changed by `change` first, as a project file may hold it.
template <class Calculator>
Calculator* Open_Calculator(Session& s, const char* sample, const char* menu, const char* conditions,
                            const std::function<void(valkaro::Global_Block&)>& change = {}) {
    s.Open_Sample(sample);
    if (change) change(*s.g);
    s.w->Run_Menu_Item(menu);
    Settle();
    valkaro::app::Data_Entry_Form* form = s.w->Loaded_Form(conditions);
    if (!form) return nullptr;
    form->findChild<QPushButton*>("Command2")->click();
    Settle();
    auto* calculator = s.w->findChild<Calculator*>();
    if (calculator) {
        calculator->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(calculator->window()));
    }
    return calculator;
}

// The soil calculator's light van: the distance and the speed typed and left with Tab give the litres at
// once, the day price and the total with them, as 計算 gives them and as the conditions form is handed; ＯＫ
// stores them, and the calculation prints the formula of the litres the speed gives.
TEST(WorkedFigures, TheSoilCalculatorsLitresDayPriceAndTotalFollowTheSpeedTypedOverThem) {
    Session s;
    auto* c = Open_Calculator<valkaro::dositu::Data_dositu_ryohi>(s, "サンプル地質.ork", "Data_do_jyoken",
                                                                  "Data_dositu_jyoken");
    ASSERT_TRUE(c);
    QPointer<valkaro::app::Data_Entry_Form> conditions = s.w->Loaded_Form("Data_dositu_jyoken");
    c->Option2(0)->click();  // 通勤による業務
    Settle();
    Type_And_Tab(c->Text8(), "36");
    EXPECT_EQ(Text(c->Text10(0)), "36");
    EXPECT_EQ(Text(c->Text3(0)), "3.12");  // 36 / 30 × 2.6
    Type_And_Tab(c->Text10(1), "60");
    EXPECT_EQ(Text(c->Text3(0)), "1.56");
    const std::string day = Text(c->Text9(2)), total = Text(c->Label9());
    EXPECT_EQ(day, "1251");  // 1.56 × 117 + 2 × 179 + 1.0 × 711, whole yen
    EXPECT_EQ(Text(conditions->findChild<QLineEdit*>("Text1(1)")), total);
    // The boxes 計算 fills take no typing.
    for (QLineEdit* own : {c->Text10(0), c->Text3(0), c->Text9(2)}) {
        const std::string shown = Text(own);
        Type_And_Tab(own, "5");
        EXPECT_EQ(Text(own), shown) << own->objectName().toStdString();
    }
    c->Command1_Click();
    EXPECT_EQ(Text(c->Text9(2)), day);
    EXPECT_EQ(Text(c->Label9()), total);
    c->findChild<QPushButton*>("Command2(0)")->click();  // ＯＫ
    Settle();
    const auto& van = s.g->DOSI_RYOHI.F5;
    EXPECT_EQ(van[11], 60);
    EXPECT_EQ(van[13], 1.56f);
    EXPECT_EQ(van[5], std::stof(day));
    s.answers.ok_cancel.push_back(true);  // the question before the calculation
    s.w->Run_Menu_Item("Main_calc");
    Settle();
    const common::Read_Result result = common::Read_Cp932_File(s.Data() / "orsen_calc.dat");
    ASSERT_TRUE(result.ok);
    EXPECT_NE(result.text.find("ガソリン数量 ＝ 36.0 / 60.0 × 2.6 ＝ 1.6"), std::string::npos);
}

// A boring row whose diameter is left unchosen, which the calculation prices nothing for, takes no field days
// in the soil calculator either: its commute days are those of the row with no length typed, and fewer than
// with its diameter chosen.
TEST(WorkedFigures, TheSoilCalculatorsFieldDaysTakeNoBoringTheCalculationPricesNothingFor) {
    struct Boring_Row {
        const char* what;
        // The ninth row of its section ticked: the first class, straight down, `diameter`, `length` m.
        void (*set)(valkaro::Global_Block& g, double diameter, double length);
    };
    const Boring_Row rows[] = {
        {"土質ボーリング",
         [](valkaro::Global_Block& g, double diameter, double length) {
             auto& r = g.DOSI_SIJYOU1_1;
             r.I1[1] = 1, r.D1[33] = 0, r.D1[34] = 0, r.D1[35] = diameter, r.D1[36] = length;
         }},
        {"岩盤ボーリング",
         [](valkaro::Global_Block& g, double diameter, double length) {
             auto& r = g.DOSI_SIJYOU1_1;
             r.I1[2] = 1, r.D2[33] = 0, r.D2[34] = 0, r.D2[35] = diameter, r.D2[36] = length;
         }},
    };
    for (const Boring_Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The field days the calculator shows for commuting, the row as given.
        auto commute_days = [&](double diameter, double length) {
            Session s;
            auto* c = Open_Calculator<valkaro::dositu::Data_dositu_ryohi>(
                s, "サンプル地質.ork", "Data_do_jyoken", "Data_dositu_jyoken",
                [&](valkaro::Global_Block& g) { row.set(g, diameter, length); });
            if (!c) return std::string("no calculator");
            c->Option2(0)->click();  // 通勤による業務
            Settle();
            return Text(c->Text9(0));
        };
        const std::string unchosen = commute_days(-1, 40);
        EXPECT_EQ(unchosen, commute_days(-1, 0));
        EXPECT_LT(std::stod(unchosen), std::stod(commute_days(2, 40)));
    }
}

// The surveying calculator: the holiday days offered for the field days typed and left with Tab, kept as the
// estimator types over them; the fare typed into every row; the amounts and the total with them as 計算
// gives them and as the conditions form is handed; ＯＫ stores what the boxes show.
TEST(WorkedFigures, TheSurveyingCalculatorsHolidaysFaresAndAmountsFollowWhatWasTyped) {
    Session s;
    auto* c = Open_Calculator<valkaro::soku::Data_soku_ryohi>(s, test_support::Sample_Project,
                                                              "Data_so_jyoken", "Data_soku_jyoken");
    ASSERT_TRUE(c);
    QPointer<valkaro::app::Data_Entry_Form> conditions = s.w->Loaded_Form("Data_soku_jyoken");
    Type_And_Tab(c->Text5(2), "12");
    EXPECT_EQ(Text(c->Text5(3)), "4");
    Type_And_Tab(c->Text5(3), "3");
    EXPECT_EQ(Text(c->Text5(3)), "3");  // typed over, kept
    Type_And_Tab(c->Text2(), "2000");
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(Text(c->Text1(5 * j + 2)), "2000") << j;
        EXPECT_EQ(Text(c->Text4(10 * j + 2)), "2000") << j;
    }
    const std::string total = Text(c->Label6(4));  // 12 + 3 days: the stay rule
    EXPECT_FALSE(total.empty());
    EXPECT_EQ(Text(conditions->findChild<QLineEdit*>("Text1(2)")), total);
    std::vector<std::string> amounts;
    for (int j = 0; j < 4; ++j) amounts.push_back(Text(c->Label6(j)));
    // The crews and days 計算 fills take no typing.
    for (QLineEdit* own : {c->Text7(0), c->Text4(15)}) {
        const std::string shown = Text(own);
        Type_And_Tab(own, "5");
        EXPECT_EQ(Text(own), shown) << own->objectName().toStdString();
    }
    c->Command1_Click();
    EXPECT_EQ(Text(c->Label6(4)), total);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Text(c->Label6(j)), amounts[static_cast<std::size_t>(j)]) << j;
    c->findChild<QPushButton*>("Command2(0)")->click();  // ＯＫ
    Settle();
    const auto& r = s.g->SOKU_RYOHI;
    EXPECT_EQ(r.D1[3], 12);
    EXPECT_EQ(r.D1[4], 3);
    EXPECT_EQ(r.D1[21], 2000);
    EXPECT_EQ(r.D2[3], 2000);
    double stored = 0;
    for (int j = 0; j < 4; ++j) stored += r.D4[static_cast<std::size_t>(j + 1)];
    EXPECT_GT(stored, 0);
    EXPECT_EQ(r.D4[2], common::Typed_Number(amounts[1]).value_or(-1));
}

// ---------------------------------------------------------------------------------------------------------
// Every window drawn from the code: each box the estimator can type into is typed into key by key and left
// by Enter, and again by Tab; any other box or label of the window whose text changes with it is written by
// a figure of the window's list that follows the box typed (or a box such a figure writes). A box the code
// works out later without that list fails here.

using valkaro::platform::Worked_Figure;

// The texts of every box and label of the window.
std::map<const QWidget*, QString> Texts(QWidget* window) {
    std::map<const QWidget*, QString> texts;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) texts[box] = box->text();
    for (QLabel* label : window->findChildren<QLabel*>()) texts[label] = label->text();
    return texts;
}

// What the figures of the window write as `box` is taken: the boxes of every figure that follows it, or
// follows a box one of those writes.
std::set<const QWidget*> Followers(const QWidget* window, const QWidget* box) {
    std::set<const QWidget*> reached{box};
    const std::vector<const Worked_Figure*> figures = valkaro::platform::Worked_Figures(window);
    for (bool grew = true; grew;) {
        grew = false;
        for (const Worked_Figure* f : figures) {
            if (std::none_of(f->sources.begin(), f->sources.end(),
                             [&](QWidget* w) { return reached.count(w); }))
                continue;
            for (QWidget* w : f->shown_in) grew |= reached.insert(w).second;
        }
    }
    reached.erase(box);
    return reached;
}

// The boxes of the window the estimator can type into.
std::vector<QPointer<QLineEdit>> Typed_Boxes(QWidget* window) {
    std::vector<QPointer<QLineEdit>> boxes;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (valkaro::platform::Takes_Numbers(box) && box->isEnabled() && box->isVisibleTo(window) &&
            !box->isReadOnly())
            boxes.emplace_back(box);
    return boxes;
}

// Types into every box of the window, left by Enter and then by Tab, and names each text that changed with
// no figure of the window to follow the box. Returns how many boxes were typed into.
std::size_t Expect_Only_Figures_Follow(QWidget* window, const std::string& name) {
    std::size_t typed = 0;
    // The estimator types into the window on show, and Tab moves him on.
    window->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window->window())) << name;
    for (const QPointer<QLineEdit>& box : Typed_Boxes(window)) {
        if (!box || !box->isEnabled() || !box->isVisibleTo(window) || box->isReadOnly()) continue;
        ++typed;
        const std::set<const QWidget*> followers = Followers(window, box);
        for (const auto& [text, key] :
             {std::pair{QString("7"), Qt::Key_Return}, std::pair{QString("13"), Qt::Key_Tab}}) {
            box->setFocus(Qt::OtherFocusReason);
            Settle();
            EXPECT_EQ(QApplication::focusWidget(), box.data())
                << name << ": " << box->objectName().toStdString();
            const std::map<const QWidget*, QString> before = Texts(window);
            Type_Over_By_Keys(box, text);
            QTest::keyClick(box, key);
            Settle();
            if (!box) break;
            for (const auto& [w, after] : Texts(window)) {
                const auto was = before.find(w);
                if (w == box || was == before.end() || was->second == after || followers.count(w)) continue;
                ADD_FAILURE() << name << ": " << w->objectName().toStdString() << " changed from \""
                              << was->second.toStdString() << "\" to \"" << after.toStdString() << "\" as "
                              << box->objectName().toStdString() << " was typed into and left by "
                              << (key == Qt::Key_Tab ? "Tab" : "Enter")
                              << ", but no figure of the window follows it";
            }
        }
    }
    return typed;
}

TEST(WorkedFigures, EveryBoxThatChangesWithAnotherOfItsWindowIsAFigureThatFollowsIt) {
    Session s;
    s.Open_Sample();
    std::size_t typed = 0;
    for (const auto& [name, make] : valkaro::app::Data_Form_Factories()) {
        for (const bool ticked : {false, true}) {
            s.w->Show_Form(name);
            QWidget* form = s.w->Loaded_Form(name);
            ASSERT_TRUE(form) << name;
            if (ticked)
                for (QCheckBox* check : form->findChildren<QCheckBox*>()) check->setChecked(true);
            typed += Expect_Only_Figures_Follow(form, name + (ticked ? " (ticked)" : ""));
            s.w->Unload_Form(name);
            Settle();
        }
    }
    EXPECT_GT(typed, 2000u);
}

TEST(WorkedFigures, EveryBoxOfTheOtherWindowsThatChangesWithAnotherIsAFigureThatFollowsIt) {
    Session s;
    s.Open_Sample();
    std::vector<std::string> names;
    for (const auto& [name, make] : valkaro::app::Window_Factories()) names.push_back(name);
    for (const auto& [name, make] : valkaro::app::Area_Windows()) names.push_back(name);
    std::size_t typed = 0;
    for (const std::string& name : names) {
        QPointer<QWidget> window = s.w->Show_Window(name);
        if (!window) continue;
        typed += Expect_Only_Figures_Follow(window, name);
        // A calculator's sections by their mode.
        for (QRadioButton* option : window ? window->findChildren<QRadioButton*>() : QList<QRadioButton*>()) {
            if (!window) break;
            option->click();
            Settle();
            if (window)
                typed += Expect_Only_Figures_Follow(window, name + " " + option->objectName().toStdString());
        }
        if (window) valkaro::platform::Close_With_Frame(window);
        Settle();
    }
    EXPECT_GT(typed, 300u);
}

}  // namespace
