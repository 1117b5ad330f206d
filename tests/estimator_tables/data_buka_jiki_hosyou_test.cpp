// The magnetic and compensation editors: their file names and folders, what a fixture table shows, what OK
// writes (a golden file, older versions written whole, hidden values passed through), Cancel, a missing or
// short table that leaves nothing of the table before, the column totals and the field/office flags.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <fstream>

#include "editor_test_support.h"
#include "estimator/tables/forms/data_buka_hosyou.h"
#include "estimator/tables/forms/data_buka_jiki.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

template <class E>
struct Editor : ::testing::Test, With_App {
    Editor() {
        g.Initial_Settings.Edition_Setting() = 17;
        g.Initial_Settings.Agri_Edition_Setting() = 17;
        question.Attach(editor);
    }
    // 基本, then the work type, kind and content.
    void Open(int work_type, int kind, int content) {
        Choose(editor.Combo2, 0);
        Choose(editor.Combo1[2], work_type);
        Choose(editor.Combo1[0], kind);
        Choose(editor.Combo1[1], content);
    }
    // The table OK wrote, as the editors read it: whole, or not read for `damage` (see Expect_Written); every
    // table is written in version 2.
    Labour_Table_Buffer Written(const std::string& name, const Table_Format& format,
                                const std::string& damage) {
        const Labour_Table_Buffer t = Expect_Written(folder.Table("roro17", name), format, damage);
        EXPECT_EQ(folder.Bytes("roro17", name).rfind("ver\r\n 2 \r\n", 0), 0u);
        return t;
    }
    Program_Folder folder;
    Global_Block g;
    E editor{g};
    Question question;
};

using Magnetic = Editor<Data_buka_jiki>;
using Compensation = Editor<Data_buka_hosyou>;

}  // namespace

TEST_F(Magnetic, FileAndFolderOfAChoice) {
    EXPECT_EQ(editor.windowTitle(), "磁気探査歩掛数量入力");
    g.Initial_Settings.Edition_Setting() = 9;
    Open(1, 9, 2);
    EXPECT_EQ(editor.Combo1[1]->count(), 3);
    EXPECT_EQ(editor.Shown_File(), "JIKIB-92.bug");
    EXPECT_EQ(editor.Folder_Suffix(), "9");
    Choose(editor.Combo1[2], 3);  // 鉛直磁気探査（国交タイプ）: one kind, two contents
    EXPECT_TRUE(editor.Shown_File().empty());
    Choose(editor.Combo1[0], 0);
    Choose(editor.Combo1[1], 1);
    EXPECT_EQ(editor.Shown_File(), "JIKID-01.bug");
    EXPECT_EQ(editor.Combo3[0]->count(), 18);
    EXPECT_EQ(editor.Combo3[0]->itemText(17), "巻");
}

TEST_F(Magnetic, TheTableShownAndAnEditWrittenAsTheGoldenFile) {
    folder.Put("full_v2.bug", "roro17", "JIKIA-40.bug");
    Open(0, 4, 0);
    EXPECT_EQ(editor.Text6[0]->text(), "主任技師（①）");
    EXPECT_EQ(editor.Text6[1]->text(), "1.5");
    EXPECT_FALSE(editor.Text6[7]->isVisibleTo(&editor));
    EXPECT_EQ(editor.Text6[8]->text(), "1");  // hidden, passed through
    EXPECT_EQ(editor.Text1[0]->text(), "地質調査員");
    EXPECT_EQ(editor.Text1[7]->text(), "0");
    EXPECT_EQ(editor.Text2[0]->text(), "Z001");
    EXPECT_EQ(editor.Combo3[0]->currentText(), "㍑");
    EXPECT_FALSE(editor.Text9[0]->isVisibleTo(&editor));
    EXPECT_EQ(editor.Text9[0]->text(), "3");
    EXPECT_EQ(editor.Text2[1]->text(), "Z002");  // quantity -1, which prices nothing: shown as written
    EXPECT_EQ(editor.Text4[5]->text(), "-1");
    EXPECT_EQ(editor.Text2[3]->text(), "0");  // a row of "0": shown, its texts empty
    EXPECT_EQ(editor.Text4[9]->text(), "");
    EXPECT_EQ(editor.Text4[11]->text(), "");
    EXPECT_EQ(editor.Combo3[3]->currentText(), "人");
    EXPECT_EQ(editor.Text8[0]->text(), "K113");
    EXPECT_EQ(editor.Text8[1]->text(), "K200");  // quantity empty, which prices nothing: shown empty
    EXPECT_EQ(editor.Text5[5]->text(), "");
    EXPECT_EQ(editor.Text3->text(), "1");
    EXPECT_EQ(editor.Text7[2]->text(), "15");
    EXPECT_EQ(editor.Text10->text(), "P-12～13");

    editor.Text6[2]->setText("0.75");
    editor.Text1[6]->setText("1.2");
    editor.Text2[2]->setText("K205");
    editor.Text4[6]->setText("磁気探査機");
    editor.Combo3[2]->setCurrentIndex(17);
    editor.Text4[8]->setText("2");
    editor.Text5[2]->setText("3.5");
    editor.Text11->setText("第5章");
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(question.title, "磁気探査歩掛け更新");
    EXPECT_EQ(question.text, "データを上書きします。");
    const std::string written = folder.Bytes("roro17", "JIKIA-40.bug");
    if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
        std::ofstream(Fixture("jiki_edited.bug"), std::ios::binary) << written;
        return;
    }
    EXPECT_EQ(written, common::Read_File_Bytes(Fixture("jiki_edited.bug")).text);
}

TEST_F(Magnetic, OlderVersionsAreWrittenWholeWithNothingOfTheTableBefore) {
    folder.Put("full_v2.bug", "roro17", "JIKIA-00.bug");
    folder.Put("full_v1.bug", "roro17", "JIKIA-10.bug");
    folder.Put("full_v0.bug", "roro17", "JIKIA-20.bug");
    Open(0, 0, 0);
    Choose(editor.Combo1[0], 1);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Text10->text(), "");  // version 1 has no page texts
    EXPECT_EQ(editor.Text7[2]->text(), "15");
    editor.Command1[0]->click();
    Labour_Table_Buffer v1 = Written("JIKIA-10.bug", Full_Format, Fixture_Damage);
    EXPECT_EQ(v1.Material_Rate, 15);
    EXPECT_EQ(v1.Page_Text, "");

    Choose(editor.Combo1[0], 2);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Text7[2]->text(), "0");  // version 0 has no material rate
    editor.Command1[0]->click();
    Labour_Table_Buffer v0 = Written("JIKIA-20.bug", Full_Format, Fixture_Damage);
    EXPECT_EQ(v0.Material_Rate, 0);
    EXPECT_EQ(v0.Page_Text, "");
    EXPECT_EQ(v0.Item_Text, "");
    EXPECT_EQ(v0.Crew_Names[2], "技師Ⅰ");  // crew row 2 is not shown: kept from the file
    EXPECT_EQ(v0.Machine_Fields[1][5], "x");
}

TEST_F(Magnetic, HiddenValuesAndUnitsPassThrough) {
    std::string text = common::Read_File_Bytes(Fixture("full_v2.bug")).text;
    text.replace(text.find("Z002,"), 5, "Z00X,");
    text.replace(text.find(",6,12.5,3"), 9, ",23,12.5,3");  // a unit outside the list
    folder.Put("full_v2.bug", "roro17", "JIKIE-50.bug");
    std::ofstream(folder.Table("roro17", "JIKIE-50.bug"), std::ios::binary) << text;
    Open(4, 5, 0);
    EXPECT_EQ(editor.Combo3[0]->currentText(), "23");
    editor.Text4[0]->setText("軽油,ガソリン");  // a "," typed into a name does not split its row
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("JIKIE-50.bug", Full_Format, Fixture_Damage);
    EXPECT_EQ(t.Material_Fields[1][3], "23");
    EXPECT_EQ(t.Material_Fields[1][2], "１０㍑缶");
    EXPECT_EQ(t.Material_Fields[1][4], "12.5");
    EXPECT_EQ(t.Material_Fields[1][5], "3");
    EXPECT_EQ(t.Crew_Counts[1][7], 0);
    EXPECT_EQ(t.Crew_Counts[1][8], 1);
    EXPECT_EQ(t.Crew_Counts[1][9], 0.5);
    EXPECT_EQ(t.Material_Codes[2], "Z00X");  // shown (quantity -1) and written as read
    EXPECT_EQ(t.Material_Fields[2][4], "-1");
    EXPECT_EQ(t.Material_Fields[4][1], "");  // "0" shown empty, written empty
    EXPECT_EQ(t.Material_Fields[4][4], "");
    EXPECT_EQ(t.Machine_Codes[2], "K200");
}

TEST_F(Magnetic, CancelAtTheQuestionAndAMissingTable) {
    folder.Put("full_v2.bug", "roro17", "JIKIC-20.bug");
    Open(2, 2, 0);
    const std::string before = folder.Bytes("roro17", "JIKIC-20.bug");
    editor.Text6[1]->setText("9");
    question.answer = false;
    editor.Command1[0]->click();
    EXPECT_EQ(folder.Bytes("roro17", "JIKIC-20.bug"), before);

    question.answer = true;
    // The figure typed and not written is asked about as the kind changes, and dropped.
    int asked = 0;
    editor.Ask_Unwritten = [&asked](const QString&, const QString&) {
        ++asked;
        return Labour_Table_Editor::Unwritten_Answer::Drop;
    };
    Choose(editor.Combo1[0], 3);  // 資料解析: no file
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(editor.Command1[0]->isEnabled());  // nothing chosen since the kind changed
    Choose(editor.Combo1[1], 0);
    EXPECT_NE(editor.Status_Text().indexOf("JIKIC-30.bug"), -1);
    EXPECT_EQ(editor.Text6[0]->text(), "");
    EXPECT_EQ(editor.Text2[0]->text(), "");
    EXPECT_EQ(editor.Text10->text(), "");
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("JIKIC-30.bug", Full_Format, "");
    EXPECT_EQ(t.Crew_Names[1], "");
    EXPECT_EQ(t.Crew_Names[2], "");
    EXPECT_EQ(t.Material_Codes[1], "");
    EXPECT_EQ(t.Machine_Fields[1][5], "");
    EXPECT_EQ(t.Page_Text, "");
}

TEST_F(Magnetic, CodeLookUpOverEveryLoadedRowAndEnter) {
    g.Material_Price_Table.Code[250] = "K206";
    g.Material_Price_Table.Name[250] = "特装運搬車";
    g.Material_Price_Table.Spec[250] = "4t";
    g.Material_Price_Table.Unit[250] = 15;
    g.Price_Counts.Material_Count = 250;
    Open(1, 9, 1);
    editor.Text2[4]->setText("K206");
    Press_Enter(editor.Text2[4]);
    EXPECT_EQ(editor.Text4[12]->text(), "特装運搬車");
    EXPECT_EQ(editor.Text4[13]->text(), "4t");
    EXPECT_EQ(editor.Combo3[4]->currentText(), "時");
    EXPECT_EQ(QApplication::focusWidget(), editor.Text4[12]);
    const std::pair<QLineEdit*, QLineEdit*> chain[] = {
        {editor.Text3, editor.Text7[0]},   {editor.Text7[2], editor.Text6[0]}, {editor.Text6[4], editor.Text6[5]},
        {editor.Text6[6], editor.Text6[6]}, {editor.Text1[6], editor.Text1[7]}, {editor.Text1[7], editor.Text1[7]},
        {editor.Text4[5], editor.Text2[2]}, {editor.Text4[35], editor.Text4[35]}, {editor.Text5[2], editor.Text5[3]},
        {editor.Text5[11], editor.Text5[11]}};
    for (const auto& [from, to] : chain) {
        Press_Enter(from);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
}

TEST_F(Compensation, CascadeFolderAndTheTableShown) {
    EXPECT_EQ(editor.windowTitle(), "補償・調査歩掛数量入力");
    g.Initial_Settings.Edition_Setting() = 9;  // the folder the engine reads, not the agricultural year
    folder.Put("short18_v2.bug", "roro17", "HOSYOA-10.bug");
    Open(0, 1, 0);
    EXPECT_EQ(editor.Combo1[1]->count(), 1);
    EXPECT_EQ(editor.Shown_File(), "HOSYOA-10.bug");
    EXPECT_EQ(editor.Folder_Suffix(), "9");
    g.Initial_Settings.Edition_Setting() = 17;
    Choose(editor.Combo2, 0);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Text2[0]->text(), "主任技師（①）");
    EXPECT_EQ(editor.Text1[0]->text(), "1.5");
    EXPECT_EQ(editor.Text1[4]->text(), "3");
    EXPECT_EQ(editor.Flags[0]->currentText(), "内業");
    EXPECT_EQ(editor.Flags[1]->currentText(), "外業");
    EXPECT_EQ(editor.Flags[2]->currentIndex(), -1);
    EXPECT_EQ(editor.Flags[3]->currentIndex(), -1);  // a row without a name shows no choice
    EXPECT_EQ(editor.Rate_Box->text(), "10");
    EXPECT_EQ(editor.Totals[0]->text(), "2.75");  // 1.5 + .25 + 0 + 3 - 2 (rows without a name left out)
}

TEST_F(Compensation, VersionZeroWrittenWithEighteenRowsAndTotalsOfTheSecondTable) {
    Labour_Table_Buffer first;
    for (std::size_t r = 1; r <= 18; ++r) {
        first.Crew_Names[r] = "行" + std::to_string(r);
        first.Crew_Counts[r][1] = 1;
    }
    first.Page_Text = "P-1";
    common::Write_Cp932_File(folder.Table("roro17", "HOSYOA-00.bug"), Compose_Labour_Table(first, Short_18_Format));
    folder.Put("short18_v0.bug", "roro17", "HOSYOA-01.bug");
    Open(0, 0, 0);
    EXPECT_EQ(editor.Totals[0]->text(), "10");
    Choose(editor.Combo1[1], 1);
    EXPECT_EQ(editor.Totals[0]->text(), "2.75");
    EXPECT_EQ(editor.Text1[5]->text(), "0.25");
    editor.Flags[0]->setCurrentIndex(-1);
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("HOSYOA-01.bug", Short_18_Format, Fixture_Damage);
    EXPECT_EQ(t.Crew_Names[5], "普通作業員 5\\6");
    for (std::size_t r = 16; r <= 18; ++r) {
        EXPECT_EQ(t.Crew_Names[r], "") << r;
        EXPECT_EQ(t.Crew_Counts[r][1], 0) << r;
    }
    EXPECT_EQ(t.Crew_Counts[1][6], -2);  // column 6 is not shown
    EXPECT_EQ(t.Office_Field_Flags[1], -1);
    EXPECT_EQ(t.Office_Field_Flags[14], 0);  // flags 11 to 15 as read
    EXPECT_EQ(t.Office_Field_Flags[15], 1);
    EXPECT_EQ(t.Expense_Rates[2], 2.5);
    EXPECT_EQ(t.Page_Text, "");
}

TEST_F(Compensation, EnterMovesAlongTheRowAndWorksOutTheTotals) {
    folder.Put("short18_v2.bug", "roro17", "HOSYOA-02.bug");
    Open(0, 0, 2);
    editor.Text1[0]->setText("2");
    Press_Enter(editor.Text1[0]);
    EXPECT_EQ(QApplication::focusWidget(), editor.Text1[1]);
    EXPECT_EQ(editor.Totals[0]->text(), "3.25");
    Press_Enter(editor.Text1[4]);
    EXPECT_EQ(QApplication::focusWidget(), editor.Text2[1]);
    Press_Enter(editor.Text2[1]);
    EXPECT_EQ(QApplication::focusWidget(), editor.Text1[5]);
}

// Every shipped 磁気探査 table and 補償 table, opened in its editor and saved as it opened, is the shipped
// file byte for byte, which a calculation prices from.
TEST_F(Magnetic, EveryShippedTableSavedAsItOpenedStillPrices) {
    int saved = 0;
    EXPECT_EQ(Saved_As_Opened_Changed(editor, folder, saved), std::vector<std::string>{});
    EXPECT_GT(saved, 10);
}

// The totals follow a figure typed key by key and left with Tab as they follow Enter, and take no typing.
TEST_F(Compensation, TheTotalsFollowAFigureLeftWithTab) {
    folder.Put("short18_v2.bug", "roro17", "HOSYOA-02.bug");
    Open(0, 0, 2);
    Press_Enter(editor.Text2[0]);
    QTest::keyClick(editor.Text1[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.Text1[0], "2");
    EXPECT_EQ(editor.Totals[0]->text(), "2.75");  // nothing is read while the estimator types
    QTest::keyClick(editor.Text1[0], Qt::Key_Tab);
    EXPECT_EQ(editor.Totals[0]->text(), "3.25");
    editor.Totals[0]->setFocus();
    QTest::keyClicks(editor.Totals[0], "9");
    EXPECT_EQ(editor.Totals[0]->text(), "3.25");
}

TEST_F(Compensation, EveryShippedTableSavedAsItOpenedStillPrices) {
    int saved = 0;
    EXPECT_EQ(Saved_As_Opened_Changed(editor, folder, saved), std::vector<std::string>{});
    EXPECT_GE(saved, 6);
}

// A figure the editor could not read is shown as the file wrote it, in a consumables row shown for it, or
// named as one the window does not show (a grade in a hidden box); OK writes the table back byte for byte,
// and a figure typed into its box is written as typed.
TEST_F(Magnetic, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_jiki;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "JIKIA-00.bug", Full_Format, Shipped_Text("JIKIA-00.bug"),
        [this] { Open(0, 0, 0); },
        {
            {"伐開, 0  0  0  .3 ", "伐開, 0  0  0  abc ", [](const E& e) { return e.Text6[4]; }, "abc",
             "書かれているとおりに表示した値: BUKAKARI 1行目「伐開」の 4 番目の値「abc」。",
             "4行目、BUKAKARI 1行目「伐開」の「abc」は数値ではありません", ".3"},
            {"伐開, 0  0  0  .3  0  1.5  0 ", "伐開, 0  0  0  .3  0  1.5 -1 ", nullptr, "",
             "この画面に表示しない値: BUKAKARI 1行目「伐開」の 7 番目の値「-1」。",
             "BUKAKARI 1行目「伐開」の「-1」は 0 より小さい値です", ""},
            {"K210,刈払機,,7,2,", "K210,刈払機,,7,,", [](const E& e) { return e.Text4[2]; }, "",
             "書かれているとおりに表示した値: ZAIRYOU 1行目「刈払機」の数量（空）。",
             "ZAIRYOU 1行目「刈払機」の数量が空です", "2"},
            {"Z002,軽油,,6,6,", "Z002,軽油,,6,-1,", [](const E& e) { return e.Text5[2]; }, "-1",
             "書かれているとおりに表示した値: KIKAI 1行目「軽油」の数量「-1」。",
             "KIKAI 1行目「軽油」の数量「-1」は 0 より小さい値です", "6"},
            {"KIJYUN\r\n 1000 \r\n", "KIJYUN\r\n\r\n", [](const E& e) { return e.Text3; }, "",
             "書かれているとおりに表示した値: KIJYUN の値（空）。", "KIJYUN の値が空です", "1000"},
            {"ZATUHIN\r\n 5 ", "ZATUHIN\r\n 1.2.3 ", [](const E& e) { return e.Text7[0]; }, "1.2.3",
             "書かれているとおりに表示した値: ZATUHIN の値「1.2.3」。",
             "50行目、ZATUHINの「1.2.3」は数値ではありません", "5"},
        });
}

// The same in the compensation grid: a blank figure shown empty, the light-van rate "abc", a figure of a
// grade the window does not show.
TEST_F(Compensation, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_hosyou;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "HOSYOA-00.bug", Short_18_Format, Shipped_Text("HOSYOA-00.bug"),
        [this] { Open(0, 0, 0); },
        {
            {"現地調査, 0  .8  1.2 ", "現地調査, 0 ,, 1.2 ", [](const E& e) { return e.Text1[1]; }, "",
             "書かれているとおりに表示した値: BUKAKARI 1行目「現地調査」の 2 番目の値（空）。",
             "BUKAKARI 1行目「現地調査」の 2 番目の値が空です", ".8"},
            {"HIMOKU\r\n .2 ", "HIMOKU\r\n abc ", [](const E& e) { return e.Rate_Box; }, "abc",
             "書かれているとおりに表示した値: HIMOKU の 1 番目の値「abc」。",
             "23行目、HIMOKUの「abc」は数値ではありません", ".2"},
            {"現地調査, 0  .8  1.2  1.5  0  0 ", "現地調査, 0  .8  1.2  1.5  0 -1 ", nullptr, "",
             "この画面に表示しない値: BUKAKARI 1行目「現地調査」の 6 番目の値「-1」。",
             "BUKAKARI 1行目「現地調査」の「-1」は 0 より小さい値です", ""},
        });
}

// A field/office flag that does not read shows no choice and is written back as it stood; a choice made
// is written.
TEST_F(Compensation, AFlagItCouldNotReadIsWrittenBackAsItStoodUntilOneIsChosen) {
    Expect_Flag_Written_Back_As_It_Stood(editor, folder, "HOSYOA-00.bug", [this] { Open(0, 0, 0); }, editor.Flags,
                                         "内業");
}
