// The agricultural surveying editors, before edition 17 (agricultural-surveying layout) and from 17 on
// (short layout): the files their choices name, what they choose by themselves, read → edit → write round
// trips against golden files, the mended reads (a missing table, a table another editor read, a version-1
// table after one with texts), the light van handed between them and priced by the engine.
#include "estimator/tables/forms/data_buka_norin_soku.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <fstream>
#include <functional>

#include "common/code_page.h"
#include "editor_test_support.h"
#include "estimator/calc/norin_soku_buka_calc.h"
#include "estimator/tables/forms/data_buka_norin_soku17.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

std::string Fixture_Bytes(const std::string& name) {
    return common::Read_File_Bytes(Fixture(name)).text;
}

std::string Utf8(const std::string& cp932) {
    return common::Cp932_To_Utf8(cp932).text;
}

// `text` with the first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One edit of a table test: what is done in the window and what it changes in the file (nothing when
// `from` is empty).
template <class E>
struct Edit {
    const char* what;
    std::function<void(E&)> edit;
    const char* from;
    const char* to;
};

template <class E>
struct Agri_Case : ::testing::Test, With_App {
    explicit Agri_Case(int edition) {
        fs::create_directories(folder.Table("roro16", ""));
        g.Initial_Settings.Agri_Edition_Setting() = static_cast<std::int16_t>(edition);
        g.Initial_Settings.Edition_Setting() = 17;
        question.Attach(editor);
        Choose(editor.Combo2, 0);
    }
    // The table OK wrote, as the editors read it: whole, or not read for `damage` (see Expect_Written).
    Labour_Table_Buffer Written(const std::string& set, const std::string& name, const Table_Format& format,
                                const std::string& damage) {
        return Expect_Written(folder.Table(set, name), format, damage);
    }
    Program_Folder folder;
    Global_Block g;
    E editor{g};
    Question question;
};

struct Before17 : Agri_Case<Data_buka_norin_soku> {
    Before17() : Agri_Case(16) {}
};
struct From17 : Agri_Case<Data_buka_norin_soku17> {
    From17() : Agri_Case(17) {}
};

// Chooses work type, then kind and content where the editor has not chosen them by itself.
template <class E>
void Pick(E& editor, int work_type, int kind, int content) {
    Choose(editor.Combo1[2], work_type);
    if (editor.Combo1[0]->currentIndex() != kind) Choose(editor.Combo1[0], kind);
    if (editor.Combo1[1]->currentIndex() != content) Choose(editor.Combo1[1], content);
}

}  // namespace

TEST_F(Before17, ChoicesNameTheirFiles) {
    const struct {
        int set, work_type, kind, content;
        const char* folder;
        const char* file;
    } cases[] = {
        {0, 0, 3, 0, "roro16", "NORIN_SOKUA-30.bug"},    // ４級基準点測量: chosen at once
        {0, 6, 0, 23, "roro16", "NORIN_SOKUG-023.bug"},  // 用地測量, 打合せ協議
        {0, 6, 2, 10, "roro16", "NORIN_SOKUG-210.bug"},  // 登記資料収集, 合筆登記資料収集
        {0, 5, 0, 0, "roro16", "NORIN_SOKUF-00.bug"},    // ライトバン
        {2, 1, 0, 6, "roro2", "NORIN_SOKUB-06.bug"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Put("agri_v1.bug", c.folder, c.file);
        Choose(editor.Combo2, c.set);
        Pick(editor, c.work_type, c.kind, c.content);
        EXPECT_EQ(editor.Shown_File(), c.file);
        EXPECT_TRUE(editor.Status_Text().startsWith(
            Unread_Figures_In(folder.Table(c.folder, c.file))));  // the fixture's figures below 0
        EXPECT_EQ(editor.Text6[0]->text(), "主任技師（①）");
    }
}

TEST_F(Before17, WhatIsChosenByItself) {
    folder.Put("agri_v1.bug", "roro16", "NORIN_SOKUA-30.bug");
    Choose(editor.Combo1[2], 0);  // 基準点測量: six kinds, nothing chosen
    EXPECT_EQ(editor.Combo1[0]->count(), 6);
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), -1);
    Choose(editor.Combo1[0], 3);  // its one content is chosen and read
    EXPECT_EQ(editor.Combo1[1]->currentText(), "４級基準点測量");
    EXPECT_EQ(editor.Shown_File(), "NORIN_SOKUA-30.bug");

    Choose(editor.Combo1[2], 1);  // 水準測量: its kind at once, seven contents to choose from
    EXPECT_EQ(editor.Combo1[0]->currentText(), "水準測量");
    EXPECT_EQ(editor.Combo1[1]->count(), 7);
    EXPECT_EQ(editor.Combo1[1]->currentIndex(), -1);
    EXPECT_TRUE(editor.Shown_File().empty());
    EXPECT_FALSE(editor.Command1[0]->isEnabled());

    Choose(editor.Combo1[2], 6);  // 用地測量: the earlier contents are gone
    EXPECT_EQ(editor.Combo1[1]->count(), 0);
    const int sizes[] = {24, 5, 11};
    for (int k = 0; k < 3; ++k) {
        Choose(editor.Combo1[0], k);
        EXPECT_EQ(editor.Combo1[1]->count(), sizes[k]);
    }
}

TEST_F(Before17, ReadEditWriteAgainstTheGoldenFile) {
    // A table that is not there yet: empty boxes, a note, and OK writes what was typed and nothing else.
    Pick(editor, 4, 0, 0);
    EXPECT_EQ(editor.Shown_File(), "NORIN_SOKUE-00.bug");
    EXPECT_NE(editor.Status_Text().indexOf("NORIN_SOKUE-00.bug"), -1);
    EXPECT_EQ(editor.Text6[0]->text(), "");
    EXPECT_EQ(editor.Office_Field[0]->currentIndex(), -1);
    editor.Text6[0]->setText("主任技師");
    Choose(editor.Office_Field[0], 1);
    editor.Text1[0]->setText("1");
    editor.Text1[1]->setText(" .5");
    editor.Text1[3]->setText("");  // an empty box stores 0
    editor.Text2[0]->setText("Z001");
    editor.Text4[0]->setText("軽油,ガソリン");
    editor.Text4[2]->setText("12.5");
    Choose(editor.Combo3[0], 6);
    editor.Text8[0]->setText("K113");
    editor.Text5[0]->setText("ライトバン");
    editor.Text5[2]->setText("1");
    Choose(editor.Combo4[0], 7);
    editor.Text3->setText("100");
    editor.Text7[0]->setText("3");
    editor.Text7[2]->setText("2.5");
    editor.Command1[0]->click();
    EXPECT_EQ(question.title, "測量歩掛け更新");
    EXPECT_EQ(question.text, "データを上書きします。");
    const std::string written = folder.Bytes("roro16", "NORIN_SOKUE-00.bug");
    EXPECT_EQ(written, Fixture_Bytes("norin_soku_output.bug"));
    EXPECT_NE(Utf8(written).find("主任技師, 1  .5  0  0  0  0  0  0  0  0 \r\n"), std::string::npos);

    // Read back, the name with a comma included, as typed.
    Pick(editor, 5, 0, 0);
    Pick(editor, 4, 0, 0);
    EXPECT_EQ(editor.Text4[0]->text(), "軽油,ガソリン");
    EXPECT_EQ(editor.Text1[1]->text(), "0.5");
    EXPECT_EQ(editor.Office_Field[0]->currentText(), "外業");
    EXPECT_EQ(editor.Combo3[0]->currentText(), "㍑");
    EXPECT_EQ(editor.Combo3[1]->currentText(), "人");  // an empty unit field is position 0
}

TEST_F(Before17, AnOtherVersionIsWrittenBackAsVersionOne) {
    folder.Put("agri_v0.bug", "roro16", "NORIN_SOKUF-00.bug");
    Pick(editor, 5, 0, 0);
    EXPECT_TRUE(editor.Status_Text().startsWith(
        Unread_Figures_In(folder.Table("roro16", "NORIN_SOKUF-00.bug"))));  // the fixture's figures below 0
    EXPECT_EQ(editor.Text7[0]->text(), "3");
    EXPECT_EQ(editor.Text7[2]->text(), "0");  // not in a version-0 file
    EXPECT_EQ(editor.Office_Field[0]->currentText(), "外業");
    editor.Command1[0]->click();
    const std::string text = Utf8(folder.Bytes("roro16", "NORIN_SOKUF-00.bug"));
    EXPECT_EQ(text.substr(0, 10), "ver\r\n 1 \r\n");
    EXPECT_NE(text.find("SAGYOURYOU\r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n\r\n\r\n 1 , 0 ,-1 , 1 "),
              std::string::npos);
    Labour_Table_Buffer t = Written("roro16", "NORIN_SOKUF-00.bug", Agri_Survey_Format, Fixture_Damage);
    EXPECT_EQ(t.Crew_Names[1], "主任技師（①）");
    EXPECT_EQ(t.Machine_Fields[1][5], "x");  // the fifth field is carried through
    EXPECT_EQ(t.Office_Field_Flags[15], 1);
}

TEST_F(Before17, WhatItDoesNotShowIsWrittenFromItsOwnTable) {
    folder.Put("agri_v1.bug", "roro16", "NORIN_SOKUA-30.bug");
    folder.Put("agri_v0.bug", "roro16", "NORIN_SOKUF-00.bug");
    Pick(editor, 0, 3, 0);
    // Another editor (or a run) reads another table into the shared buffer meanwhile.
    Data_buka_norin_soku other(g);
    Question other_question;
    other_question.Attach(other);
    Choose(other.Combo2, 0);
    Pick(other, 5, 0, 0);
    EXPECT_EQ(g.Labour_Table_Buffer.Material_Rate, 0);

    question.answer = false;  // OK, then Cancel in the question: nothing is written
    editor.Text3->setText("5");
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(folder.Bytes("roro16", "NORIN_SOKUA-30.bug"), Fixture_Bytes("agri_v1.bug"));

    editor.Text3->setText("10000");
    question.answer = true;
    editor.Command1[0]->click();
    EXPECT_EQ(folder.Bytes("roro16", "NORIN_SOKUA-30.bug"), Fixture_Bytes("agri_v1.bug"));
}

TEST_F(Before17, AWorkTypeChangeLeavesNothingToWriteUnderItsName) {
    folder.Put("agri_v1.bug", "roro16", "NORIN_SOKUA-30.bug");
    Pick(editor, 0, 3, 0);
    Choose(editor.Combo1[2], 6);
    EXPECT_EQ(editor.Combo1[1]->count(), 0);
    EXPECT_FALSE(editor.Command1[0]->isEnabled());
    Choose(editor.Combo1[0], 0);
    Choose(editor.Combo1[1], 3);
    EXPECT_EQ(editor.Shown_File(), "NORIN_SOKUG-03.bug");
    EXPECT_EQ(editor.Text6[0]->text(), "");  // a table of its own, not the one shown before
}

TEST_F(Before17, EnterChainsAndTheCodeLookUp) {
    g.Price_Counts.Material_Count = 250;
    g.Material_Price_Table.Code[250] = "Z900";
    g.Material_Price_Table.Name[250] = "ガソリン";
    g.Material_Price_Table.Spec[250] = "レギュラー";
    g.Material_Price_Table.Unit[250] = 6;
    folder.Put("agri_v1.bug", "roro16", "NORIN_SOKUA-30.bug");
    Pick(editor, 0, 3, 0);
    editor.show();
    const struct {
        QLineEdit* from;
        QLineEdit* to;
    } moves[] = {
        {editor.Text3, editor.Text7[0]},      {editor.Text7[3], editor.Text7[4]},
        {editor.Text7[4], editor.Text7[4]},   {editor.Text6[2], editor.Text1[10]},
        {editor.Text1[4], editor.Text6[1]},   {editor.Text1[28], editor.Text1[29]},
        {editor.Text1[29], editor.Text1[29]}, {editor.Text4[4], editor.Text4[5]},
        {editor.Text4[5], editor.Text4[5]},   {editor.Text5[10], editor.Text5[11]},
        {editor.Text5[11], editor.Text5[11]},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from->objectName().toStdString());
        Press_Enter(m.from);
        EXPECT_TRUE(m.to->hasFocus());
    }
    editor.Text2[1]->setText("Z900");  // past row 200 of the prices
    Press_Enter(editor.Text2[1]);
    EXPECT_EQ(editor.Text4[3]->text(), "ガソリン");
    EXPECT_EQ(editor.Text4[4]->text(), "レギュラー");
    EXPECT_EQ(editor.Combo3[1]->currentText(), "㍑");
    EXPECT_TRUE(editor.Text4[3]->hasFocus());
    editor.Text8[2]->setText("NONE");
    Press_Enter(editor.Text8[2]);
    EXPECT_EQ(editor.Text5[6]->text(), "");
    EXPECT_TRUE(editor.Text8[2]->hasFocus());
}

TEST_F(From17, ChoicesNameTheirFiles) {
    folder.Put("short15_v2.bug", "roro17", "NORIN_SOKUA-21.bug");
    Pick(editor, 0, 2, 1);  // ３級基準点測量 永久標識設置なし
    EXPECT_EQ(editor.Combo1[1]->currentText(), "３級基準点測量 永久標識設置なし ");
    EXPECT_EQ(editor.Shown_File(), "NORIN_SOKUA-21.bug");
    EXPECT_TRUE(editor.Status_Text().startsWith(
        Unread_Figures_In(folder.Table("roro17", "NORIN_SOKUA-21.bug"))));  // the fixture's figures below 0
    EXPECT_EQ(editor.Text2[0]->text(), "主任技師（①）");
    EXPECT_EQ(editor.Text1[30]->text(), "10");
    EXPECT_EQ(editor.Text1[31]->text(), "2.5");
    EXPECT_EQ(editor.Text1[42]->text(), "100");
    EXPECT_EQ(editor.Text3->text(), "P-12～13");

    folder.Put("short15_v2.bug", "roro2", "NORIN_SOKUA-21.bug");
    Choose(editor.Combo2, 2);
    editor.Text2[0]->setText("A,B");
    editor.Command1[0]->click();  // OK writes into the folder of the set chosen now
    EXPECT_EQ(Written("roro2", "NORIN_SOKUA-21.bug", Short_15_Format,
                      "BUKAKARI 1行目「A,B」の「-2」は 0 より小さい値です")
                  .Crew_Names[1],
              "A,B");
    EXPECT_EQ(folder.Bytes("roro17", "NORIN_SOKUA-21.bug"), Fixture_Bytes("short15_v2.bug"));
}

TEST_F(From17, WhatIsChosenByItselfAndTheSecondExpenseRow) {
    editor.show();
    EXPECT_FALSE(editor.Text1[33]->isVisible());
    Choose(editor.Combo1[2], 1);  // 水準測量: the kind at once, but no table until a content is chosen
    EXPECT_EQ(editor.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(editor.Combo1[1]->currentIndex(), -1);
    Choose(editor.Combo1[2], 2);  // 平板測量: its one content waits too
    EXPECT_EQ(editor.Combo1[1]->count(), 1);
    EXPECT_TRUE(editor.Shown_File().empty());

    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[0], 4);  // 地上埋設: no second row
    EXPECT_FALSE(editor.Second_Row_Shown());
    Choose(editor.Combo1[0], 1);  // ２級基準点測量: shown again
    EXPECT_TRUE(editor.Second_Row_Shown());
    EXPECT_TRUE(editor.Text1[33]->isVisible());
    Choose(editor.Combo1[1], 0);
    Press_Enter(editor.Text1[29]);  // last figure of row 6 to the first expense box
    EXPECT_TRUE(editor.Text1[30]->hasFocus());
    Press_Enter(editor.Text1[32]);
    EXPECT_TRUE(editor.Text1[33]->hasFocus());
    Press_Enter(editor.Text1[42]);
    EXPECT_TRUE(editor.Text1[42]->hasFocus());
    Press_Enter(editor.Text2[4]);
    EXPECT_TRUE(editor.Text2[5]->hasFocus());

    editor.Text1[34]->setText("7");
    // The figure typed and not written is asked about as the kind changes, and dropped.
    int asked = 0;
    editor.Ask_Unwritten = [&asked](const QString&, const QString&) {
        ++asked;
        return Labour_Table_Editor::Unwritten_Answer::Drop;
    };
    Choose(editor.Combo1[0], 5);  // hidden, and still stored
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(editor.Text1[33]->isVisible());
    Choose(editor.Combo1[1], 0);
    editor.Text1[34]->setText("7");
    editor.Command1[0]->click();
    EXPECT_EQ(Written("roro17", "NORIN_SOKUA-50.bug", Short_15_Format, "").Expense_Rates[5], 7);
}

// A table saved as it was opened is written back byte for byte, a row without a name with the figures and
// the office/field flag it holds (neither shown); an edit changes only the value edited.
TEST_F(From17, ATableIsWrittenBackAsReadAndAnEditChangesOnlyItsValue) {
    // Row 4 has no name, figure 1 is 5 and its flag 1.
    const std::string table = Replaced(Utf8(Fixture_Bytes("short15_v2.bug")), "\r\n, 0 ", "\r\n, 5 ");
    const Edit<Data_buka_norin_soku17> cases[] = {
        {"none", [](auto&) {}, "", ""},
        {"row 1, figure 2", [](auto& e) { e.Text1[1]->setText("2"); }, "（①）, 1.5  .25 ", "（①）, 1.5  2 "},
        {"row 4, figure 3", [](auto& e) { e.Text1[17]->setText("4"); }, "\r\n, 5  0  0 ", "\r\n, 5  0  4 "},
        {"row 4, flag", [](auto& e) { Choose(e.Office_Field[3], 0); }, "GAINAI\r\n 1  0 -1  1 ",
         "GAINAI\r\n 1  0 -1  0 "},
        {"row 1, name", [](auto& e) { e.Text2[0]->setText("主任技師"); }, "主任技師（①）,", "主任技師,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(common::Write_Cp932_File(folder.Table("roro17", "NORIN_SOKUB-00.bug"), table).ok);
        Pick(editor, 1, 0, 0);                    // 水準測量: its kind at once, then the content
        EXPECT_EQ(editor.Text1[15]->text(), "");  // a row without a name shows no figures and no choice
        EXPECT_EQ(editor.Office_Field[3]->currentIndex(), -1);
        c.edit(editor);
        editor.Command1[0]->click();
        const std::string expected = *c.from ? Replaced(table, c.from, c.to) : table;
        EXPECT_EQ(folder.Bytes("roro17", "NORIN_SOKUB-00.bug"), common::Utf8_To_Cp932(expected).text);
    }
}

TEST_F(From17, AVersionOneTableWritesEmptyPageAndItemTexts) {
    folder.Put("short15_v2.bug", "roro17", "NORIN_SOKUB-00.bug");
    folder.Put("short15_v1.bug", "roro17", "NORIN_SOKUB-01.bug");
    Pick(editor, 1, 0, 0);
    EXPECT_EQ(editor.Text4->text(), "第3章 Ⅰ-2");
    Choose(editor.Combo1[1], 1);
    EXPECT_EQ(editor.Text3->text(), "");
    EXPECT_EQ(editor.Text4->text(), "");  // nothing of the table before
    editor.Command1[0]->click();
    const std::string text = Utf8(folder.Bytes("roro17", "NORIN_SOKUB-01.bug"));
    EXPECT_EQ(text.substr(0, 10), "ver\r\n 2 \r\n");
    const std::string tail = "BUKAPAGE\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    Labour_Table_Buffer v1;
    ASSERT_TRUE(Parse_Labour_Table(Utf8(Fixture_Bytes("short15_v1.bug")), Short_15_Format, v1).ok);
    Labour_Table_Buffer t = Written("roro17", "NORIN_SOKUB-01.bug", Short_15_Format, Fixture_Damage);
    EXPECT_EQ(t.Crew_Counts[7][10], v1.Crew_Counts[7][10]);
    EXPECT_EQ(t.Expense_Rates[10], v1.Expense_Rates[10]);
}

TEST_F(From17, AMissingTableIsShownEmptyAndWrittenEmpty) {
    folder.Put("short15_v2.bug", "roro17", "NORIN_SOKUD-00.bug");
    Pick(editor, 3, 0, 0);
    Choose(editor.Combo1[1], 8);
    EXPECT_EQ(editor.Shown_File(), "NORIN_SOKUD-08.bug");
    EXPECT_EQ(editor.Text2[0]->text(), "");
    EXPECT_EQ(editor.Text1[31]->text(), "0");
    EXPECT_EQ(editor.Office_Field[0]->currentIndex(), -1);
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("roro17", "NORIN_SOKUD-08.bug", Short_15_Format, "");
    EXPECT_EQ(t.Crew_Names[1], "");
    EXPECT_EQ(t.Crew_Counts[7][10], 0);
    EXPECT_EQ(t.Office_Field_Flags[1], -1);
    EXPECT_EQ(t.Page_Text, "");
}

TEST_F(From17, TheLightVanKeepsItsLayoutAndGoesToTheEarlierEditor) {
    folder.Put("agri_v1.bug", "roro17", "NORIN_SOKUF-00.bug");
    QMdiArea area;
    int handed = -1;
    editor.Hand_Light_Van = [&handed](int set) { handed = set; };
    Choose(editor.Combo1[2], 5);  // ライトバン: kind and content at once
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(editor.Shown_File(), "NORIN_SOKUF-00.bug");
    EXPECT_EQ(editor.Text2[0]->text(), "主任技師（①）");
    editor.Command1[0]->click();  // written in the layout the engines read, materials and machines kept
    Labour_Table_Buffer van_table =
        Written("roro17", "NORIN_SOKUF-00.bug", Agri_Survey_Format, Fixture_Damage);
    EXPECT_EQ(van_table.Material_Codes[1], "Z001");
    EXPECT_EQ(van_table.Machine_Fields[1][5], "x");
    EXPECT_EQ(van_table.Work_Amount_4, 4);
    EXPECT_EQ(van_table.Office_Field_Flags[4], 1);  // row 4 has no name: its flag, not shown, as read
    EXPECT_EQ(van_table.Office_Field_Flags[14], 0);

    // Shown from the menu, the hand-over opens the earlier editor on the same table.
    QMdiSubWindow* sub = Show_Data_buka_norin_soku17(area, g);
    auto* shown = qobject_cast<Data_buka_norin_soku17*>(sub->widget());
    ASSERT_NE(shown, nullptr);
    Choose(shown->Combo2, 0);
    Choose(shown->Combo1[2], 5);
    Data_buka_norin_soku* van = nullptr;
    for (QMdiSubWindow* s : area.subWindowList())
        if (auto* e = qobject_cast<Data_buka_norin_soku*>(s->widget())) van = e;
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(van->Shown_File(), "NORIN_SOKUF-00.bug");
    EXPECT_EQ(van->Folder_Suffix(), "17");
    EXPECT_EQ(van->Text2[0]->text(), "Z001");
}

TEST_F(Before17, AnEditedLightVanChangesTheDayCost) {
    g.Initial_Settings.Agri_Edition_Setting() = 17;
    Choose(editor.Combo2, 0);
    g.JYOKEN.Table_Set_Choice() = "0";
    g.Price_Counts.Material_Count = 3;
    const char* prices[][2] = {{"K113", "6000"}, {"Z010", "170"}, {"K114", "300"}};
    for (std::size_t row = 1; row <= 3; ++row) {
        g.Material_Price_Table.Code[row] = prices[row - 1][0];
        g.Material_Price_Table.Price_1[row] = prices[row - 1][1];
    }
    Choose(editor.Combo1[2], 5);  // not there yet: typed in full
    editor.Text2[0]->setText("Z010");
    editor.Text4[2]->setText("10");
    editor.Text8[0]->setText("K113");
    editor.Text5[2]->setText("1");
    editor.Text8[1]->setText("K114");
    editor.Text5[5]->setText("2");
    editor.Command1[0]->click();
    ASSERT_TRUE(calc::Unten_Cost_Calc(g));
    EXPECT_EQ(g.Van_Day_Cost, 6000 + 1700 + 600);
    editor.Text4[2]->setText("20");
    editor.Command1[0]->click();
    ASSERT_TRUE(calc::Unten_Cost_Calc(g));
    EXPECT_EQ(g.Van_Day_Cost, 6000 + 3400 + 600);
}

TEST_F(Before17, ATableCutShortShowsWhatItHoldsAndSaysSo) {
    const std::string whole = Fixture_Bytes("agri_v1.bug");
    const std::string cut = whole.substr(0, whole.find("KIKAI"));  // ends after the materials
    std::ofstream(folder.Table("roro16", "NORIN_SOKUB-02.bug"), std::ios::binary) << cut;
    std::ofstream(folder.Table("roro16", "NORIN_SOKUB-03.bug"), std::ios::binary) << "\x82\xA0\xFF\xFF";
    folder.Put("agri_v1.bug", "roro16", "NORIN_SOKUB-01.bug");
    Pick(editor, 1, 0, 1);
    Choose(editor.Combo1[1], 2);
    EXPECT_EQ(editor.Text6[0]->text(), "主任技師（①）");
    EXPECT_EQ(editor.Text2[0]->text(), "Z001");
    EXPECT_EQ(editor.Text8[0]->text(), "");  // past its end: as in a new table
    EXPECT_EQ(editor.Text3->text(), "0");
    EXPECT_NE(editor.Status_Text().indexOf("NORIN_SOKUB-02.bug"), -1);
    EXPECT_NE(editor.Status_Text().indexOf("途中で終わっています"), -1);
    Choose(editor.Combo1[1], 3);  // not CP932 at all: nothing of it, nor of the table before
    EXPECT_EQ(editor.Text6[0]->text(), "");
    EXPECT_NE(editor.Status_Text().indexOf("NORIN_SOKUB-03.bug"), -1);
}

// A table saved as it was opened is written back byte for byte: an empty unit field of a named row, which
// names no unit, is shown empty and stays empty; an edit changes only the value edited.
TEST_F(Before17, ATableIsWrittenBackAsReadAndAnEditChangesOnlyItsValue) {
    std::string table = Utf8(Fixture_Bytes("agri_v1.bug"));
    table = Replaced(table, "１０㍑缶,6,", "１０㍑缶,,");                    // material row 1
    table = Replaced(table, "ボーリングマシン,,7,", "ボーリングマシン,,,");  // machine row 2
    const Edit<Data_buka_norin_soku> cases[] = {
        {"none", [](auto&) {}, "", ""},
        {"material unit", [](auto& e) { Choose(e.Combo3[0], 2); }, "１０㍑缶,,", "１０㍑缶,2,"},
        {"machine quantity", [](auto& e) { e.Text5[5]->setText("3"); }, "ボーリングマシン,,,,",
         "ボーリングマシン,,,3,"},
        {"crew figure", [](auto& e) { e.Text1[1]->setText("2"); }, "（①）, 1.5  .25 ", "（①）, 1.5  2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(common::Write_Cp932_File(folder.Table("roro16", "NORIN_SOKUC-00.bug"), table).ok);
        Choose(editor.Combo1[2], 2);  // 平板測量: kind and content at once
        EXPECT_EQ(editor.Combo3[0]->currentText(), "");
        EXPECT_EQ(editor.Combo4[1]->currentText(), "");
        c.edit(editor);
        editor.Command1[0]->click();
        const std::string expected = *c.from ? Replaced(table, c.from, c.to) : table;
        EXPECT_EQ(folder.Bytes("roro16", "NORIN_SOKUC-00.bug"), common::Utf8_To_Cp932(expected).text);
    }
}

// A unit beyond every unit is shown as written, and a flag outside its list shows no choice; both are
// written back unchanged until another is chosen.
TEST_F(Before17, AUnitOrFlagOutsideItsListIsWrittenBackUnchanged) {
    std::string text = Fixture_Bytes("agri_v1.bug");
    text.replace(text.find(",6,12.5,3"), 9, ",23,12.5,3");              // material row 1: unit 23
    text.replace(text.find(" 1 , 0 ,-1 , 1 "), 15, " 2 , 0 ,-1 , 1 ");  // crew row 1: flag 2
    std::ofstream(folder.Table("roro16", "NORIN_SOKUC-00.bug"), std::ios::binary) << text;
    Choose(editor.Combo1[2], 2);  // 平板測量: kind and content at once
    EXPECT_EQ(editor.Combo3[0]->currentText(), "23");
    EXPECT_EQ(editor.Combo3[0]->count(), 18);
    EXPECT_EQ(editor.Office_Field[0]->currentIndex(), -1);
    editor.Command1[0]->click();
    EXPECT_EQ(folder.Bytes("roro16", "NORIN_SOKUC-00.bug"), text);
    Choose(editor.Combo3[0], 2);
    Choose(editor.Office_Field[0], 0);
    editor.Command1[0]->click();
    Labour_Table_Buffer t = Written("roro16", "NORIN_SOKUC-00.bug", Agri_Survey_Format, Fixture_Damage);
    EXPECT_EQ(t.Material_Fields[1][3], "2");
    EXPECT_EQ(t.Office_Field_Flags[1], 0);
}

// A figure the agricultural surveying editors could not read is shown as the file wrote it, a grade the
// window does not show is named; OK writes the table back byte for byte, and a figure typed into its box is
// written as typed: a table of the current edition, and the light-van table the earlier editor edits.
TEST_F(From17, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_norin_soku17;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro17", "NORIN_SOKUA-00.bug", Short_15_Format, Shipped_Text("NORIN_SOKUA-00.bug"),
        [this] { Pick(editor, 0, 0, 0); },
        {
            {"HIMOKU\r\n 3  1.5 ", "HIMOKU\r\n, 1.5 ", [](const E& e) { return e.Text1[30]; }, "",
             "書かれているとおりに表示した値: HIMOKU の 1 番目の値（空）。", "HIMOKU の 1 番目の値が空です",
             "3"},
            {"選点, 0  .66 ", "選点, abc  .66 ", [](const E& e) { return e.Text1[5]; }, "abc",
             "書かれているとおりに表示した値: BUKAKARI 2行目「選点」の 1 番目の値「abc」。",
             "5行目、BUKAKARI 2行目「選点」の「abc」は数値ではありません", "0"},
            {"作業計画, .22  .33  0  0  0  0 ", "作業計画, .22  .33  0  0  0 -1 ", nullptr, "",
             "この画面に表示しない値: BUKAKARI 1行目「作業計画」の 6 番目の値「-1」。",
             "BUKAKARI 1行目「作業計画」の「-1」は 0 より小さい値です", ""},
        });
}

TEST_F(Before17, AFigureItCouldNotReadIsShownAndWrittenBackAsItStood) {
    using E = Data_buka_norin_soku;
    Expect_Written_Back_As_It_Stood<E>(
        editor, folder, "roro16", "NORIN_SOKUF-00.bug", Agri_Survey_Format,
        Shipped_Text("NORIN_SOKUF-00.bug"), [this] { Pick(editor, 5, 0, 0); },
        {
            {"ライトバン運転, 0  0  0 ", "ライトバン運転, 0 ,, 0 ", [](const E& e) { return e.Text1[1]; }, "",
             "書かれているとおりに表示した値: BUKAKARI 1行目「ライトバン運転」の 2 番目の値（空）。",
             "BUKAKARI 1行目「ライトバン運転」の 2 番目の値が空です", "0"},
            {"Z001,ガソリン,レギュラー,6,12,", "Z001,ガソリン,レギュラー,6,abc,",
             [](const E& e) { return e.Text4[2]; }, "abc",
             "書かれているとおりに表示した値: ZAIRYOU 1行目「ガソリン」の数量「abc」。",
             "ZAIRYOU 1行目「ガソリン」の数量「abc」は数値ではありません", "12"},
            {"KIJYUN\r\n 1 \r\n", "KIJYUN\r\n\r\n", [](const E& e) { return e.Text3; }, "",
             "書かれているとおりに表示した値: KIJYUN の値（空）。", "KIJYUN の値が空です", "1"},
        });
}
