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
    // The table OK wrote, as the editors read it: whole, or not read for `damage` (see Expect_Written).
    Labour_Table_Buffer Written(const std::string& folder_name, const std::string& name,
                                const std::string& damage) {
        return Expect_Written(folder.Table(folder_name, name), Full_Format, damage);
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
    EXPECT_EQ(editor.Text2[1]->text(), "Z002");  // quantity -1, which prices nothing: shown as written
    EXPECT_EQ(editor.Text4[5]->text(), "-1");
    EXPECT_EQ(editor.Text8[0]->text(), "K113");
    EXPECT_EQ(editor.Combo4[0]->currentText(), "日");
    EXPECT_EQ(editor.Text8[1]->text(), "K200");  // quantity empty, which prices nothing: shown empty
    EXPECT_EQ(editor.Text5[5]->text(), "");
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
    Labour_Table_Buffer t = Written("roro17", "DOSIB-06.bug", Fixture_Damage);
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
    EXPECT_EQ(Written("roro2", "DOSIB-06.bug", Fixture_Damage).Crew_Names[1], "主任技師（①）");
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
    Labour_Table_Buffer t = Written("roro17", "DOSIB-05.bug", "");
    EXPECT_EQ(t.Crew_Names[1], "");
    EXPECT_EQ(t.Crew_Names[2], "");  // nothing of the table read before
    EXPECT_EQ(t.Material_Codes[2], "");
    EXPECT_EQ(t.Machine_Codes[2], "");
    EXPECT_EQ(t.Page_Text, "");
}

// A new table is written only where no file stands: not into another table set whose file the window never
// read. Once written, the file is the table shown, and ＯＫ writes it again.
TEST_F(Soil, ANewTableIsWrittenOnlyWhereNoFileStands) {
    Choose_Hard_Rock();
    Choose(editor.Combo1[1], 5);  // 軟岩Ⅱ: no file in roro17
    folder.Put("full_v2.bug", "roro2", "DOSIB-05.bug");
    const std::string other = folder.Bytes("roro2", "DOSIB-05.bug");
    Choose(editor.Combo2, 2);
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 0);
    EXPECT_EQ(question.failure.toStdString(),
              "歩掛ファイル " + folder.Table("roro2", "DOSIB-05.bug").string() +
                  " があります。新しい歩掛はファイルのないところにだけ書き込みます。ファイルはそのまま残します。"
                  "この歩掛を選び直して読んでから直してください。");
    EXPECT_EQ(folder.Bytes("roro2", "DOSIB-05.bug"), other);
    Choose(editor.Combo2, 0);
    editor.Command1[0]->click();
    editor.Text3->setText("2");
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 2);
    EXPECT_EQ(Written("roro17", "DOSIB-05.bug", "").Base_Quantity, 2);
}

TEST_F(Soil, AWriteThatFailsSaysSo) {
    Choose(editor.Combo2, 3);  // no folder roro3
    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[1], 0);
    editor.Command1[0]->click();
    EXPECT_NE(question.failure.indexOf("DOSIB-00.bug"), -1);
    EXPECT_NE(editor.Status_Text().indexOf("DOSIB-00.bug"), -1);
}

// A figure the editor could not read (blank, not a number as written, below 0, a unit position that names no
// unit) is shown as the file wrote it, in a row shown for it that the editor would not show otherwise, and
// the status names it and says how it is shown, or that the window does not show it. OK, the boxes as they
// opened, writes the table back byte for byte, so the calculation tells the figure as it told it before (it
// used to write a blank base, "abc" or "1.2.3" as 0 or 1.2, a blank unit as 0, and keep a row it did not show
// without a word). A figure typed into the box, or a unit chosen, is written so: the shipped table again.
TEST_F(Soil, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_dositu;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "DOSIB-00.bug", Full_Format, Shipped_Text("DOSIB-00.bug"),
        [this] {
            Choose(editor.Combo2, 0);
            Choose(editor.Combo1[2], 0);
            Choose(editor.Combo1[1], 0);
        },
        {
            {"KIJYUN\r\n 10 \r\n", "KIJYUN\r\n\r\n", [](const E& e) { return e.Text3; }, "",
             "書かれているとおりに表示した値: KIJYUN の値（空）。", "KIJYUN の値が空です", "10"},
            {"ボーリング作業, .4  .6 ", "ボーリング作業, .4  abc ", [](const E& e) { return e.Text1[2]; },
             "abc", "書かれているとおりに表示した値: ROUMUHI 1行目「ボーリング作業」の 2 番目の値「abc」。",
             "20行目、ROUMUHI 1行目「ボーリング作業」の「abc」は数値ではありません", ".6"},
            {"BUKAKARI\r\n, 0 ", "BUKAKARI\r\n, 1.2.3 ", [](const E& e) { return e.Text6[1]; }, "1.2.3",
             "書かれているとおりに表示した値: BUKAKARI 1行目の 1 番目の値「1.2.3」。",
             "4行目、BUKAKARI 1行目の「1.2.3」は数値ではありません", "0"},
            {"BUKAKARI\r\n, 0 ", "BUKAKARI\r\n, １０ ", [](const E& e) { return e.Text6[1]; }, "１０",
             "書かれているとおりに表示した値: BUKAKARI 1行目の 1 番目の値「１０」。",
             "4行目、BUKAKARI 1行目の「１０」は数値ではありません", "0"},
            {"Z003,メタルクラウン,,2,0.5,", "Z003,メタルクラウン,,2,,", [](const E& e) { return e.Text4[2]; },
             "", "書かれているとおりに表示した値: ZAIRYOU 1行目「メタルクラウン」の数量（空）。",
             "ZAIRYOU 1行目「メタルクラウン」の数量が空です", "0.5"},
            {"Z007,コアチューブ,,3,0.1,", "Z007,コアチューブ,,3,-1,", [](const E& e) { return e.Text4[5]; },
             "-1", "書かれているとおりに表示した値: ZAIRYOU 2行目「コアチューブ」の数量「-1」。",
             "ZAIRYOU 2行目「コアチューブ」の数量「-1」は 0 より小さい値です", "0.1"},
            {"Z041,ベントナイト,,8,5,", "Z041,ベントナイト,,8,abc,", [](const E& e) { return e.Text4[11]; },
             "abc", "書かれているとおりに表示した値: ZAIRYOU 4行目「ベントナイト」の数量「abc」。",
             "ZAIRYOU 4行目「ベントナイト」の数量「abc」は数値ではありません", "5"},
            {"Z040,ケーシングパイプ,,1,2,25", "Z040,ケーシングパイプ,,1,2,2.5.0",
             [](const E& e) { return e.Text9[2]; }, "2.5.0",
             "書かれているとおりに表示した値: ZAIRYOU 3行目「ケーシングパイプ」の損率「2.5.0」。",
             "ZAIRYOU 3行目「ケーシングパイプ」の損率「2.5.0」は数値ではありません", "25"},
            {"K201,ボーリングマシン損料,,7,1.5,", "K201,ボーリングマシン損料,,7,,",
             [](const E& e) { return e.Text5[2]; }, "",
             "書かれているとおりに表示した値: KIKAI 1行目「ボーリングマシン損料」の数量（空）。",
             "KIKAI 1行目「ボーリングマシン損料」の数量が空です", "1.5"},
            {"K201,ボーリングマシン損料,,7,1.5,", "K201,ボーリングマシン損料,,7,abc,",
             [](const E& e) { return e.Text5[2]; }, "abc",
             "書かれているとおりに表示した値: KIKAI 1行目「ボーリングマシン損料」の数量「abc」。",
             "KIKAI 1行目「ボーリングマシン損料」の数量「abc」は数値ではありません", "1.5"},
            {"K201,ボーリングマシン損料,,7,1.5,", "K201,ボーリングマシン損料,,7,-1,",
             [](const E& e) { return e.Text5[2]; }, "-1",
             "書かれているとおりに表示した値: KIKAI 1行目「ボーリングマシン損料」の数量「-1」。",
             "KIKAI 1行目「ボーリングマシン損料」の数量「-1」は 0 より小さい値です", "1.5"},
            {"Z003,メタルクラウン,,2,", "Z003,メタルクラウン,,,", [](const E& e) { return e.Combo3[0]; }, "",
             "書かれているとおりに表示した値: ZAIRYOU 1行目「メタルクラウン」の単位（空）。",
             "ZAIRYOU 1行目「メタルクラウン」の単位が空です", "個"},
            {"Z003,メタルクラウン,,2,", "Z003,メタルクラウン,,1.5,", [](const E& e) { return e.Combo3[0]; },
             "1.5", "書かれているとおりに表示した値: ZAIRYOU 1行目「メタルクラウン」の単位「1.5」。",
             "ZAIRYOU 1行目「メタルクラウン」の単位「1.5」は整数ではありません", "個"},
            {"K201,ボーリングマシン損料,,7,", "K201,ボーリングマシン損料,,abc,",
             [](const E& e) { return e.Combo4[0]; }, "abc",
             "書かれているとおりに表示した値: KIKAI 1行目「ボーリングマシン損料」の単位「abc」。",
             "KIKAI 1行目「ボーリングマシン損料」の単位「abc」は数値ではありません", "日"},
            {"準備・片付け, 0  0  .1 ", "準備・片付け, 0 ,, .1 ", nullptr, "",
             "この画面に表示しない値: ROUMUHI 2行目「準備・片付け」の 2 番目の値（空）。",
             "ROUMUHI 2行目「準備・片付け」の 2 番目の値が空です", ""},
        });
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
    EXPECT_EQ(Written("roro17", "DOSIJ-55.bug", Fixture_Damage).Crew_Counts[3][1], 4);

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

// Every shipped 地質調査 table, opened in the editor and saved as it opened, is the shipped file byte for
// byte, which a calculation prices from.
TEST_F(Soil, EveryShippedTableSavedAsItOpenedStillPrices) {
    int saved = 0;
    EXPECT_EQ(Saved_As_Opened_Changed(editor, folder, saved), std::vector<std::string>{});
    EXPECT_GT(saved, 10);
}
