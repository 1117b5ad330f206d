// The earlier one-page form of portal frames and box culverts: every control to its value of the record's
// working block and back, each way of leaving it, the lists it leaves unloaded, the program rate of the
// general editions, an older project file, and the page in the main window at 1024×768.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/project/project_file.h"
#include "sekkei_test_support.h"
#include "support/form_protocol.h"
#include "support/window_checks.h"

using namespace valkaro;
using sekkei_test::Opened;

namespace {

constexpr const char* Page = "Data_sekkei_pan_mon1";

// A control, the working-block value it keeps, what the record holds before, what the control then shows,
// what the estimator enters (nullptr: nothing) and what is stored.
struct Control_Case {
    const char* control;
    int element;
    float before;
    const char* shown;
    const char* entered;
    float after;
};
const Control_Case Controls[] = {
    {"Text1(0)", 1, 2.5f, "2.5", "12", 12}, {"Check2(0)", 2, 1, "1", "0", 0},
    {"Check2(1)", 3, 0, "0", "1", 1},       {"Check2(2)", 4, 1, "1", nullptr, 1},
    {"Check2(3)", 5, 0, "0", "1", 1},       {"Text1(1)", 6, 4, "4", "1500", 1500},
    {"Combo1(0)", 7, 2, "2", "3", 3},       {"Check2(4)", 8, 1, "1", "0", 0},
    {"Check2(5)", 9, 0, "0", "1", 1},       {"Check2(6)", 10, 1, "1", nullptr, 1},
    {"Combo1(2)", 11, 1, "1", "0", 0},      {"Combo1(3)", 12, 2, "2", nullptr, 2},
    {"Text1(2)", 13, 7, "7", "-2", -2},     {"Combo1(1)", 14, 3, "3", "0", 0},
    {"Check2(7)", 15, 1, "1", "0", 0},      {"Check2(8)", 16, 0, "0", "1", 1},
    {"Check2(9)", 17, 1, "1", nullptr, 1},  {"Combo1(6)", 18, 2, "2", "1", 1},
    {"Combo1(4)", 19, 0, "0", "2", 2},      {"Combo1(5)", 20, 1, "1", nullptr, 1},
    {"Text1(3)", 21, 1, "1", "", 0},        {"Check2(10)", 22, 1, "1", "0", 0},
    {"Check2(11)", 23, 0, "0", "1", 1},     {"Text1(4)", 24, 0, "", "8", 8},
    {"Check2(12)", 25, 0, "0", "1", 1},     {"Check2(13)", 26, 1, "1", nullptr, 1},
    {"Check2(14)", 27, 1, "1", "0", 0},     {"Check2(15)", 28, 0, "0", "1", 1},
};

// A project open with every sub-item switched on and the table's values in the working block; values 29
// and 30 and the current form's runs hold values no control owns.
std::unique_ptr<Global_Block> Filled_Project() {
    auto g = sekkei_test::New_Project();
    auto& r = g->SEKI_MON_3;
    for (std::size_t k = 1; k <= 5; ++k) r.I1[k] = 1;
    for (const Control_Case& c : Controls) r.F1[static_cast<std::size_t>(c.element)] = c.before;
    r.F1[29] = 29.5f;
    r.F1[30] = 30.5f;
    r.F2[1] = 5;
    r.F3[9] = 1;
    r.F8[1] = 6;
    return g;
}

std::string Name(const char* array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

}  // namespace

TEST(SekkeiPanMon1, EveryControlShowsItsValueAndStoresWhatIsEntered) {
    auto g = Filled_Project();
    const SEKI_MON_3_Record before = g->SEKI_MON_3;
    {
        Opened o(*g, Page);
        for (const Control_Case& c : Controls)
            EXPECT_EQ(o.Shown(c.control), QString::fromUtf8(c.shown)) << c.control;
        for (int k = 0; k < 5; ++k) EXPECT_EQ(o.Shown(Name("Check1", k).c_str()), "1") << k;
        for (const Control_Case& c : Controls)
            if (c.entered) o.Set(c.control, QString::fromUtf8(c.entered));
        o.Set("Check1(3)", "0");
        o.Close();
    }
    const auto& r = g->SEKI_MON_3;
    for (const Control_Case& c : Controls)
        EXPECT_EQ(r.F1[static_cast<std::size_t>(c.element)], c.after) << c.control;
    EXPECT_EQ(r.I1, (Integers<5>{0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(r.F1[29], 29.5f);
    EXPECT_EQ(r.F1[30], 30.5f);
    EXPECT_EQ(r.F2, before.F2);
    EXPECT_EQ(r.F3, before.F3);
    EXPECT_EQ(r.F8, before.F8);

    // Loaded again: a negative count and an emptied box show nothing, an unticked sub-item's values stay.
    Opened o(*g, Page);
    EXPECT_EQ(o.Shown("Text1(1)"), "1500");
    EXPECT_EQ(o.Shown("Text1(2)"), "");
    EXPECT_EQ(o.Shown("Text1(3)"), "");
    EXPECT_EQ(o.Shown("Check2(11)"), "1");
    EXPECT_EQ(o.Shown("Check1(3)"), "0");
    EXPECT_EQ(o.Shown("Combo1(0)"), "3");
}

TEST(SekkeiPanMon1, EachWayOfLeavingStoresExceptCancel) {
    struct Case {
        const char* way;
        int button;  // Command1 index; −1: the window closes
        bool stores;
        const char* shown;  // the form shown next; empty: none
    };
    const Case cases[] = {{"closed", -1, true, ""},
                          {"次　へ", 0, true, "Data_sekkei_pan_you"},
                          {"キャンセル", 1, false, ""},
                          {"戻　る", 2, true, "Data_sekkei_sonota"},
                          {"終　了", 3, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        auto g = Filled_Project();
        const SEKI_MON_3_Record before = g->SEKI_MON_3;
        Opened o(*g, Page);
        // The navigation buttons are part of the page but never shown.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(o.form->Command1(i));
            EXPECT_FALSE(o.form->Command1(i)->isVisibleTo(o.form)) << i;
        }
        if (c.button >= 0) {
            EXPECT_EQ(o.Shown(Name("Command1", c.button).c_str()), QString::fromUtf8(c.way));
        }
        o.Set("Text1(4)", "9");
        o.Set("Check2(3)", "1");
        o.Set("Combo1(5)", "2");
        o.Set("Check1(0)", "0");
        if (c.button < 0)
            o.Close();
        else
            o.Click(c.button);
        const auto& r = g->SEKI_MON_3;
        if (c.stores) {
            EXPECT_EQ(r.F1[24], 9);
            EXPECT_EQ(r.F1[5], 1);
            EXPECT_EQ(r.F1[20], 2);
            EXPECT_EQ(r.I1[1], 0);
        } else {
            EXPECT_EQ(r.I1, before.I1);
            EXPECT_EQ(r.F1, before.F1);
        }
        EXPECT_EQ(o.frame.shown, *c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
        EXPECT_EQ(o.frame.flag_updates, c.button == 0 || c.button >= 2 ? 1 : 0);
        for (const char* k : {"koku", "seke", "e6", "ae61"}) EXPECT_FALSE(o.frame.marks[k]) << k;
    }
}

TEST(SekkeiPanMon1, ListsOfASubItemSwitchedOffAreNotLoadedAndKeepTheirValues) {
    auto g = Filled_Project();
    g->SEKI_MON_3.I1[2] = 0;  // portal frames off
    g->SEKI_MON_3.I1[3] = 2;  // a value that is not 1 does not load the box-culvert lists either
    {
        Opened o(*g, Page);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(o.Shown(Name("Combo1", i).c_str()), "-1") << i;
        // The other controls of those sub-items load as ever.
        EXPECT_EQ(o.Shown("Text1(1)"), "4");
        EXPECT_EQ(o.Shown("Check2(4)"), "1");
        o.Set("Combo1(4)", "1");  // an entry chosen is stored
        o.Close();
    }
    const auto& r = g->SEKI_MON_3;
    for (int element : {7, 11, 12, 14, 18, 20})
        EXPECT_EQ(r.F1[static_cast<std::size_t>(element)],
                  std::find_if(std::begin(Controls), std::end(Controls),
                               [&](const Control_Case& c) { return c.element == element; })
                      ->before)
            << element;
    EXPECT_EQ(r.F1[19], 1);
    EXPECT_EQ(r.I1[3], 1);
    // Switched on, the lists show the values they kept.
    Opened o(*g, Page);
    EXPECT_EQ(o.Shown("Combo1(1)"), "3");
    EXPECT_EQ(o.Shown("Combo1(6)"), "2");
    EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
}

TEST(SekkeiPanMon1, TheProgramRateIsOfferedOnlyBeforeTheFirstGeneralEdition) {
    for (int edition : {0, 1, 3}) {
        SCOPED_TRACE(edition);
        auto g = Filled_Project();
        g->Initial_Settings.Edition_Setting() = static_cast<std::int16_t>(edition);
        {
            Opened o(*g, Page);
            QLabel* label = nullptr;
            for (QLabel* l : o.form->findChildren<QLabel*>())
                if (l->text() == "国土開発ｾﾝﾀｰのﾌﾟﾛｸﾞﾗﾑ使用") label = l;
            ASSERT_TRUE(label);
            EXPECT_EQ(label->isVisibleTo(o.form), edition == 0);
            EXPECT_EQ(o.Combo("Combo1(6)")->isVisibleTo(o.form), edition == 0);
            EXPECT_EQ(o.Combo("Combo1(6)")->itemText(2), "計算図化使用　-30%");
            o.Close();
        }
        EXPECT_EQ(g->SEKI_MON_3.F1[18], edition == 0 ? 2 : 0);
    }
}

TEST(SekkeiPanMon1, LoadStepEnterChainAndPictures) {
    Global_Block g;
    g.Form_Left = 2370;
    Opened o(g, Page);
    EXPECT_EQ(g.Current_Form_Code, "ae61");
    EXPECT_EQ(o.frame.marks.size(), 4u);
    for (const char* k : {"koku", "seke", "e6", "ae61"}) EXPECT_TRUE(o.frame.marks[k]) << k;
    EXPECT_EQ(o.form->width(), static_cast<int>((20000 - 2370 - 200) / 15.0 + 0.5));
    EXPECT_EQ(o.Find<QLabel>("Label1(0)")->text(), "１．門型ラーメン・箱型函渠");
    EXPECT_FALSE(o.Text("Text1(2)")->testAttribute(Qt::WA_InputMethodEnabled));

    o.Find<QPushButton>("Command2")->click();
    o.Find<QPushButton>("Command3")->click();
    EXPECT_EQ(o.frame.windows,
              (std::vector<std::string>{"Help_sekkei_pan_mon_danmen", "Help_sekkei_pan_mon_hako"}));

    o.form->show();
    QApplication::setActiveWindow(o.form);
    const std::pair<int, int> steps[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}};
    for (const auto& [from, to] : steps) {
        auto* now = qobject_cast<QLineEdit*>(o.Focus_After_Enter(Name("Text1", from).c_str()));
        ASSERT_EQ(now, o.Text(Name("Text1", to).c_str())) << from;
        if (from != to) {
            now->setText("34");
            now->clearFocus();
            now->setFocus();
            EXPECT_EQ(now->selectedText(), "34") << to;  // typing replaces the whole text
        }
    }
}

// An older project file holds the page's values as its record: shown here, untouched by the current form,
// and saved again under the current tag.
TEST(SekkeiPanMon1, AnOlderProjectFileOpensOnThePage) {
    const common::Read_Result file = common::Read_Cp932_File(std::filesystem::path(VALKARO_FIXTURES_DIR) /
                                                             "estimator_project/older/SEKI_MON.ork");
    ASSERT_TRUE(file.ok);
    auto g = sekkei_test::New_Project();
    ASSERT_TRUE(Project_Read_Text(*g, file.text, [](Global_Block&) {}).ok());
    g->Project_State = 2;
    const SEKI_MON_3_Record read = g->SEKI_MON_3;
    ASSERT_EQ(read.F1[1], 201.5f);
    ASSERT_EQ(read.I1[2], 102);
    {
        Opened o(*g, Page);
        EXPECT_EQ(o.Shown("Check1(1)"), "1");
        EXPECT_EQ(o.Shown("Text1(0)"), "201.5");
        EXPECT_EQ(o.Shown("Text1(4)"), "224.5");
        EXPECT_EQ(o.Shown("Check2(13)"), "1");
        // The switches are not 1: the lists are not loaded.
        EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
        o.Close();
    }
    const SEKI_MON_3_Record stored = g->SEKI_MON_3;
    sekkei_test::Enter(*g, "Data_sekkei_pan_mon", {});
    EXPECT_EQ(g->SEKI_MON_3.F1, stored.F1);
    const auto& r = g->SEKI_MON_3;
    EXPECT_EQ(r.I1, (Integers<5>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(r.F1[13], 213.5f);
    EXPECT_EQ(r.F1[2], 1);  // a check box stores 1
    EXPECT_EQ(r.F1[7], 207.5f);
    EXPECT_EQ(r.F1[18], 218.5f);
    EXPECT_EQ(r.F1[30], 230.5f);
    const std::string text = Project_Text(*g);
    const std::string section = sekkei_test::Section(text, "$SEKI_MON_3");
    EXPECT_EQ(section.substr(0, section.find(" 201.5 ")),
              "$SEKI_MON_3\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
    EXPECT_EQ(text.find("\r\n$SEKI_MON\r\n"), std::string::npos);
}

namespace {

// The main window at 1024×768 over a copy of the fixture program folder, with a project open.
struct Main_Window {
    test_support::Fixture_Program_Folder folder;
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    std::unique_ptr<app::orsen_main> w;
    Main_Window() {
        sekkei_test::The_App();
        w = test_support::Shown_Main_Window(*g, 1024, 768);
        g->SEKI_MON_3 = Filled_Project()->SEKI_MON_3;
        g->Initial_Settings.Edition_Setting() = 0;  // the program rate shown: the page at its fullest
        g->Project_State = 2;
    }
};

}  // namespace

// Shown by its name in the main window at 1024×768: no text cut, nothing out of reach, every control
// scrolled into view when the page is larger than the area; the picture is kept beside the test programs.
TEST(SekkeiPanMon1, InTheMainWindowAt1024x768) {
    Main_Window m;
    m.w->Show_Form(Page);
    app::Data_Entry_Form* form = m.w->Loaded_Form(Page);
    ASSERT_TRUE(form);
    QApplication::processEvents();
    EXPECT_EQ(m.g->Current_Form_Code, "ae61");
    EXPECT_TRUE(form->Form_Spec().borderless);
    const std::filesystem::path out = std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";
    EXPECT_TRUE(
        m.w->grab().save(QString::fromStdString((out / "Data_sekkei_pan_mon1_1024x768.png").string())));
    const QStringList faults = window_checks::All_Faults(form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();

    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    int controls = 0;
    for (QWidget* c : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(c) || qobject_cast<QCheckBox*>(c) ||
                             qobject_cast<QComboBox*>(c) || qobject_cast<QPushButton*>(c);
        if (!control || !c->isVisibleTo(form)) continue;
        ++controls;
        scroll->ensureWidgetVisible(c, 0, 0);
        QApplication::processEvents();
        const QRect in_view(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(in_view)) << c->objectName().toStdString();
        // And the area shows that part of the page.
        const QRect in_area(c->mapTo(m.w->Mdi()->viewport(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(m.w->Mdi()->viewport()->rect().contains(in_area)) << c->objectName().toStdString();
    }
    EXPECT_EQ(controls, 5 + 5 + 16 + 7 + 2);
    m.w->Unload_Form(Page);
    EXPECT_EQ(m.g->SEKI_MON_3.F1[1], 2.5f);
}
