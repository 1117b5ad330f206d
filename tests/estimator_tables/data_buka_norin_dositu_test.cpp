// The agricultural soil editor: the files its choices name, its two layouts and the engineer rows it loads
// and stores, material lines shown only with a quantity or one that prices nothing (the hidden ones written
// back as read), the golden file it writes, other versions written back as version 1, the window closing
// after OK, and the price codes listed for reference.
#include "estimator/tables/forms/data_buka_norin_dositu.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "common/code_page.h"
#include "common/numbers.h"
#include "editor_test_support.h"
#include "estimator/tables/forms/data_buka_norin_soku.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

struct Agri_Soil : ::testing::Test, With_App {
    Agri_Soil() {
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
        return Expect_Written(folder.Table(set, name), Full_V1_Format, damage);
    }
    std::string Fixture_Bytes(const std::string& name) { return common::Read_File_Bytes(Fixture(name)).text; }
    Program_Folder folder;
    Global_Block g;
    Data_buka_norin_dositu editor{g};
    Question question;
};

}  // namespace

TEST_F(Agri_Soil, ChoicesNameTheirFilesAndLayouts) {
    EXPECT_EQ(editor.windowTitle(), "農林　地質部掛数量入力");
    ASSERT_EQ(editor.Combo1[2]->count(), 9);
    const struct {
        int work_type, kind, content;
        const char* file;
        int rows;  // 0: the standard layout; else the engineer rows shown and stored
    } cases[] = {
        {0, 0, 6, "NORIN_DOSIA-06.bug", 0},   {2, 5, 4, "NORIN_DOSIC-54.bug", 0},
        {7, 0, 13, "NORIN_DOSIH-013.bug", 3}, {8, 5, 5, "NORIN_DOSII-55.bug", 3},
        {5, 0, 4, "NORIN_DOSIF-04.bug", 3},   {5, 0, 3, "NORIN_DOSIF-03.bug", 0},
        {7, 0, 2, "NORIN_DOSIH-02.bug", 1},   {8, 1, 1, "NORIN_DOSII-11.bug", 0},
    };
    editor.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Put("full_v1.bug", "roro17", c.file);
        Pick(c.work_type, c.kind, c.content);
        EXPECT_EQ(editor.Shown_File(), c.file);
        EXPECT_TRUE(editor.Status_Text().startsWith(
            Unread_Figures_In(folder.Table("roro17", c.file))));  // the fixture's figures below 0
        EXPECT_EQ(editor.Text6[0]->text(), "主任技師（①）");
        EXPECT_EQ(editor.Text1[0]->isVisible(), c.rows == 0);  // the investigation crew
        EXPECT_EQ(editor.Text2[0]->isVisible(), c.rows == 0);
        EXPECT_EQ(editor.Text6[9]->isVisible(), c.rows == 3);
        EXPECT_EQ(editor.Text6[18]->isVisible(), c.rows == 3);
        EXPECT_TRUE(editor.Text7[2]->isVisible());  // "８）材料費" stays in both layouts
        EXPECT_EQ(editor.Text6[9]->text(), c.rows == 3 ? "技師Ⅰ" : "");
    }
    // Three rows are stored, too.
    folder.Put("full_v1.bug", "roro17", "NORIN_DOSII-55.bug");
    Pick(8, 5, 5);
    editor.Text6[18]->setText("技術員");
    editor.Text6[19]->setText("2");
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "設計歩掛け更新");
    Labour_Table_Buffer t = Written("roro17", "NORIN_DOSII-55.bug", Fixture_Damage);
    EXPECT_EQ(t.Crew_Names[3], "技術員");
    EXPECT_EQ(t.Crew_Counts[3][1], 2);
    EXPECT_EQ(t.Crew_Counts[3][9], 1.5);  // not shown, written as read
}

TEST_F(Agri_Soil, WhatIsChosenByItself) {
    Choose(editor.Combo1[2], 0);  // 機械ボーリング: its kind at once, seven contents to choose from
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(editor.Combo1[1]->count(), 7);
    EXPECT_EQ(editor.Combo1[1]->currentIndex(), -1);
    EXPECT_TRUE(editor.Shown_File().empty());
    Choose(editor.Combo1[2], 8);  // 地すべり調査: six kinds, none chosen, no contents left from before
    EXPECT_EQ(editor.Combo1[0]->count(), 6);
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), -1);
    EXPECT_EQ(editor.Combo1[1]->count(), 0);
    Choose(editor.Combo1[0], 1);
    EXPECT_EQ(editor.Combo1[1]->count(), 3);
    EXPECT_EQ(editor.Combo1[1]->itemText(1), "観　測");
    EXPECT_EQ(editor.Combo3[0]->count(), 12);
    EXPECT_EQ(editor.Combo3[0]->itemText(11), "m2");
}

// A line is shown when its quantity is above 0, or when the quantity prices nothing (below 0, blank) of a
// line with a code or a name, which is shown as written; the others are written back as read.
TEST_F(Agri_Soil, OnlyLinesWithAQuantityOrOneThatPricesNothingAreShownAndTheOthersWrittenAsRead) {
    folder.Put("full_v1.bug", "roro17", "NORIN_DOSIA-06.bug");
    editor.show();
    Pick(0, 0, 6);
    EXPECT_EQ(editor.Text2[0]->text(), "Z001");
    EXPECT_EQ(editor.Text4[2]->text(), "12.5");
    EXPECT_EQ(editor.Text9[0]->text(), "3");
    EXPECT_EQ(editor.Combo3[0]->currentText(), "㍑");
    EXPECT_EQ(editor.Text2[1]->text(), "Z002");  // quantity -1
    EXPECT_EQ(editor.Text4[5]->text(), "-1");
    EXPECT_EQ(editor.Combo3[1]->currentText(), "箱");
    EXPECT_EQ(editor.Text2[3]->text(), "");  // quantity 0
    EXPECT_EQ(editor.Text8[0]->text(), "K113");
    EXPECT_EQ(editor.Text8[1]->text(), "K200");  // no quantity
    EXPECT_EQ(editor.Text5[5]->text(), "");
    EXPECT_EQ(editor.Text7[1]->text(), "2.5");
    EXPECT_EQ(editor.Text7[2]->text(), "15");
    EXPECT_EQ(editor.Text10, nullptr);  // no reference texts in this layout

    // Another editor reads another table meanwhile; OK writes this one, hidden lines included, as read.
    Data_buka_norin_dositu other(g);
    Choose(other.Combo2, 0);
    Choose(other.Combo1[2], 1);
    Choose(other.Combo1[1], 0);
    editor.Command1[0]->click();
    EXPECT_EQ(folder.Bytes("roro17", "NORIN_DOSIA-06.bug"), Fixture_Bytes("full_v1.bug"));
    EXPECT_FALSE(editor.isVisible());  // closed after OK
}

// A table saved as it was opened is written back byte for byte: an empty unit field of a line shown, which
// names no unit, is shown empty and stays empty; another unit chosen changes only that field.
TEST_F(Agri_Soil, AnEmptyUnitIsWrittenBackAsReadUnlessAnotherIsChosen) {
    std::string table = common::Cp932_To_Utf8(Fixture_Bytes("full_v1.bug")).text;
    const std::string material = "Z001,軽油,１０㍑缶,", machine = "K113,ライトバン,１．５ｔ,";
    table.replace(table.find(material + "6,"), material.size() + 2, material + ",");
    table.replace(table.find(machine + "7,"), machine.size() + 2, machine + ",");
    const struct {
        int unit;  // chosen in the machine line's list; -1: none
        const char* line;
    } cases[] = {{-1, ",.5,x"}, {3, "3,.5,x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_TRUE(common::Write_Cp932_File(folder.Table("roro17", "NORIN_DOSIA-06.bug"), table).ok);
        Data_buka_norin_dositu e(g);
        Question q;
        q.Attach(e);
        Choose(e.Combo2, 0);
        Choose(e.Combo1[2], 0);
        Choose(e.Combo1[1], 6);
        EXPECT_EQ(e.Combo3[0]->currentText(), "");
        EXPECT_EQ(e.Combo4[0]->currentText(), "");
        if (c.unit >= 0) Choose(e.Combo4[0], c.unit);
        e.Command1[0]->click();
        std::string expected = table;
        expected.replace(expected.find(machine), machine.size() + 5, machine + c.line);
        EXPECT_EQ(folder.Bytes("roro17", "NORIN_DOSIA-06.bug"), common::Utf8_To_Cp932(expected).text);
    }
}

TEST_F(Agri_Soil, CancelInTheQuestionLeavesTheFileAndClosesTheWindow) {
    folder.Put("full_v1.bug", "roro17", "NORIN_DOSIB-02.bug");
    editor.show();
    Pick(1, 0, 2);
    editor.Text3->setText("9");
    question.answer = false;
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(folder.Bytes("roro17", "NORIN_DOSIB-02.bug"), Fixture_Bytes("full_v1.bug"));
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(Agri_Soil, AMissingTableIsNewAndTheGoldenFileIsWhatWasTyped) {
    folder.Put("full_v1.bug", "roro17", "NORIN_DOSID-00.bug");
    Pick(3, 0, 0);
    Choose(editor.Combo1[1], 1);  // NORIN_DOSID-01.bug is not there
    EXPECT_NE(editor.Status_Text().indexOf("NORIN_DOSID-01.bug"), -1);
    EXPECT_EQ(editor.Text6[0]->text(), "");
    EXPECT_EQ(editor.Text2[0]->text(), "");
    editor.Text6[0]->setText("主任技師");
    editor.Text6[1]->setText("1");
    editor.Text6[2]->setText(".5");
    editor.Text1[0]->setText("地質調査員");
    editor.Text1[1]->setText("2");
    editor.Text2[1]->setText("Z002");  // typed on a line that was not shown: stored
    editor.Text4[3]->setText("コア箱,5m");
    editor.Text4[5]->setText("3");
    Choose(editor.Combo3[1], 4);
    editor.Text9[1]->setText("0");
    editor.Text3->setText("1");
    editor.Text7[0]->setText("5");
    editor.Text7[1]->setText("2.5");
    editor.Text7[2]->setText("15");
    editor.Command1[0]->click();
    const std::string written = folder.Bytes("roro17", "NORIN_DOSID-01.bug");
    EXPECT_EQ(written, Fixture_Bytes("norin_dositu_output.bug"));
    EXPECT_NE(common::Cp932_To_Utf8(written).text.find("主任技師, 1  .5  0  0  0  0  0  0  0  0 \r\n"),
              std::string::npos);
    EXPECT_EQ(Written("roro17", "NORIN_DOSID-01.bug", "").Material_Fields[2][1], "コア箱,5m");
}

TEST_F(Agri_Soil, OtherVersionsAreWrittenBackAsVersionOne) {
    const struct {
        const char* fixture;
        double material_rate;
    } cases[] = {{"full_v0.bug", 0}, {"full_v2.bug", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        Data_buka_norin_dositu e(g);
        Question q;
        q.Attach(e);
        folder.Put(c.fixture, "roro17", "NORIN_DOSIE-03.bug");
        Choose(e.Combo2, 0);
        Choose(e.Combo1[2], 4);
        Choose(e.Combo1[1], 3);
        EXPECT_TRUE(e.Status_Text().startsWith(Unread_Figures_In(
            folder.Table("roro17", "NORIN_DOSIE-03.bug"))));  // the fixture's figures below 0
        e.Command1[0]->click();
        const std::string text = common::Cp932_To_Utf8(folder.Bytes("roro17", "NORIN_DOSIE-03.bug")).text;
        EXPECT_EQ(text.substr(0, 10), "ver\r\n 1 \r\n");
        EXPECT_EQ(text.find("BUKAPAGE"), std::string::npos);
        const std::string tail =
            "SAGYOURYOU\r\n 2.5 \r\n" + common::Number_Text(c.material_rate) + "\r\n\r\n\r\n\r\n\r\n";
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    }
}

TEST_F(Agri_Soil, EnterChainsAndTheCodeLookUp) {
    g.Price_Counts.Material_Count = 230;
    g.Material_Price_Table.Code[230] = "Z230";
    g.Material_Price_Table.Name[230] = "養生シート";
    g.Material_Price_Table.Spec[230] = "１ｍ幅";
    g.Material_Price_Table.Unit[230] = 11;
    folder.Put("full_v1.bug", "roro17", "NORIN_DOSIH-013.bug");
    Pick(7, 0, 13);
    editor.show();
    const struct {
        QLineEdit* from;
        QLineEdit* to;
    } moves[] = {
        {editor.Text3, editor.Text3},  // the sundries box is hidden in this layout
        {editor.Text7[2], editor.Text6[0]},
        {editor.Text6[7], editor.Text6[8]},
        {editor.Text6[8], editor.Text6[8]},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from->objectName().toStdString());
        Press_Enter(m.from);
        EXPECT_TRUE(m.to->hasFocus());
    }
    Pick(0, 0, 6);
    const struct {
        QLineEdit* from;
        QLineEdit* to;
    } table_moves[] = {
        {editor.Text3, editor.Text7[0]},    {editor.Text4[2], editor.Text9[0]},
        {editor.Text9[0], editor.Text2[1]}, {editor.Text1[3], editor.Text1[4]},
        {editor.Text1[4], editor.Text1[4]}, {editor.Text5[2], editor.Text5[3]},
    };
    for (const auto& m : table_moves) {
        SCOPED_TRACE(m.from->objectName().toStdString());
        Press_Enter(m.from);
        EXPECT_TRUE(m.to->hasFocus());
    }
    editor.Text2[4]->setText("Z230");  // past row 200 of the prices
    Press_Enter(editor.Text2[4]);
    EXPECT_EQ(editor.Text4[12]->text(), "養生シート");
    EXPECT_EQ(editor.Text4[13]->text(), "１ｍ幅");
    EXPECT_EQ(editor.Combo3[4]->currentText(), "m2");
    EXPECT_TRUE(editor.Text4[12]->hasFocus());
    editor.Text8[3]->setText("Z230");
    Press_Enter(editor.Text8[3]);
    EXPECT_EQ(editor.Text5[9]->text(), "養生シート");
}

TEST_F(Agri_Soil, AFailedWriteIsReportedAndTheWindowStaysOpen) {
    folder.Put("full_v1.bug", "roro17", "NORIN_DOSIA-00.bug");
    editor.show();
    Pick(0, 0, 0);
    Choose(editor.Combo2, 3);  // "roro3" does not exist
    editor.Command1[0]->click();
    EXPECT_NE(question.failure.indexOf("NORIN_DOSIA-00.bug"), -1);
    EXPECT_NE(question.failure.indexOf("書き込めません"), -1);
    EXPECT_TRUE(editor.isVisible());  // nothing typed is lost
    EXPECT_FALSE(std::filesystem::exists(folder.Table("roro3", "NORIN_DOSIA-00.bug")));
}

TEST(Agri_Soil_Reference, ThePriceCodesAreListedForReferenceAsTheSurveyingEditorListsThem) {
    With_App app;
    Global_Block g;
    g.Price_Counts.Material_Count = 3;
    for (std::size_t row = 1; row <= 4; ++row) g.Material_Price_Table.Code[row] = "Z00" + std::to_string(row);
    Data_buka_norin_dositu editor{g};
    const QStringList loaded{"Z001", "Z002", "Z003"};  // row 4 is past the count of loaded prices
    QStringList listed;
    for (int i = 0; i < editor.List1->count(); ++i) listed << editor.List1->item(i)->text();
    EXPECT_EQ(listed, loaded);
    QStringList in_combo;
    for (int i = 0; i < editor.Combo5->count(); ++i) in_combo << editor.Combo5->itemText(i);
    EXPECT_EQ(in_combo, loaded);
    EXPECT_EQ(editor.Combo5->currentIndex(), -1);
    EXPECT_EQ(editor.List1->currentRow(), -1);
    Data_buka_norin_soku survey{g};
    ASSERT_EQ(survey.Combo5->count(), 3);
    EXPECT_EQ(survey.Combo5->itemText(2), "Z003");

    // Choosing in them does nothing: no table, no look-up into a line.
    Choose(editor.Combo5, 1);
    editor.List1->setCurrentRow(2);
    EXPECT_EQ(editor.Shown_File(), "");
    EXPECT_EQ(editor.Text2[0]->text(), "");
    EXPECT_EQ(editor.Text4[0]->text(), "");

    // A count beyond the table's room lists every row it holds, no more.
    g.Price_Counts.Material_Count = 5000;
    Data_buka_norin_dositu full{g};
    EXPECT_EQ(full.List1->count(), 300);
    EXPECT_EQ(full.Combo5->count(), 300);
    g.Price_Counts.Material_Count = 0;
    Data_buka_norin_dositu none{g};
    EXPECT_EQ(none.List1->count(), 0);
}

// A figure the editor could not read is shown as the file wrote it, in a machine line shown for it though
// the editor shows only lines with a quantity; OK writes the table back byte for byte, and a figure typed
// into its box is written as typed. The table is the shipped soil one in this editor's layout.
TEST_F(Agri_Soil, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    Labour_Table_Buffer shipped;
    ASSERT_TRUE(Parse_Labour_Table(Shipped_Text("DOSIB-00.bug"), Full_Format, shipped).ok);
    using E = Data_buka_norin_dositu;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "NORIN_DOSIA-00.bug", Full_V1_Format,
        Compose_Labour_Table(shipped, Full_V1_Format), [this] { Pick(0, 0, 0); },
        {
            {"K201,ボーリングマシン損料,,7,1.5,", "K201,ボーリングマシン損料,,7,-1,",
             [](const E& e) { return e.Text5[2]; }, "-1",
             "書かれているとおりに表示した値: KIKAI 1行目「ボーリングマシン損料」の数量「-1」。",
             "KIKAI 1行目「ボーリングマシン損料」の数量「-1」は 0 より小さい値です", "1.5"},
            {"KIJYUN\r\n 10 \r\n", "KIJYUN\r\n\r\n", [](const E& e) { return e.Text3; }, "",
             "書かれているとおりに表示した値: KIJYUN の値（空）。", "KIJYUN の値が空です", "10"},
        });
}
