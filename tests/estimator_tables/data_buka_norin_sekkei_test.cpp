// The agricultural design editor: the files its choices name, its one automatic choice, the content's name in
// the first crew row of a new table, the column totals after two loads and on Enter, the golden file it
// writes, a table written back as read and edits that change only their value, the mended reads and writes,
// the design engine pricing what it wrote, and its tab order and select-all on focus.
#include "estimator/tables/forms/data_buka_norin_sekkei.h"

#include <gtest/gtest.h>

#include "common/code_page.h"
#include "editor_test_support.h"
#include "estimator/calc/sekkei_buka_calc.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

struct Agri_Design : ::testing::Test, With_App {
    Agri_Design() {
        g.Initial_Settings.Agri_Edition_Setting() = 17;
        g.Initial_Settings.Edition_Setting() = 16;
        question.Attach(editor);
        Choose(editor.Combo2, 0);
    }
    void Pick(int work_type, int kind, int content) {
        Choose(editor.Combo1[2], work_type);
        if (editor.Combo1[0]->currentIndex() != kind) Choose(editor.Combo1[0], kind);
        Choose(editor.Combo1[1], content);
    }
    // The table OK wrote, as the editors read it: whole, or not read for `damage` (see Expect_Written).
    Labour_Table_Buffer Written(const std::string& set, const std::string& name, const std::string& damage) {
        return Expect_Written(folder.Table(set, name), Short_18_Format, damage);
    }
    std::string Fixture_Bytes(const std::string& name) { return common::Read_File_Bytes(Fixture(name)).text; }
    // A table of one named row whose first figure is `figure`.
    void Put_One_Row(const std::string& name, double figure) {
        Labour_Table_Buffer t;
        t.Crew_Names[1] = "一行";
        t.Crew_Counts[1][1] = figure;
        ASSERT_TRUE(Buka_Write(folder.Table("roro17", name), Short_18_Format, t).ok);
    }
    QStringList Totals() const {
        QStringList texts;
        for (QLineEdit* box : editor.Totals) texts << box->text();
        return texts;
    }
    Program_Folder folder;
    Global_Block g;
    Data_buka_norin_sekkei editor{g};
    Question question;
};

}  // namespace

TEST_F(Agri_Design, ChoicesNameTheirFiles) {
    EXPECT_EQ(editor.windowTitle(), "農林　設計歩掛数量入力");
    ASSERT_EQ(editor.Combo1[2]->count(), 23);
    const struct {
        int set, work_type, kind, content;
        const char* folder;
        const char* file;
    } cases[] = {
        {0, 2, 0, 0, "roro17", "NORIN_SEKEC-00.bug"},
        {0, 3, 1, 12, "roro17", "NORIN_SEKED-112.bug"},
        {2, 1, 1, 45, "roro2", "NORIN_SEKEB-145.bug"},
        {2, 0, 2, 18, "roro2", "NORIN_SEKEA-218.bug"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Put("short18_v2.bug", c.folder, c.file);
        Choose(editor.Combo2, c.set);
        Pick(c.work_type, c.kind, c.content);
        EXPECT_EQ(editor.Shown_File(), c.file);
        EXPECT_TRUE(editor.Status_Text().startsWith(
            Unread_Figures_In(folder.Table(c.folder, c.file))));  // the fixture's figures below 0
        EXPECT_EQ(editor.Text2[1]->text(), "技師Ⅰ");
        EXPECT_EQ(editor.Text2[0]->text(), "主任技師（①）");  // the name the file holds, not the content's
    }
}

TEST_F(Agri_Design, OnlyTheOtherMeetingsChooseTheirKind) {
    Choose(editor.Combo1[2], 2);  // その他打合せ: its kind at once, its one content waits
    EXPECT_EQ(editor.Combo1[0]->currentText(), "打合せ協議");
    ASSERT_EQ(editor.Combo1[1]->count(), 1);
    EXPECT_EQ(editor.Combo1[1]->itemText(0), "その他打合せ");
    EXPECT_EQ(editor.Combo1[1]->currentIndex(), -1);
    EXPECT_TRUE(editor.Shown_File().empty());
    Choose(editor.Combo1[2], 3);  // ほ場整備: two kinds, neither chosen; the earlier contents are gone
    EXPECT_EQ(editor.Combo1[0]->count(), 2);
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), -1);
    EXPECT_EQ(editor.Combo1[1]->count(), 0);
    EXPECT_FALSE(editor.Command1[0]->isEnabled());

    // The checking task of B2 follows the edition.
    Choose(editor.Combo1[2], 1);
    Choose(editor.Combo1[0], 2);
    EXPECT_EQ(editor.Combo1[1]->itemText(24), "照査");
    g.Initial_Settings.Agri_Edition_Setting() = 1;
    Choose(editor.Combo1[0], 2);
    EXPECT_EQ(editor.Combo1[1]->itemText(24), "点検照査とりまとめ");
}

TEST_F(Agri_Design, TotalsAfterTwoLoadsAndOnEnter) {
    folder.Put("short18_v2.bug", "roro17", "NORIN_SEKEA-00.bug");
    Put_One_Row("NORIN_SEKEA-01.bug", 4);
    Pick(0, 0, 0);
    EXPECT_EQ(Totals()[0], "2.75");  // 1.5 + .25 + 0 + 3 - 2 over the named rows
    EXPECT_EQ(Totals()[1], "10.25");
    Choose(editor.Combo1[1], 1);
    EXPECT_EQ(Totals()[0], "4");  // the second table alone
    EXPECT_EQ(Totals()[1], "0");

    editor.show();
    editor.Text1[8]->setText("9");  // row 2 had no name in the table read: not counted
    editor.Text1[0]->setText("5");
    editor.Text2[1]->setText("追加");
    Press_Enter(editor.Text1[0]);
    EXPECT_TRUE(editor.Text1[1]->hasFocus());
    EXPECT_EQ(Totals()[0], "5");
    Press_Enter(editor.Text1[7]);  // last figure of row 1 to the name of row 2
    EXPECT_TRUE(editor.Text2[1]->hasFocus());
    Press_Enter(editor.Text2[1]);
    EXPECT_TRUE(editor.Text1[8]->hasFocus());
    Press_Enter(editor.Text1[143]);
    EXPECT_TRUE(editor.Text1[143]->hasFocus());

    question.answer = false;  // saved: the names as saved count from now on
    editor.Command1[0]->click();
    Press_Enter(editor.Text1[143]);
    EXPECT_EQ(Totals()[0], "14");
}

TEST_F(Agri_Design, ReadEditWriteAgainstTheGoldenFile) {
    Pick(0, 0, 0);  // not there yet: the table is new, its first row named after the content
    EXPECT_NE(editor.Status_Text().indexOf("NORIN_SEKEA-00.bug"), -1);
    EXPECT_EQ(editor.Text2[0]->text(), "現地踏査");
    EXPECT_EQ(editor.Text2[1]->text(), "");
    EXPECT_EQ(editor.Page_Box->text(), "");
    editor.Text1[0]->setText("2");
    editor.Text2[1]->setText("主任技師");
    editor.Text1[8]->setText("1");
    editor.Text1[9]->setText(" .5");
    editor.Text2[2]->setText("A,B");
    editor.Text3->setText("1");
    editor.Rate_Box->setText("3");
    editor.Page_Box->setText("12");
    editor.Item_Box->setText("3-4");
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "設計歩掛け更新");
    const std::string written = folder.Bytes("roro17", "NORIN_SEKEA-00.bug");
    EXPECT_EQ(written, Fixture_Bytes("norin_sekkei_output.bug"));
    EXPECT_NE(common::Cp932_To_Utf8(written).text.find("主任技師, 1  .5  0  0  0  0  0  0  0  0 \r\n"),
              std::string::npos);
    Pick(0, 0, 1);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Text2[2]->text(), "A,B");
    EXPECT_EQ(editor.Totals[0]->text(), "3");
}

// A table saved as it was opened is written back byte for byte, the first crew row with the name its file
// gives it and a row without a name with the figures it holds (neither shown); an edit changes only the
// value edited.
TEST_F(Agri_Design, ATableIsWrittenBackAsReadAndAnEditChangesOnlyItsValue) {
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    std::string table = common::Cp932_To_Utf8(Fixture_Bytes("short18_v2.bug")).text;
    table = replaced(table, "主任技師（①）,", "打合せ（初回）,");
    table = replaced(table, "\r\n, 0 ", "\r\n, 5 ");  // row 4, the first without a name: figure 1 is 5
    const struct {
        const char* edit;
        QLineEdit* box;
        const char* typed;
        const char* from;  // what the edit changes in the file, and to what
        const char* to;
    } cases[] = {
        {"none", nullptr, "", "", ""},
        {"row 1, figure 2", editor.Text1[1], "2", "打合せ（初回）, 1.5  .25 ", "打合せ（初回）, 1.5  2 "},
        {"row 1, name", editor.Text2[0], "打合せ（２回目）", "打合せ（初回）,", "打合せ（２回目）,"},
        {"row 4, figure 3", editor.Text1[26], "4", "\r\n, 5  0  0 ", "\r\n, 5  0  4 "},
        {"base quantity", editor.Text3, "50", "KIJYUN\r\n 100 ", "KIJYUN\r\n 50 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_TRUE(common::Write_Cp932_File(folder.Table("roro17", "NORIN_SEKEC-00.bug"), table).ok);
        Pick(2, 0, 0);  // その他打合せ: its kind at once, its one content
        EXPECT_EQ(editor.Text2[0]->text(), "打合せ（初回）");
        EXPECT_EQ(editor.Text1[24]->text(), "");  // a row without a name shows no figures
        if (c.box) c.box->setText(QString::fromUtf8(c.typed));
        editor.Command1[0]->click();
        const std::string expected = c.box ? replaced(table, c.from, c.to) : table;
        EXPECT_EQ(folder.Bytes("roro17", "NORIN_SEKEC-00.bug"), common::Utf8_To_Cp932(expected).text);
    }
}

TEST_F(Agri_Design, AVersionZeroTableIsWrittenWithEighteenRows) {
    folder.Put("short18_v0.bug", "roro17", "NORIN_SEKEC-00.bug");
    Pick(2, 0, 0);
    EXPECT_EQ(editor.Text2[15]->text(), "");  // rows 16 to 18 of a new table, nothing of a table before
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("roro17", "NORIN_SEKEC-00.bug", Fixture_Damage);
    EXPECT_EQ(t.Crew_Names[1], "主任技師（①）");
    EXPECT_EQ(t.Crew_Names[2], "技師Ⅰ");
    EXPECT_EQ(t.Crew_Counts[2][9], 7);
    EXPECT_EQ(t.Crew_Names[16], "");
    EXPECT_EQ(common::Cp932_To_Utf8(folder.Bytes("roro17", "NORIN_SEKEC-00.bug")).text.substr(0, 10),
              "ver\r\n 2 \r\n");
}

TEST_F(Agri_Design, WhatItDoesNotShowIsWrittenFromItsOwnTable) {
    folder.Put("short18_v2.bug", "roro17", "NORIN_SEKEB-00.bug");
    Put_One_Row("NORIN_SEKEB-01.bug", 4);
    Pick(1, 0, 0);
    Data_buka_norin_sekkei other(g);
    Choose(other.Combo2, 0);
    Choose(other.Combo1[2], 1);
    Choose(other.Combo1[0], 0);
    Choose(other.Combo1[1], 1);
    EXPECT_EQ(g.Labour_Table_Buffer.Expense_Rates[2], 0);

    question.answer = false;  // OK, then Cancel: the file stays as it was
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(folder.Bytes("roro17", "NORIN_SEKEB-00.bug"), Fixture_Bytes("short18_v2.bug"));
    question.answer = true;
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("roro17", "NORIN_SEKEB-00.bug", Fixture_Damage);
    EXPECT_EQ(t.Crew_Names[1], "主任技師（①）");
    EXPECT_EQ(t.Crew_Counts[1][10], 7);  // columns 9 and 10, rates 2-10 and the flags of this table
    EXPECT_EQ(t.Expense_Rates[2], 2.5);
    EXPECT_EQ(t.Expense_Rates[10], 3);
    EXPECT_EQ(t.Crew_Counts[7][10], 9);
}

// The design engine prices an agricultural table as the editor wrote it.
struct Agri_Design_Engine : test_support::Program_Folder_Test, With_App {};

TEST_F(Agri_Design_Engine, AnEditedFarmRoadTableChangesItsEntry) {
    const char* codes[] = {"C008", "C001", "C002", "C003", "C004", "C005", "C006", "C009"};
    for (int i = 0; i < 8; ++i) Set_Price(i + 1, codes[i], 10000 * (i + 1));
    g->Agri_Set_Flag = 1;
    g->Calc_Item.Base_Qty = 1;
    g->Calc_Item.Base_Unit = "km";
    g->Calc_Item.Domain_Code = "$K002";
    g->Calc_Item.Type_Code = "$T001";
    g->Calc_Item.Block_Mode = 1;
    Data_buka_norin_sekkei editor(*g);
    Question question;
    question.Attach(editor);
    Choose(editor.Combo2, 0);
    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[0], 0);
    Choose(editor.Combo1[1], 0);  // 農道-道路計画, 構想設計, 現地踏査: NORIN_SEKEA-00.bug
    ASSERT_TRUE(std::filesystem::create_directories(folder / "roro17"));
    editor.Text1[2]->setText("1");  // 主任技師, one day
    editor.Text3->setText("1");
    editor.Command1[0]->click();
    double totals[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        g->Engine_Args.Table_File_Name = "NORIN_SEKEA-00.bug";
        g->Calc_Item.Value_48 = 1;
        ASSERT_TRUE(calc::Sekkei_Buka_Calc(*g));
        totals[run] = g->Running_Totals.Item_Labour_Total;
        editor.Text1[2]->setText("2");
        editor.Command1[0]->click();
    }
    EXPECT_EQ(totals[0], 30000);
    EXPECT_EQ(totals[1], 60000);
}

TEST_F(Agri_Design, TheBaseQuantityComesFirstAndOnlyThreeKindsOfBoxSelectAllOnFocus) {
    // The first box the tab order reaches, and the box focused when the window opens.
    const auto next_tab = [this](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (w != &editor && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        return w;
    };
    QWidget* first = next_tab(&editor);
    EXPECT_EQ(first, editor.Text3) << first->objectName().toStdString();
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_TRUE(editor.Text3->hasFocus());
    // Tab leads from the base quantity to the table set, and along a row of the grid to the next name.
    const struct {
        QWidget* from;
        QWidget* to;
    } tabs[] = {
        {editor.Text3, editor.Combo2},         {editor.Text1[7], editor.Text2[1]},
        {editor.Text2[17], editor.Text1[136]}, {editor.Rate_Box, editor.Command1[0]},
        {editor.Command1[1], &editor},  // and round to the base quantity
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.from->objectName().toStdString());
        EXPECT_EQ(next_tab(t.from), t.to);
    }

    editor.Text3->setText("1.5");
    editor.Text2[2]->setText("技師");
    editor.Text1[9]->setText("2");
    editor.Rate_Box->setText("3");
    editor.Totals[0]->setText("4");
    editor.Page_Box->setText("p");
    editor.Item_Box->setText("i");
    const struct {
        QLineEdit* box;
        bool selects;
    } boxes[] = {
        {editor.Text3, true},     {editor.Text2[2], true},   {editor.Text1[9], true},
        {editor.Rate_Box, false}, {editor.Totals[0], false}, {editor.Page_Box, false},
        {editor.Item_Box, false},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        editor.Combo2->setFocus();
        b.box->deselect();
        b.box->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(b.box->hasFocus());
        EXPECT_EQ(b.box->hasSelectedText(), b.selects);
    }
}

// A figure the editor could not read is shown as the file wrote it; OK writes the table back byte for byte,
// and a figure typed into its box is written as typed. The table is the shipped design one.
TEST_F(Agri_Design, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_norin_sekkei;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "NORIN_SEKEA-00.bug", Short_18_Format, Shipped_Text("SEKEU-00.bug"),
        [this] { Pick(0, 0, 0); },
        {
            {"業務着手時, 0  0  .5 ", "業務着手時, 0  0  1.2.3 ", [](const E& e) { return e.Text1[2]; },
             "1.2.3", "書かれているとおりに表示した値: BUKAKARI 1行目「業務着手時」の 3 番目の値「1.2.3」。",
             "4行目、BUKAKARI 1行目「業務着手時」の「1.2.3」は数値ではありません", ".5"},
            {"HIMOKU\r\n 0 ", "HIMOKU\r\n abc ", [](const E& e) { return e.Rate_Box; }, "abc",
             "書かれているとおりに表示した値: HIMOKU の 1 番目の値「abc」。",
             "23行目、HIMOKUの「abc」は数値ではありません", "0"},
        });
}
