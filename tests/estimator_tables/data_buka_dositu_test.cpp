// The soil editor and, through it, the editor base: the cascade, the table on screen, OK and Cancel, the
// overwrite question, a missing table, the views, the code look-up and the Enter chains.
#include "estimator/tables/forms/data_buka_dositu.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

struct Soil : ::testing::Test, With_App {
    Soil() {
        g.Initial_Settings.Edition_Setting() = 17;
        folder.Put("full_v2.bug", "roro17", "DOSIB-06.bug");
        question.Attach(editor);
    }
    // 基本 (roro17), 機械ボーリング, its only kind, content 硬岩.
    void Choose_Hard_Rock() {
        Choose(editor.Combo2, 0);
        Choose(editor.Combo1[2], 0);
        Choose(editor.Combo1[1], 6);
    }
    // The table OK wrote, as the editors read it: whole, every figure as written (the fixture's figures below
    // 0 and its blank machine quantity are told as the calculation tells them).
    Labour_Table_Buffer Written(const std::string& folder_name, const std::string& name) {
        Labour_Table_Buffer t;
        const Table_Read_Result r = Buka_Read(folder.Table(folder_name, name), Full_Format, t);
        EXPECT_TRUE(r.ok || !r.unpriced.empty()) << r.message;
        return t;
    }
    Program_Folder folder;
    Global_Block g;
    Data_buka_dositu editor{g};
    Question question;
};

}  // namespace

TEST_F(Soil, CascadeChoosesTheOnlyKindButNoContent) {
    EXPECT_EQ(editor.windowTitle(), "地質調査歩掛数量入力");
    ASSERT_EQ(editor.Combo1[2]->count(), 10);
    Choose(editor.Combo1[2], 0);
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(editor.Combo1[1]->count(), 7);
    EXPECT_EQ(editor.Combo1[1]->currentIndex(), -1);
    EXPECT_TRUE(editor.Shown_File().empty());
    EXPECT_FALSE(editor.Command1[0]->isEnabled());  // nothing read yet: OK names no table

    Choose(editor.Combo1[2], 6);  // 現場内小運搬: two kinds, neither chosen, no contents yet
    EXPECT_EQ(editor.Combo1[0]->count(), 2);
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), -1);
    EXPECT_EQ(editor.Combo1[1]->count(), 0);
}

TEST_F(Soil, ATableIsShownInItsBoxes) {
    Choose_Hard_Rock();
    EXPECT_EQ(editor.Shown_File(), "DOSIB-06.bug");
    EXPECT_EQ(editor.Folder_Suffix(), "17");
    EXPECT_EQ(editor.Text6[0]->text(), "主任技師（①）");
    EXPECT_EQ(editor.Text6[1]->text(), "1.5");
    EXPECT_EQ(editor.Text6[2]->text(), "0.25");
    EXPECT_EQ(editor.Text1[0]->text(), "地質調査員");
    EXPECT_EQ(editor.Text2[0]->text(), "Z001");
    EXPECT_EQ(editor.Text4[1]->text(), "１０㍑缶");
    EXPECT_EQ(editor.Combo3[0]->currentText(), "㍑");
    EXPECT_EQ(editor.Text9[0]->text(), "3");
    EXPECT_EQ(editor.Text2[1]->text(), "");  // quantity -1: not shown
    EXPECT_EQ(editor.Text8[0]->text(), "K113");
    EXPECT_EQ(editor.Combo4[0]->currentText(), "日");
    EXPECT_EQ(editor.Text8[1]->text(), "");  // quantity empty: not shown
    EXPECT_EQ(editor.Text3->text(), "1");
    EXPECT_EQ(editor.Text7[1]->text(), "2.5");
    EXPECT_EQ(editor.Text7[2]->text(), "15");
    EXPECT_EQ(editor.Text10->text(), "P-12～13");
    EXPECT_EQ(g.Labour_Table_Buffer.Crew_Names[1], "主任技師（①）");
}

TEST_F(Soil, OkWritesTheEditAndKeepsWhatIsNotShown) {
    Choose_Hard_Rock();
    editor.Text6[1]->setText("2");
    editor.Text2[2]->setText("Z009");
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(question.title, "地質歩掛け更新");
    EXPECT_EQ(question.text, "データを上書きします。");
    Labour_Table_Buffer t = Written("roro17", "DOSIB-06.bug");
    EXPECT_EQ(t.Crew_Counts[1][1], 2);
    EXPECT_EQ(t.Crew_Counts[1][9], 0.5);  // column 9 is not shown
    EXPECT_EQ(t.Crew_Names[2], "技師Ⅰ");  // row 2 is not shown
    EXPECT_EQ(t.Material_Codes[2], "Z002");
    EXPECT_EQ(t.Material_Fields[2][4], "-1");
    EXPECT_EQ(t.Material_Codes[3], "Z009");
    EXPECT_EQ(t.Machine_Codes[2], "K200");
    EXPECT_EQ(t.Machine_Fields[1][5], "x");
    EXPECT_EQ(t.Page_Text, "P-12～13");
}

TEST_F(Soil, CancelInTheQuestionWritesNothing) {
    Choose_Hard_Rock();
    std::string before = folder.Bytes("roro17", "DOSIB-06.bug");
    editor.Text6[1]->setText("9");
    question.answer = false;
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(folder.Bytes("roro17", "DOSIB-06.bug"), before);
}

TEST_F(Soil, AnotherTableSetTakesTheShownTable) {
    Choose_Hard_Rock();
    Choose(editor.Combo2, 2);
    EXPECT_EQ(editor.Text6[0]->text(), "主任技師（①）");  // nothing read
    editor.Command1[0]->click();
    EXPECT_EQ(Written("roro2", "DOSIB-06.bug").Crew_Names[1], "主任技師（①）");
}

TEST_F(Soil, AMissingTableIsShownEmptyAndWrittenEmpty) {
    Choose_Hard_Rock();
    Choose(editor.Combo1[1], 5);  // 軟岩Ⅱ: no file
    EXPECT_EQ(editor.Shown_File(), "DOSIB-05.bug");
    EXPECT_NE(editor.Status_Text().indexOf("DOSIB-05.bug"), -1);
    EXPECT_EQ(editor.Text6[0]->text(), "");
    EXPECT_EQ(editor.Text2[0]->text(), "");
    EXPECT_EQ(editor.Text10->text(), "");
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("roro17", "DOSIB-05.bug");
    EXPECT_EQ(t.Crew_Names[1], "");
    EXPECT_EQ(t.Crew_Names[2], "");  // nothing of the table read before
    EXPECT_EQ(t.Material_Codes[2], "");
    EXPECT_EQ(t.Machine_Codes[2], "");
    EXPECT_EQ(t.Page_Text, "");
}

TEST_F(Soil, AWriteThatFailsSaysSo) {
    Choose(editor.Combo2, 3);  // no folder roro3
    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[1], 0);
    editor.Command1[0]->click();
    EXPECT_NE(question.failure.indexOf("DOSIB-00.bug"), -1);
    EXPECT_NE(editor.Status_Text().indexOf("DOSIB-00.bug"), -1);
}

// A table with a figure the calculation prices no line from (a material's quantity written "1.2.3", a blank
// base quantity) is shown with every figure as written, a blank one as the 0 the table holds, and the editor
// says which figure it is, as the calculation does, and that a blank is shown as 0 (it said the blank base
// was shown as written, under a box showing 0); OK writes the table back as it stands.
TEST_F(Soil, AFigureThatPricesNoLineIsShownAsWrittenAndNamed) {
    const std::string shipped =
        common::Read_Cp932_File(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17" / "DOSIB-00.bug").text;
    const struct {
        const char *from, *to, *named;
        const char* quantity;  // of the first material, as shown
        bool blank;            // the figure is a blank, shown as 0
    } cases[] = {
        {"Z003,メタルクラウン,,2,0.5,", "Z003,メタルクラウン,,2,1.2.3,",
         "ZAIRYOU 1行目「メタルクラウン」の数量「1.2.3」は数値ではありません", "1.2.3", false},
        {"KIJYUN\r\n 10 ", "KIJYUN\r\n ", "KIJYUN の値が空です", "0.5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::string text = shipped;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.from).size(), c.to);
        ASSERT_TRUE(common::Write_Cp932_File(folder.Table("roro17", "DOSIB-00.bug"), text).ok);
        Choose(editor.Combo2, 0);
        Choose(editor.Combo1[2], 0);
        Choose(editor.Combo1[1], 0);
        EXPECT_EQ(editor.Shown_File(), "DOSIB-00.bug");
        EXPECT_EQ(editor.Status_Text(),
                  Shown_As_Written(folder.Table("roro17", "DOSIB-00.bug"), c.named, c.blank));
        EXPECT_EQ(editor.Text2[0]->text(), "Z003");
        EXPECT_EQ(editor.Text4[2]->text(), c.quantity);
        EXPECT_EQ(editor.Text4[8]->text(), "2");  // the casing pipe's quantity
        EXPECT_EQ(editor.Text9[2]->text(), "25");
        EXPECT_EQ(editor.Text7[0]->text(), "5");
        editor.Command1[0]->click();
        const Labour_Table_Buffer t = Written("roro17", "DOSIB-00.bug");
        EXPECT_EQ(t.Material_Fields[1][4], c.quantity);
        EXPECT_EQ(t.Material_Fields[3][5], "25");
    }
}

TEST_F(Soil, WorkTypeNineSetsItsCaptions) {
    Choose(editor.Combo1[2], 9);
    EXPECT_EQ(editor.Label1[6]->text(), "６）経費率");
    EXPECT_EQ(editor.Label1[7]->text(), "労務費の");
    EXPECT_EQ(editor.Label1[11]->text(), "労務費の");
    Choose(editor.Combo1[2], 1);
    EXPECT_EQ(editor.Label1[6]->text(), "６）雑　品");
    EXPECT_EQ(editor.Label1[7]->text(), "材料費計の");
    EXPECT_EQ(editor.Label1[11]->text(), "人件費計の");
}

TEST_F(Soil, TheCrewGridViewStoresItsRows) {
    folder.Put("full_v2.bug", "roro17", "DOSIJ-55.bug");
    editor.show();
    Choose(editor.Combo2, 0);
    Choose(editor.Combo1[2], 8);
    Choose(editor.Combo1[0], 5);
    Choose(editor.Combo1[1], 5);
    EXPECT_EQ(editor.Shown_File(), "DOSIJ-55.bug");
    EXPECT_TRUE(editor.Text6[18]->isVisible());
    EXPECT_FALSE(editor.Text6[27]->isVisible());
    EXPECT_FALSE(editor.Text2[0]->isVisible());
    EXPECT_EQ(editor.T_cnt, 26);
    EXPECT_EQ(editor.Text6[18]->text(), "測量～作業");
    editor.Text6[19]->setText("4");
    editor.Command1[0]->click();
    EXPECT_EQ(Written("roro17", "DOSIJ-55.bug").Crew_Counts[3][1], 4);

    Choose(editor.Combo1[2], 9);
    Choose(editor.Combo1[0], 0);
    Choose(editor.Combo1[1], 0);
    EXPECT_TRUE(editor.Text6[45]->isVisible());
    EXPECT_TRUE(editor.Text6[45]->isReadOnly());  // six rows shown, five stored
    EXPECT_FALSE(editor.Text6[36]->isReadOnly());
    EXPECT_EQ(editor.T_cnt, 53);
}

TEST_F(Soil, CodeLookUpScansEveryLoadedRow) {
    g.Price_Counts.Material_Count = 250;
    g.Material_Price_Table.Code[230] = "M230";
    g.Material_Price_Table.Name[230] = "ベントナイト";
    g.Material_Price_Table.Spec[230] = "２５㎏";
    g.Material_Price_Table.Unit[230] = 8;
    editor.show();
    Choose_Hard_Rock();
    editor.Text2[5]->setText("M230");
    Press_Enter(editor.Text2[5]);
    EXPECT_EQ(editor.Text4[15]->text(), "ベントナイト");
    EXPECT_EQ(editor.Text4[16]->text(), "２５㎏");
    EXPECT_EQ(editor.Combo3[5]->currentText(), "㎏");

    // An empty code box finds nothing, not the first empty row behind the prices.
    editor.Text2[6]->clear();
    editor.Text4[18]->setText("残す");
    Press_Enter(editor.Text2[6]);
    EXPECT_EQ(editor.Text4[18]->text(), "残す");
}

TEST_F(Soil, EnterChainsAndSelectAll) {
    editor.show();
    QApplication::setActiveWindow(&editor);
    Choose_Hard_Rock();
    Press_Enter(editor.Text1[4]);
    EXPECT_TRUE(editor.Text1[5]->hasFocus());
    Press_Enter(editor.Text9[11]);
    EXPECT_TRUE(editor.Text9[11]->hasFocus());
    Press_Enter(editor.Text4[2]);
    EXPECT_TRUE(editor.Text9[0]->hasFocus());
    Press_Enter(editor.Text9[0]);
    EXPECT_TRUE(editor.Text2[1]->hasFocus());
    Press_Enter(editor.Text6[7]);
    EXPECT_TRUE(editor.Text6[8]->hasFocus());
    Press_Enter(editor.Text6[8]);  // T_cnt 8 in the table view
    EXPECT_TRUE(editor.Text6[8]->hasFocus());

    editor.Text3->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(editor.Text3->selectedText(), editor.Text3->text());
}

// Every shipped 地質調査 table, opened in the editor and saved as it opened, is one a calculation prices from:
// what the editor writes back of a figure (an empty box, a row it does not show) holds to the rule every
// reader of a table holds.
TEST_F(Soil, EveryShippedTableSavedAsItOpenedStillPrices) {
    int saved = 0;
    EXPECT_EQ(Saved_As_Opened_Unpriced(editor, folder, Full_Format, saved), std::vector<std::string>{});
    EXPECT_GT(saved, 10);
}
