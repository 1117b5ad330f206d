// The magnetic and compensation editors: their file names and folders, what a fixture table shows, what OK
// writes (a golden file, older versions written whole, hidden values passed through), Cancel, a missing or
// short table that leaves nothing of the table before, the column totals and the field/office flags.
#include <gtest/gtest.h>

#include <QComboBox>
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
    // The table OK wrote, as the editors read it: whole, every figure as written (the fixtures' figures below
    // 0 and blank machine quantity are told as the calculation tells them).
    Labour_Table_Buffer Written(const std::string& name, const Table_Format& format) {
        Labour_Table_Buffer t;
        const Table_Read_Result r = Buka_Read(folder.Table("roro17", name), format, t);
        EXPECT_TRUE(r.ok || !r.unpriced.empty()) << r.message;
        EXPECT_EQ(r.version, 2);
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
    EXPECT_EQ(editor.Text2[1]->text(), "");  // quantity -1: not shown
    EXPECT_EQ(editor.Text2[3]->text(), "0");  // a row of "0": shown, its texts empty
    EXPECT_EQ(editor.Text4[9]->text(), "");
    EXPECT_EQ(editor.Text4[11]->text(), "");
    EXPECT_EQ(editor.Combo3[3]->currentText(), "人");
    EXPECT_EQ(editor.Text8[0]->text(), "K113");
    EXPECT_EQ(editor.Text8[1]->text(), "");  // quantity empty: not shown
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
    Labour_Table_Buffer v1 = Written("JIKIA-10.bug", Full_Format);
    EXPECT_EQ(v1.Material_Rate, 15);
    EXPECT_EQ(v1.Page_Text, "");

    Choose(editor.Combo1[0], 2);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Text7[2]->text(), "0");  // version 0 has no material rate
    editor.Command1[0]->click();
    Labour_Table_Buffer v0 = Written("JIKIA-20.bug", Full_Format);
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
    Labour_Table_Buffer t = Written("JIKIE-50.bug", Full_Format);
    EXPECT_EQ(t.Material_Fields[1][3], "23");
    EXPECT_EQ(t.Material_Fields[1][2], "１０㍑缶");
    EXPECT_EQ(t.Material_Fields[1][4], "12.5");
    EXPECT_EQ(t.Material_Fields[1][5], "3");
    EXPECT_EQ(t.Crew_Counts[1][7], 0);
    EXPECT_EQ(t.Crew_Counts[1][8], 1);
    EXPECT_EQ(t.Crew_Counts[1][9], 0.5);
    EXPECT_EQ(t.Material_Codes[2], "Z00X");  // not shown (quantity -1): as read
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
    Choose(editor.Combo1[0], 3);  // 資料解析: no file
    EXPECT_FALSE(editor.Command1[0]->isEnabled());  // nothing chosen since the kind changed
    Choose(editor.Combo1[1], 0);
    EXPECT_NE(editor.Status_Text().indexOf("JIKIC-30.bug"), -1);
    EXPECT_EQ(editor.Text6[0]->text(), "");
    EXPECT_EQ(editor.Text2[0]->text(), "");
    EXPECT_EQ(editor.Text10->text(), "");
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("JIKIC-30.bug", Full_Format);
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
    Labour_Table_Buffer t = Written("HOSYOA-01.bug", Short_18_Format);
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

// Every shipped 磁気探査 table, opened in the editor and saved as it opened, is one a calculation prices from:
// what the editor writes back of a figure (an empty box, a row it does not show) holds to the rule every
// reader of a table holds.
TEST_F(Magnetic, EveryShippedTableSavedAsItOpenedStillPrices) {
    int saved = 0;
    EXPECT_EQ(Saved_As_Opened_Unpriced(editor, folder, Full_Format, saved), std::vector<std::string>{});
    EXPECT_GT(saved, 10);
}
