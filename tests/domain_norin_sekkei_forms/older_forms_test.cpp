// The older agricultural design forms and the land-development stub: their tables of controls and elements,
// their own buttons and keys, their design size, Enter bounds and focus, and the session records that keep
// the project file's general design sections out of their reach.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "common/twips.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "norin_sekkei_test_support.h"
#include "support/window_checks.h"

using namespace valkaro;
using norin_sekkei_test::Opened;

namespace {

const char* const Sankou = "Data_norin_sekkei_sankou";
const char* const Zousei = "Data_norin_sekkei_zousei";
const char* const Einou = "Data_norin_sekkei_einou";
const char* const Einou1 = "Data_norin_sekkei_einou1";
const char* const Yousuikei = "Data_norin_sekkei_yousuikei";
const char* const Kaisuiro = "Data_norin_sekkei_kaisuiro";
const char* const Tonneru = "Data_norin_sekkei_tonneru";
const char* const Haisuiro = "Data_norin_sekkei_haisuiro";
const char* const Piprosen = "Data_norin_sekkei_piprosen";
const char* const Older_Forms[] = {Sankou,   Zousei,  Einou,    Einou1,  Yousuikei,
                                   Kaisuiro, Tonneru, Haisuiro, Piprosen};

using Older = Global_Block::Older_Design_Records;

}  // namespace

// Caption, key, design size (wider where the captions need it), buttons shown or not and the forms next
// and back show; no tree path is marked.
TEST(NorinSekkeiOlder, KeysSizesButtonsAndTargets) {
    struct Case {
        const char* form;
        const char* caption;
        const char* key;
        double width, height;  // twips
        bool buttons_shown;
        const char *next, *back;
        bool wider = false;  // than its design: its one-line captions need more
    };
    const Case cases[] = {
        {Sankou, "農林　積算参考資料作成", "ae8n", 4455, 7080, true, "", "", true},
        {Zousei, "農林　農地造成　構想設計", "ae9n", 13920, 9780, false, "Data_norin_sekkei_hojyou",
         "Data_norin_sekkei_jyoken", true},
        {Einou, "農林　営農飲雑用水施設　実施設計", "ae37", 7830, 8400, true, "Data_norin_sekkei_douro",
         Einou1, true},
        {Einou1, "農林　営農飲雑用水施設　基本設計", "ae36", 7845, 8640, true, Einou,
         "Data_norin_sekkei_kangai1", true},
        {Yousuikei, "農林　用水路路線計画", "ae31", 9075, 9165, true, Kaisuiro, "Data_norin_sekkei_jyoken"},
        {Kaisuiro, "農林　用水路（開水路）", "ae32", 9210, 8745, true, Tonneru, Yousuikei},
        {Tonneru, "農林　水路トンネル", "ae33", 8835, 8325, true, "", Kaisuiro},
        {Haisuiro, "農林　排水路", "ae34", 9270, 8805, true, Piprosen, Tonneru},
        {Piprosen, "農林　パイプライン路線計画", "ae35", 6510, 7395, true, "", Haisuiro},
    };
    for (const Case& c : cases) {
        for (int button : {0, 2, 3}) {
            SCOPED_TRACE(std::string(c.form) + " " + std::to_string(button));
            Global_Block g = norin_sekkei_test::Block();
            g.Form_Left = 2370;
            Opened o(g, c.form);
            o.form->show();
            EXPECT_EQ(o.form->windowTitle(), c.caption);
            EXPECT_EQ(g.Current_Form_Code, c.key);
            EXPECT_EQ(o.form->height(), common::Px(c.height));
            if (c.wider)
                EXPECT_GT(o.form->width(), common::Px(c.width));
            else
                EXPECT_EQ(o.form->width(), common::Px(c.width));
            EXPECT_TRUE(o.frame.marks.empty());
            ASSERT_EQ(o.form->Command1_Count(), 4);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(o.form->Command1(i)->isVisible(), c.buttons_shown) << i;
            o.Click(button);
            EXPECT_FALSE(o.form);
            EXPECT_EQ(o.frame.flag_updates, 1);
            const std::string target = button == 0 ? c.next : button == 2 ? c.back : "";
            EXPECT_EQ(o.frame.shown,
                      target.empty() ? std::vector<std::string>{} : std::vector<std::string>{target});
        }
    }
}

// The waterway columns: each control into the element of its class's block, and back.
TEST(NorinSekkeiOlder, WaterwayElements) {
    struct Case {
        const char* form;
        const char* control;
        const char* value;
        int element;  // of Val; 0 for Sel
        int sel;
        std::function<std::span<double>(Older&)> val;
    };
    const auto yousuikei = [](Older& o) { return std::span<double>(o.Seki_Yousuikei_Record.D1); };
    const auto kaisuiro = [](Older& o) { return std::span<double>(o.Seki_Kaisuiro_Record.D1); };
    const auto tonneru = [](Older& o) { return std::span<double>(o.Norin_Tonneru_Record.D1); };
    const auto haisuiro = [](Older& o) { return std::span<double>(o.Norin_Haisuiro_Record.D1); };
    const auto piprosen = [](Older& o) { return std::span<double>(o.Norin_Piprosen_Record.D1); };
    const Case cases[] = {
        {Yousuikei, "Check3(0)", "1", 15, 0, yousuikei}, {Yousuikei, "Check3(2)", "1", 17, 0, yousuikei},
        {Yousuikei, "Check3(5)", "1", 34, 0, yousuikei}, {Yousuikei, "Combo1(2)", "2", 36, 0, yousuikei},
        {Kaisuiro, "Check3(5)", "1", 40, 0, kaisuiro},   {Kaisuiro, "Text1(2)", "3.5", 41, 0, kaisuiro},
        {Kaisuiro, "Text1(1)", "2", 21, 0, kaisuiro},    {Kaisuiro, "Combo1(1)", "1", 22, 0, kaisuiro},
        {Kaisuiro, "Check2(44)", "1", 57, 0, kaisuiro},  {Kaisuiro, "Check3(8)", "1", 60, 0, kaisuiro},
        {Tonneru, "Combo1(0)", "2", 3, 0, tonneru},      {Tonneru, "Check2(0)", "1", 4, 0, tonneru},
        {Tonneru, "Check3(0)", "1", 18, 0, tonneru},     {Tonneru, "Check3(1)", "1", 36, 0, tonneru},
        {Tonneru, "Check3(2)", "1", 54, 0, tonneru},     {Tonneru, "Text2(1)", "2", 20, 0, tonneru},
        {Haisuiro, "Check2(50)", "1", 67, 0, haisuiro},  {Haisuiro, "Check3(5)", "1", 69, 0, haisuiro},
        {Haisuiro, "Combo1(2)", "1", 50, 0, haisuiro},   {Piprosen, "Check3(5)", "1", 35, 0, piprosen},
        {Piprosen, "Check2(11)", "1", 22, 0, piprosen},  {Piprosen, "Text1(1)", "1.2", 20, 0, piprosen},
        {Haisuiro, "Check1(2)", "1", 0, 3, haisuiro},    {Piprosen, "Check1(1)", "1", 0, 2, piprosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.control);
        Global_Block g = norin_sekkei_test::Block();
        {
            Opened o(g, c.form);
            o.Set(c.control, c.value);
            o.Close();
        }
        const std::span<double> val = c.val(g.Older_Design);
        // Every other element keeps 0 (the design kinds: their first row).
        for (std::size_t i = 1; i < val.size(); ++i) {
            if (static_cast<int>(i) != c.element) {
                EXPECT_EQ(val[i], 0) << i;
            }
        }
        if (c.element) {
            EXPECT_EQ(val[static_cast<std::size_t>(c.element)], QString(c.value).toDouble());
        }
        if (c.sel) {
            const std::span<const std::int16_t> sel =
                c.form == std::string(Haisuiro)
                    ? std::span<const std::int16_t>(g.Older_Design.Norin_Haisuiro_Record.I1)
                    : std::span<const std::int16_t>(g.Older_Design.Norin_Piprosen_Record.I1);
            for (std::size_t i = 1; i < sel.size(); ++i)
                EXPECT_EQ(sel[i], static_cast<int>(i) == c.sel ? 1 : 0) << i;
        }
        Opened o(g, c.form);
        EXPECT_EQ(o.Shown(c.control), c.value);
    }
}

// A new project shows "0" in every length box and the first kind; a kind left unchosen is stored as −1 and
// comes back unchosen; a stored kind outside the list shows none and is written back as read.
TEST(NorinSekkeiOlder, WaterwayLengthsAndKinds) {
    for (const auto& [form, first_kind] : {std::pair{Yousuikei, "構想設計"}, std::pair{Haisuiro, "基本設計"},
                                           std::pair{Piprosen, "構想設計"}}) {
        SCOPED_TRACE(form);
        Global_Block g = norin_sekkei_test::Block();
        Opened o(g, form);
        EXPECT_EQ(o.Shown("Text1(0)"), "0");
        EXPECT_EQ(o.Combo("Combo1(1)")->currentText(), first_kind);
    }
    Global_Block g = norin_sekkei_test::Block();
    g.Older_Design.Seki_Kaisuiro_Record.D1[42] = 7;
    {
        Opened o(g, Kaisuiro);
        o.Combo("Combo1(0)")->setCurrentIndex(-1);
        EXPECT_EQ(o.Shown("Combo1(2)"), "-1");
        o.Close();
    }
    EXPECT_EQ(g.Older_Design.Seki_Kaisuiro_Record.D1[2], -1);
    EXPECT_EQ(g.Older_Design.Seki_Kaisuiro_Record.D1[42], 7);
    Opened o(g, Kaisuiro);
    EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
}

// The item-list forms: quantities shown only when positive (farmland development: always, 0 included), the
// method options, and the Enter bounds and focus.
TEST(NorinSekkeiOlder, ItemListQuantitiesAndMethod) {
    Global_Block g = norin_sekkei_test::Block();
    auto& sankou = g.Older_Design.Norin_Sankou_Record;
    sankou.D1[1] = -3;
    sankou.D1[10] = 4;
    auto& zousei = g.Older_Design.Seki_Zousei_Record;
    zousei.D1[36] = 5;
    zousei.I1[35] = 1;
    {
        Opened o(g, Sankou);
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        EXPECT_EQ(o.Shown("Text1(9)"), "4");
        o.Close();
    }
    EXPECT_EQ(sankou.D1[1], 0);  // a negative quantity never comes back
    EXPECT_EQ(sankou.D1[10], 4);
    {
        Opened o(g, Zousei);
        EXPECT_EQ(o.Shown("Text1(0)"), "0");
        EXPECT_EQ(o.Shown("Text3(15)"), "0");
        EXPECT_EQ(o.Shown("Check3(15)"), "1");
        EXPECT_EQ(o.Shown("Option1(0)"), "1");
        EXPECT_EQ(o.Shown("Text4(34)"), "1");
        o.Set("Text2(6)", "2.5");
        o.Close();
    }
    EXPECT_EQ(zousei.D1[36], 0);
    EXPECT_EQ(zousei.D1[19], 2.5);
    for (const auto& [option, method] : {std::pair{"Option1(1)", 1}, std::pair{"Option1(2)", 2}}) {
        {
            Opened o(g, Zousei);
            o.Set(option, "1");
            o.Set("Text4(0)", "3");  // the corrections are stored nowhere
            o.Close();
        }
        EXPECT_EQ(zousei.D1[36], method);
        Opened o(g, Zousei);
        EXPECT_EQ(o.Shown(option), "1");
        EXPECT_EQ(o.Shown("Text4(0)"), "1");
    }
}

// The item-list forms at the size they open at: every caption whole, every box seen without scrolling
// sideways (the reference-material form's captions are wider than its design), kept as pictures.
TEST(NorinSekkeiOlder, ItemListsShowEveryCaptionWithoutScrollingSideways) {
    const std::filesystem::path pictures = std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";
    for (const char* form : {Sankou, Zousei, Einou, Einou1}) {
        SCOPED_TRACE(form);
        Global_Block g = norin_sekkei_test::Block();
        Opened o(g, form);
        o.form->show();
        QApplication::processEvents();
        const QStringList faults =
            window_checks::Sideways_Controls(o.form) + window_checks::Cut_Texts(o.form);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        EXPECT_TRUE(
            o.form->grab().save(QString::fromStdString((pictures / (std::string(form) + ".png")).string())));
    }
}

TEST(NorinSekkeiOlder, EnterBoundsAndFocus) {
    struct Step {
        const char* form;
        const char* from;
        const char* to;
        bool selects;
    };
    const Step steps[] = {
        {Sankou, "Text1(0)", "Text1(1)", false},  {Sankou, "Text1(3)", "Text1(4)", false},
        {Sankou, "Text1(4)", "Text1(4)", false},  {Sankou, "Text1(6)", "Text1(6)", false},
        {Zousei, "Text1(4)", "Text1(4)", false},  {Zousei, "Text1(11)", "Text1(11)", false},
        {Einou, "Text1(7)", "Text1(8)", true},    {Einou, "Text1(8)", "Text1(8)", true},
        {Einou1, "Text1(15)", "Text1(15)", true}, {Yousuikei, "Text1(0)", "Text1(0)", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.form) + " " + s.from);
        Global_Block g = norin_sekkei_test::Block();
        Opened o(g, s.form);
        norin_sekkei_test::Activate(o);
        EXPECT_EQ(norin_sekkei_test::Selects_On_Focus(o, s.from), s.selects);
        EXPECT_EQ(norin_sekkei_test::Key_From(o, s.from), s.to);
    }
}

// "全チェック" ticks every step; followed by "キャンセル" it leaves the record as it was, as does any cancel.
TEST(NorinSekkeiOlder, CheckAllAndCancel) {
    for (const char* form : Older_Forms) {
        SCOPED_TRACE(form);
        Global_Block g = norin_sekkei_test::Block();
        g.Older_Design.Seki_Zousei_Record.D1[36] = 2;
        g.Older_Design.Nseki_Einou_Record.D1[3] = 1.5;
        const Older before = g.Older_Design;
        Opened o(g, form);
        if (auto* all = o.form->findChild<QPushButton*>("Command2")) {
            all->click();
            for (QCheckBox* b : o.form->findChildren<QCheckBox*>())
                EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
        }
        for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) box->setText("9");
        o.Click(1);
        EXPECT_FALSE(o.form);
        const Older& after = g.Older_Design;
        EXPECT_EQ(after.Seki_Zousei_Record.I1, before.Seki_Zousei_Record.I1);
        EXPECT_EQ(after.Seki_Zousei_Record.D1, before.Seki_Zousei_Record.D1);
        EXPECT_EQ(after.Nseki_Einou_Record.I1, before.Nseki_Einou_Record.I1);
        EXPECT_EQ(after.Nseki_Einou_Record.D1, before.Nseki_Einou_Record.D1);
        EXPECT_EQ(after.Nseki_Einou1_Record.I1, before.Nseki_Einou1_Record.I1);
        EXPECT_EQ(after.Norin_Sankou_Record.I1, before.Norin_Sankou_Record.I1);
        EXPECT_EQ(after.Seki_Kaisuiro_Record.D1, before.Seki_Kaisuiro_Record.D1);
        EXPECT_EQ(after.Norin_Tonneru_Record.D1, before.Norin_Tonneru_Record.D1);
        EXPECT_EQ(after.Norin_Piprosen_Record.D1, before.Norin_Piprosen_Record.D1);
    }
}

// The older forms keep their entries in records of their own: the general design and waterworks records the
// project file writes under the same and neighbouring sections stay as they were; a new project empties
// them.
TEST(NorinSekkeiOlder, SessionRecordsLeaveTheFileRecordsAlone) {
    Global_Block g = norin_sekkei_test::Block();
    for (int i = 1; i <= 10; ++i) {
        g.SEKI_KYODO.I1[i] = static_cast<std::int16_t>(i);
        g.SEKI_KYODO.D1[i] = i * 1.5;
        g.SEKI_DENKYO.D1[i] = i * 2.5;
        g.SEKI_SABOU.D1[i] = i * 3.5;
        g.SEKI_KASEKOU.D1[i] = i * 4.5;
        g.SEKI_HOKYOU.D1[i] = i * 5.5;
        g.SEKI_RAKU1.D1[i] = i * 6.5;
        g.NSEKI_EINOU1.D1[i] = i * 7.5;
        g.NSEKI_HAISUIRO1.D1[i] = i * 8.5;
        g.NSEKI_PIPROSEN1.D1[i] = i * 9.5;
    }
    const Global_Block before = g;
    for (const char* form : Older_Forms) {
        Opened o(g, form);
        for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) box->setText("2");
        for (QCheckBox* box : o.form->findChildren<QCheckBox*>()) box->setChecked(true);
        o.Close();
    }
    EXPECT_EQ(g.SEKI_KYODO.I1, before.SEKI_KYODO.I1);
    EXPECT_EQ(g.SEKI_KYODO.D1, before.SEKI_KYODO.D1);
    EXPECT_EQ(g.SEKI_DENKYO.D1, before.SEKI_DENKYO.D1);
    EXPECT_EQ(g.SEKI_SABOU.D1, before.SEKI_SABOU.D1);
    EXPECT_EQ(g.SEKI_KASEKOU.D1, before.SEKI_KASEKOU.D1);
    EXPECT_EQ(g.SEKI_HOKYOU.D1, before.SEKI_HOKYOU.D1);
    EXPECT_EQ(g.SEKI_RAKU1.D1, before.SEKI_RAKU1.D1);
    EXPECT_EQ(g.NSEKI_EINOU1.D1, before.NSEKI_EINOU1.D1);
    EXPECT_EQ(g.NSEKI_HAISUIRO1.D1, before.NSEKI_HAISUIRO1.D1);
    EXPECT_EQ(g.NSEKI_PIPROSEN1.D1, before.NSEKI_PIPROSEN1.D1);
    // The session keeps them from one visit to the next.
    EXPECT_EQ(g.Older_Design.Nseki_Einou1_Record.D1[23], 2);
    EXPECT_EQ(g.Older_Design.Norin_Tonneru_Record.D1[20], 2);
    {
        Opened o(g, Tonneru);
        EXPECT_EQ(o.Shown("Text2(1)"), "2");
    }
    Project_Clear(g, nullptr);
    EXPECT_EQ(g.Older_Design.Nseki_Einou1_Record.D1[23], 0);
    EXPECT_EQ(g.Older_Design.Norin_Tonneru_Record.D1[20], 0);
    EXPECT_EQ(g.Older_Design.Seki_Zousei_Record.I1[1], 0);
}

// ---------------------------------------------------------------------------------------------------------

// The stub: caption "Form1", its own key, sized to the main window beside the tree however narrow; its
// buttons do nothing, and nothing typed into it is stored or shown again.
TEST(NorinSekkeiStub, OnlyItsLoadStep) {
    Global_Block g = norin_sekkei_test::Block();
    g.Form_Left = 2370;
    const Older before = g.Older_Design;
    for (double main_width : {20000.0, 14000.0}) {
        SCOPED_TRACE(main_width);
        Opened o(g, "Data_norin_sekkei_zousei1");
        o.frame.main_width = main_width;
        o.form->Load_Step();
        EXPECT_EQ(o.form->windowTitle(), "Form1");
        EXPECT_EQ(g.Current_Form_Code, "ae38");
        EXPECT_EQ(o.form->width(), common::Px(main_width - 2370 - 200));
        EXPECT_EQ(o.form->height(), common::Px(9000));
        EXPECT_FALSE(o.frame.tree_shown);
        EXPECT_TRUE(o.frame.marks.empty());
    }
    {
        Opened o(g, "Data_norin_sekkei_zousei1");
        o.form->show();
        EXPECT_EQ(o.form->findChildren<QCheckBox*>().size(), 62);
        EXPECT_EQ(o.form->findChildren<QRadioButton*>().size(), 3);
        EXPECT_EQ(o.Shown("Text5(61)"), "1");
        EXPECT_EQ(o.Shown("Check5(7)"), "0");
        EXPECT_EQ(o.Check("Check4(9)")->text(), "17)施工計画");
        o.Set("Check1(0)", "1");
        o.Set("Text1(0)", "5");
        for (const char* b : {"Command1(0)", "Command1(1)", "Command1(2)", "Command1(3)", "Command2"}) {
            o.form->findChild<QPushButton*>(b)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(o.form) << b;
            EXPECT_TRUE(o.form->isVisible()) << b;
        }
        EXPECT_EQ(o.Shown("Check1(1)"), "0");  // "全チェック" ticked nothing
        EXPECT_TRUE(o.frame.shown.empty());
        EXPECT_EQ(o.frame.flag_updates, 0);
        o.Close();
    }
    Opened o(g, "Data_norin_sekkei_zousei1");
    EXPECT_EQ(o.Shown("Check1(0)"), "0");
    EXPECT_EQ(o.Shown("Text1(0)"), "");
    EXPECT_EQ(g.Older_Design.Seki_Zousei_Record.I1, before.Seki_Zousei_Record.I1);
}

// Cancel after edits leaves the project file's text byte for byte on every agricultural design form; the
// older forms and the stub leave it so even when they store their entries.
TEST(NorinSekkeiProjectText, CancelAndOlderFormsLeaveTheProjectAsItWas) {
    const char* const current[] = {"Data_norin_sekkei_jyoken", "Data_norin_sekkei_douro",
                                   "Data_norin_sekkei_hojyou", "Data_norin_sekkei_hojyou1",
                                   "Data_norin_sekkei_kangai", "Data_norin_sekkei_kangai1",
                                   "DAta_norin_sekkei_kangai2"};
    std::vector<std::string> forms(std::begin(current), std::end(current));
    forms.insert(forms.end(), std::begin(Older_Forms), std::end(Older_Forms));
    forms.push_back("Data_norin_sekkei_zousei1");
    for (const std::string& form : forms) {
        for (bool cancel : {true, false}) {
            const bool older = std::find(std::begin(current), std::end(current), form) == std::end(current);
            if (!cancel && !older) continue;
            SCOPED_TRACE(form + (cancel ? " cancel" : " close"));
            Global_Block g = norin_sekkei_test::Block();
            g.SEKI_DENKYO.D1[3] = 4.5;
            g.SEKI_JYOKEN_1.D2[2] = 30;
            const std::string before = Project_Text(g);
            Opened o(g, form);
            for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) box->setText("7");
            for (QCheckBox* box : o.form->findChildren<QCheckBox*>()) box->setChecked(true);
            // The farm road form has no cancel of its own; the stub's buttons do nothing, so it is closed.
            const bool has_cancel = o.form->Command1_Count() > 1;
            if (cancel && !has_cancel) continue;
            if (cancel) {
                o.Click(1);
                EXPECT_FALSE(o.form);
                EXPECT_EQ(o.frame.flag_updates, 0);
                EXPECT_TRUE(o.frame.shown.empty());
            } else {
                o.Close();
            }
            EXPECT_EQ(Project_Text(g), before);
        }
    }
}
