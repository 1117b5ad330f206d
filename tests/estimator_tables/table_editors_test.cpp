// The surveying, design, sewerage, water-supply and parks editors: where each cascade chooses by itself,
// what a fixture table shows, what OK writes, the mended flag and missing-table cases, and the MDI frame.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <fstream>

#include "editor_test_support.h"
#include "estimator/tables/forms/data_buka_gesui.h"
#include "estimator/tables/forms/data_buka_koen.h"
#include "estimator/tables/forms/data_buka_norin_soku17.h"
#include "estimator/tables/forms/data_buka_sekkei.h"
#include "estimator/tables/forms/data_buka_soku.h"
#include "estimator/tables/forms/data_buka_suido.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

template <class E>
struct Editor_Case : ::testing::Test, With_App {
    Editor_Case() {
        g.Initial_Settings.Edition_Setting() = 17;
        question.Attach(editor);
        Choose(editor.Combo2, 0);
    }
    // The work type, kind and content.
    void Pick(int work_type, int kind, int content) {
        Choose(editor.Combo1[2], work_type);
        Choose(editor.Combo1[0], kind);
        Choose(editor.Combo1[1], content);
    }
    // The table OK wrote, as the editors read it: whole, or not read for `damage` (see Expect_Written).
    Labour_Table_Buffer Written(const std::string& name, const Table_Format& format,
                                const std::string& damage) {
        return Expect_Written(folder.Table("roro17", name), format, damage);
    }
    Program_Folder folder;
    Global_Block g;
    E editor{g};
    Question question;
};

using Survey = Editor_Case<Data_buka_soku>;
using Design = Editor_Case<Data_buka_sekkei>;
using Sewerage = Editor_Case<Data_buka_gesui>;
using Water = Editor_Case<Data_buka_suido>;
using Parks = Editor_Case<Data_buka_koen>;

}  // namespace

TEST_F(Survey, CascadeAndTheTableShown) {
    folder.Put("short15_v2.bug", "roro17", "SOKUH-00.bug");
    Choose(editor.Combo1[2], 3);  // 路線測量: its kind at once, no content
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(editor.Combo1[1]->count(), 13);
    EXPECT_TRUE(editor.Shown_File().empty());

    Choose(editor.Combo1[2], 2);  // 平板測量: kind and content at once
    EXPECT_EQ(editor.Shown_File(), "SOKUH-00.bug");
    EXPECT_EQ(editor.Text2[0]->text(), "主任技師（①）");
    EXPECT_EQ(editor.Text1[0]->text(), "1.5");
    EXPECT_EQ(editor.Text1[18]->text(), "");  // row 4 has no name
    EXPECT_EQ(editor.Office_Field[0]->currentText(), "外業");
    EXPECT_EQ(editor.Office_Field[1]->currentText(), "内業");
    EXPECT_EQ(editor.Office_Field[2]->currentIndex(), -1);
    EXPECT_EQ(editor.Text1[37]->text(), "2.5");
    EXPECT_EQ(editor.Text1[42]->text(), "100");
    EXPECT_EQ(editor.Text3->text(), "P-12～13");
}

TEST_F(Survey, AnUnsetFlagShowsNoChoiceAndIsWrittenUnset) {
    folder.Put("short15_v2.bug", "roro17", "SOKUK-00.bug");
    folder.Put("short15_v2.bug", "roro17", "SOKUK-10.bug");
    std::string text = folder.Bytes("roro17", "SOKUK-00.bug");
    text.replace(text.find(" 1  0 -1  1"), 11, " 1  0  1  1");  // row 3 field work in the first table
    std::ofstream(folder.Table("roro17", "SOKUK-00.bug"), std::ios::binary) << text;

    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[0], 0);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Office_Field[2]->currentText(), "外業");
    Choose(editor.Combo1[0], 1);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Office_Field[2]->currentIndex(), -1);
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "測量歩掛け更新");
    EXPECT_EQ(Written("SOKUK-10.bug", Short_15_Format, Fixture_Damage).Office_Field_Flags[3], -1);
}

TEST_F(Survey, SecondExpenseRowAndEnter) {
    folder.Put("short15_v2.bug", "roro17", "SOKUK-21.bug");
    editor.show();
    Choose(editor.Combo1[2], 1);  // 水準測量: the second row stays hidden
    EXPECT_FALSE(editor.Text1[39]->isVisible());
    Press_Enter(editor.Text1[35]);
    EXPECT_TRUE(editor.Text1[36]->hasFocus());
    Press_Enter(editor.Text1[36]);
    EXPECT_TRUE(editor.Text1[36]->hasFocus());

    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[0], 2);
    Choose(editor.Combo1[1], 1);
    EXPECT_EQ(editor.Shown_File(), "SOKUK-21.bug");
    EXPECT_EQ(editor.Expense_Labels[0]->text(), "伐採有り");
    EXPECT_EQ(editor.Expense_Labels[1]->text(), "伐採なし");
    EXPECT_TRUE(editor.Text1[39]->isVisible());
    Press_Enter(editor.Text1[36]);
    EXPECT_TRUE(editor.Text1[37]->hasFocus());
    Press_Enter(editor.Text1[42]);
    EXPECT_TRUE(editor.Text1[42]->hasFocus());
}

TEST_F(Survey, AMissingTableIsWrittenEmpty) {
    folder.Put("short15_v2.bug", "roro17", "SOKUH-00.bug");
    Choose(editor.Combo1[2], 2);
    Choose(editor.Combo1[2], 6);
    Choose(editor.Combo1[1], 10);  // SOKUA-010.bug does not exist
    EXPECT_EQ(editor.Shown_File(), "SOKUA-010.bug");
    EXPECT_EQ(editor.Text2[0]->text(), "");
    EXPECT_EQ(editor.Text3->text(), "");
    EXPECT_NE(editor.Status_Text().indexOf("SOKUA-010.bug"), -1);
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("SOKUA-010.bug", Short_15_Format, "");
    EXPECT_EQ(t.Crew_Names[1], "");
    EXPECT_EQ(t.Crew_Names[14], "");
    EXPECT_EQ(t.Expense_Rates[10], 0);
    EXPECT_EQ(t.Office_Field_Flags[15], -1);
}

TEST_F(Design, VersionZeroTableIsSavedAsVersionTwo) {
    folder.Put("short18_v0.bug", "roro17", "SEKEU-00.bug");
    Choose(editor.Combo1[2], 6);  // 打合せ協議: the kind is chosen by hand, then the content at once
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), -1);
    Choose(editor.Combo1[0], 0);
    EXPECT_EQ(editor.Shown_File(), "SEKEU-00.bug");
    EXPECT_EQ(editor.Text2[14]->text(), "");
    EXPECT_EQ(editor.Totals[0]->text(), "2.75");  // 1.5 + .25 + 0 + 3 - 2 over the named rows
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "設計歩掛け更新");
    EXPECT_EQ(folder.Bytes("roro17", "SEKEU-00.bug"),
              common::Read_File_Bytes(Fixture("short18_v0_saved.bug")).text);
}

TEST_F(Design, BridgeFormulaAndFileNames) {
    folder.Put("short18_v2.bug", "roro17", "SEKEK-617.bug");
    editor.show();
    Choose(editor.Combo1[2], 7);
    Choose(editor.Combo1[0], 6);
    EXPECT_TRUE(editor.Formula[0]->isVisible());
    Choose(editor.Combo1[1], 17);
    EXPECT_EQ(editor.Shown_File(), "SEKEK-617.bug");
    EXPECT_EQ(editor.Formula[0]->text(), "1");
    EXPECT_EQ(editor.Formula[1]->text(), "0");
    editor.Formula[0]->setText("2.5");
    editor.Text1[0]->setText("3");
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("SEKEK-617.bug", Short_18_Format, Fixture_Damage);
    EXPECT_EQ(t.Office_Field_Flags[1], 2.5);
    EXPECT_EQ(t.Office_Field_Flags[3], -1);
    EXPECT_EQ(t.Crew_Counts[1][1], 3);
    EXPECT_EQ(t.Crew_Counts[1][9], 0.5);

    Choose(editor.Combo1[2], 14);  // the formula stays shown
    EXPECT_TRUE(editor.Formula[0]->isVisible());
    Choose(editor.Combo1[0], 11);
    Choose(editor.Combo1[1], 0);
    EXPECT_EQ(editor.Shown_File(), "SEKEM-110.bug");
}

TEST_F(Design, EnterWorksOutTheTotalsOfTheNamedRows) {
    folder.Put("short18_v2.bug", "roro17", "SEKED-00.bug");
    editor.show();
    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[0], 0);
    Choose(editor.Combo1[1], 0);
    editor.Text1[0]->setText("2.5");
    editor.Text1[24]->setText("100");  // row 4 has no name in the table: not counted
    Press_Enter(editor.Text1[23]);
    EXPECT_TRUE(editor.Text2[3]->hasFocus());
    EXPECT_EQ(editor.Totals[0]->text(), "3.75");
    Press_Enter(editor.Text1[143]);
    EXPECT_TRUE(editor.Text1[143]->hasFocus());
}

TEST_F(Sewerage, SingleEntriesAreChosenAtOnce) {
    folder.Put("short15_v2.bug", "roro17", "GESUIA-00.bug");
    folder.Put("short15_v2.bug", "roro17", "GESUIF-133.bug");
    Choose(editor.Combo1[2], 0);
    EXPECT_EQ(editor.Shown_File(), "GESUIA-00.bug");
    EXPECT_EQ(editor.Text2[0]->text(), "主任技師（①）");
    EXPECT_EQ(editor.Rate_Box->text(), "10");
    Choose(editor.Combo1[2], 3);
    Choose(editor.Combo1[0], 5);
    EXPECT_EQ(editor.Shown_File(), "GESUID-50.bug");
    Choose(editor.Combo1[2], 5);
    Choose(editor.Combo1[0], 1);
    EXPECT_TRUE(editor.Shown_File().empty());
    Choose(editor.Combo1[1], 33);
    EXPECT_EQ(editor.Shown_File(), "GESUIF-133.bug");
    editor.Text2[3]->setText("追加,行");
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "下水道歩掛け更新");
    Labour_Table_Buffer t = Written("GESUIF-133.bug", Short_15_Format, Fixture_Damage);
    EXPECT_EQ(t.Crew_Names[4], "追加,行");  // inside double quotes in the file, read back whole
    EXPECT_EQ(t.Expense_Rates[2], 2.5);  // not shown, written back as read
    EXPECT_EQ(t.Office_Field_Flags[3], -1);
    EXPECT_EQ(t.Crew_Counts[7][10], 9);
}

TEST_F(Water, NothingIsChosenByItself) {
    folder.Put("short15_v2.bug", "roro17", "SUIDOC-08.bug");
    Choose(editor.Combo1[2], 1);
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), -1);
    Choose(editor.Combo1[0], 0);
    EXPECT_EQ(editor.Combo1[1]->currentIndex(), -1);
    EXPECT_TRUE(editor.Shown_File().empty());
    Choose(editor.Combo1[2], 2);
    Choose(editor.Combo1[0], 0);
    Choose(editor.Combo1[1], 8);
    EXPECT_EQ(editor.Shown_File(), "SUIDOC-08.bug");
    EXPECT_EQ(editor.Text2[1]->text(), "技師Ⅰ");
    question.answer = false;
    std::string before = folder.Bytes("roro17", "SUIDOC-08.bug");
    editor.Text2[1]->setText("変更");
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "水道歩掛け更新");
    EXPECT_EQ(folder.Bytes("roro17", "SUIDOC-08.bug"), before);
}

TEST_F(Parks, MeetingTableAtOnceAndEnterOrder) {
    folder.Put("short15_v2.bug", "roro17", "KOENF-00.bug");
    editor.show();
    Choose(editor.Combo1[2], 5);
    EXPECT_EQ(editor.Shown_File(), "KOENF-00.bug");
    EXPECT_EQ(editor.Text1[0]->text(), "1.5");
    EXPECT_EQ(editor.Text3->text(), "100");
    Press_Enter(editor.Text1[5]);
    EXPECT_TRUE(editor.Text2[1]->hasFocus());
    Press_Enter(editor.Text2[9]);
    EXPECT_TRUE(editor.Text1[54]->hasFocus());
    Press_Enter(editor.Text1[59]);
    EXPECT_TRUE(editor.Text1[59]->hasFocus());
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "公園歩掛け更新");
    EXPECT_EQ(folder.Bytes("roro17", "KOENF-00.bug"),
              common::Read_File_Bytes(Fixture("short15_v2.bug")).text);
}

TEST(Editor_Frame, OneInstancePerEditorInTheMdiArea) {
    test_support::App();
    Global_Block g;
    g.Form_Left = 1800;  // twips: 120 pixels
    QMdiArea area;
    QMdiSubWindow* first = Show_Data_buka_koen(area, g);
    EXPECT_EQ(Show_Data_buka_koen(area, g), first);
    EXPECT_EQ(first->pos().x(), 120);
    QMdiSubWindow* other = Show_Data_buka_suido(area, g);
    EXPECT_NE(other, first);
    for (auto* show : {&Show_Data_buka_soku, &Show_Data_buka_sekkei, &Show_Data_buka_gesui})
        EXPECT_NE((*show)(area, g), nullptr);
    EXPECT_EQ(area.subWindowList().size(), 5);
    auto* editor = qobject_cast<Labour_Table_Editor*>(first->widget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(first->windowTitle(), "公園歩掛数量入力");
    editor->Command1[1]->click();  // Cancel closes and destroys the window
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.subWindowList().size(), 4);
}

// A figure the surveying editor could not read is shown as the file wrote it, a grade it does not show is
// named; OK writes the table back byte for byte, and a figure typed into its box is written as typed.
TEST_F(Survey, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_soku;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "SOKUK-00.bug", Short_15_Format, Shipped_Text("SOKUK-00.bug"),
        [this] { Pick(0, 0, 0); },
        {
            {"作業計画, .2  .3  0 ", "作業計画, .2 ,, 0 ", [](const E& e) { return e.Text1[1]; }, "",
             "書かれているとおりに表示した値: BUKAKARI 1行目「作業計画」の 2 番目の値（空）。",
             "BUKAKARI 1行目「作業計画」の 2 番目の値が空です", ".3"},
            {"選点, 0  .6 ", "選点, 1.2.3  .6 ", [](const E& e) { return e.Text1[6]; }, "1.2.3",
             "書かれているとおりに表示した値: BUKAKARI 2行目「選点」の 1 番目の値「1.2.3」。",
             "5行目、BUKAKARI 2行目「選点」の「1.2.3」は数値ではありません", "0"},
            {"HIMOKU\r\n 3  1.5 ", "HIMOKU\r\n 3  abc ", [](const E& e) { return e.Text1[37]; }, "abc",
             "書かれているとおりに表示した値: HIMOKU の 2 番目の値「abc」。",
             "20行目、HIMOKUの「abc」は数値ではありません", "1.5"},
            {"KIJYUN\r\n 10 ", "KIJYUN\r\n １０ ", [](const E& e) { return e.Text1[42]; }, "１０",
             "書かれているとおりに表示した値: KIJYUN の値「１０」。",
             "22行目、KIJYUNの「１０」は数値ではありません", "10"},
            {"作業計画, .2  .3  0  0  0  0  0 ", "作業計画, .2  .3  0  0  0  0 -1 ", nullptr, "",
             "この画面に表示しない値: BUKAKARI 1行目「作業計画」の 7 番目の値「-1」。",
             "BUKAKARI 1行目「作業計画」の「-1」は 0 より小さい値です", ""},
        });
}

// An office/field flag that does not read shows no choice and is written back as it stood; a choice made is
// written.
TEST_F(Survey, AFlagItCouldNotReadIsWrittenBackAsItStoodUntilOneIsChosen) {
    Expect_Flag_Written_Back_As_It_Stood(
        editor, folder, "SOKUK-00.bug", [this] { Pick(0, 0, 0); }, editor.Office_Field, "外業");
}

// The grid editors: a base quantity that is not a number, a figure of a row without a name (shown as
// written, though such a row shows no figures), a figure below 0 written as the file wrote it ("-.5").
TEST_F(Sewerage, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_gesui;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "GESUIA-00.bug", Short_15_Format, Shipped_Text("GESUIA-00.bug"),
        [this] { Pick(0, 0, 0); },
        {
            {"KIJYUN\r\n 1 ", "KIJYUN\r\n 1.2.3 ", [](const E& e) { return e.Text3; }, "1.2.3",
             "書かれているとおりに表示した値: KIJYUN の値「1.2.3」。",
             "22行目、KIJYUNの「1.2.3」は数値ではありません", "1"},
            {"照査, 0  .5  2  3  2.5  1.5  1  2.5  0  0 \r\n, 0 ",
             "照査, 0  .5  2  3  2.5  1.5  1  2.5  0  0 \r\n, abc ", [](const E& e) { return e.Text1[24]; },
             "abc", "書かれているとおりに表示した値: BUKAKARI 4行目の 1 番目の値「abc」。",
             "7行目、BUKAKARI 4行目の「abc」は数値ではありません", "0"},
        });
}

// A crew figure and the base emptied: ＯＫ names both, asks nothing and writes nothing, and the window keeps
// what was typed; a row without a name, whose figures show empty, is no emptied box. 0 typed is written.
TEST_F(Sewerage, AnEmptiedFigureBoxIsNamedAndNothingIsWritten) {
    folder.Put("short15_v2.bug", "roro17", "GESUIA-00.bug");
    Pick(0, 0, 0);
    const std::string bytes = folder.Bytes("roro17", "GESUIA-00.bug");
    ASSERT_EQ(editor.Text1[24]->text(), "");  // row 4 has no name
    editor.Text1[0]->clear();
    editor.Text3->clear();
    editor.Page_Box->setText("P-1");
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 0);
    EXPECT_EQ(question.failure,
              QString::fromStdString(
                  "空にした値があります: BUKAKARI 1行目「主任技師（①）」の 1 番目の値、KIJYUN "
                  "の値。空の値は書き込みません。値（0 なら 0）を入力してから、もう一度ＯＫを押してく"
                  "ださい。歩掛ファイル " +
                  folder.Table("roro17", "GESUIA-00.bug").string() + " には何も書き込んでいません。"));
    EXPECT_EQ(folder.Bytes("roro17", "GESUIA-00.bug"), bytes);
    EXPECT_EQ(editor.Page_Box->text(), "P-1");
    editor.Text1[0]->setText("0");
    editor.Text3->setText("0");
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    const Labour_Table_Buffer t = Written("GESUIA-00.bug", Short_15_Format, Fixture_Damage);
    EXPECT_EQ(t.Page_Text, "P-1");
    EXPECT_EQ(t.Crew_Counts[1][1], 0);
    EXPECT_EQ(t.Base_Quantity, 0);
}

TEST_F(Design, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_sekkei;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "SEKEU-00.bug", Short_18_Format, Shipped_Text("SEKEU-00.bug"),
        [this] {
            Choose(editor.Combo1[2], 6);
            Choose(editor.Combo1[0], 0);
        },
        {
            {"業務着手時, 0  0  .5 ", "業務着手時, 0  0 -.5 ", [](const E& e) { return e.Text1[2]; }, "-.5",
             "書かれているとおりに表示した値: BUKAKARI 1行目「業務着手時」の 3 番目の値「-.5」。",
             "BUKAKARI 1行目「業務着手時」の「-0.5」は 0 より小さい値です", ".5"},
        });
}

// Every shipped table of the surveying, design, sewerage, water-supply, parks and agricultural surveying
// editors (the shipped edition holds no agricultural design or soil table), opened and saved as it opened, is
// the shipped file byte for byte, which a calculation prices from.
TEST(Table_Editors, EveryShippedTableSavedAsItOpenedIsTheShippedFile) {
    test_support::App();
    Global_Block g;
    g.Initial_Settings.Edition_Setting() = 17;
    g.Initial_Settings.Agri_Edition_Setting() = 17;
    const auto expect = [](Labour_Table_Editor& editor, int tables) {
        SCOPED_TRACE(editor.windowTitle().toStdString());
        Program_Folder folder;
        Question question;
        question.Attach(editor);
        int saved = 0;
        EXPECT_EQ(Saved_As_Opened_Changed(editor, folder, saved), std::vector<std::string>{});
        EXPECT_EQ(saved, tables);
    };
    Data_buka_soku survey(g);
    expect(survey, 79);
    Data_buka_sekkei design(g);
    expect(design, 1);
    Data_buka_gesui sewerage(g);
    expect(sewerage, 77);
    Data_buka_suido water(g);
    expect(water, 50);
    Data_buka_koen parks(g);
    expect(parks, 82);
    Data_buka_norin_soku17 agri_survey(g);
    expect(agri_survey, 65);
}
