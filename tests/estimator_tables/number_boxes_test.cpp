// What the estimator types into a labour-table editor's number boxes (a crew figure and a material quantity
// of the soil editor): OK stores the number shown ("1,200" is 1200, a quantity field without its grouping);
// a text that is not a number is refused where it was typed, with a message titled by the window's caption,
// and neither the box nor the table takes it. A box left empty is no figure: OK refuses it and stores
// nothing.
#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "estimator/tables/forms/data_buka_dositu.h"
#include "support/typed_into_boxes.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

struct Soil_Boxes : ::testing::Test, With_App {
    Soil_Boxes() {
        g.Initial_Settings.Edition_Setting() = 17;
        folder.Put("full_v2.bug", "roro17", "DOSIB-06.bug");
    }
    Program_Folder folder;
    Global_Block g;
};

struct Typed {
    std::vector<QString> refusals, titles;
    QString shown;
    Labour_Table_Buffer table;
    QString failure;  // OK's refusal: a box emptied of its figure
};

// A text that leaves the box empty: no figure, which OK refuses, naming the box, and nothing is stored.
bool Empties(const test_support::Typed_Text& t) {
    return QString::fromUtf8(t.text).trimmed().isEmpty();
}

// A fresh editor on 機械ボーリング 硬岩: `text` typed over the box `pick` chooses, the box left (Enter when
// `enter`, else Tab), and OK, its overwrite question answered キャンセル.
template <class Pick>
Typed Type_And_Ok(Global_Block& g, Pick pick, const QString& text, bool enter) {
    Data_buka_dositu editor(g);
    Typed typed;
    // OK stores the boxes into the table; the file is left as it was for the next text.
    editor.Ask_Overwrite = [](const QString&, const QString&) { return false; };
    editor.Report_Refusal = [&typed](const QString& title, const QString& message) {
        typed.titles.push_back(title);
        typed.refusals.push_back(message);
    };
    editor.Report_Failure = [&typed](const QString&, const QString& message) { typed.failure = message; };
    Choose(editor.Combo2, 0);
    Choose(editor.Combo1[2], 0);
    Choose(editor.Combo1[1], 6);
    QLineEdit* box = pick(editor);
    test_support::Type_Over(box, text);
    if (enter)
        test_support::Press_Enter(box);
    else
        test_support::Leave(box);
    typed.shown = box->text();
    editor.Command1[0]->click();
    typed.table = editor.Table();
    return typed;
}

TEST_F(Soil_Boxes, ACrewFigureKeepsNumbersAndRefusesTheRest) {
    for (const bool enter : {false, true}) {
        for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
            SCOPED_TRACE("「" + std::string(t.text) + (enter ? "」 Enter" : "」 Tab"));
            const Typed typed = Type_And_Ok(
                g, [](Data_buka_dositu& e) { return e.Text6[1]; }, t.text, enter);
            if (Empties(t)) {
                EXPECT_TRUE(typed.refusals.empty());
                EXPECT_TRUE(typed.failure.startsWith(
                    "空にした値があります: BUKAKARI 1行目「主任技師（①）」の 1 番目の値。"))
                    << typed.failure.toStdString();
                EXPECT_EQ(typed.table.Crew_Counts[1][1], 1.5);
            } else if (t.number) {
                EXPECT_TRUE(typed.refusals.empty());
                EXPECT_EQ(typed.table.Crew_Counts[1][1], *t.number);
            } else {
                EXPECT_EQ(typed.refusals, std::vector<QString>{test_support::Not_A_Number_Message(t.text)});
                EXPECT_EQ(typed.titles, std::vector<QString>{"地質調査歩掛数量入力"});
                EXPECT_EQ(typed.shown, "1.5");
                EXPECT_EQ(typed.table.Crew_Counts[1][1], 1.5);
            }
        }
    }
}

TEST_F(Soil_Boxes, AMaterialQuantityKeepsNumbersWithoutTheirGrouping) {
    std::string before;
    {
        Data_buka_dositu editor(g);
        Choose(editor.Combo2, 0);
        Choose(editor.Combo1[2], 0);
        Choose(editor.Combo1[1], 6);
        before = editor.Table().Material_Fields[1][4];
        ASSERT_EQ(editor.Text4[2]->text().toStdString(), before);
    }
    for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
        SCOPED_TRACE("「" + std::string(t.text) + "」");
        const Typed typed = Type_And_Ok(
            g, [](Data_buka_dositu& e) { return e.Text4[2]; }, t.text, false);
        if (Empties(t)) {
            EXPECT_TRUE(typed.refusals.empty());
            EXPECT_TRUE(typed.failure.startsWith("空にした値があります: ZAIRYOU 1行目「"))
                << typed.failure.toStdString();
            EXPECT_EQ(typed.table.Material_Fields[1][4], before);
        } else if (t.number) {
            EXPECT_TRUE(typed.refusals.empty());
            EXPECT_EQ(typed.table.Material_Fields[1][4],
                      std::string(t.text) == "1,200" ? "1200" : std::string(t.text));
        } else {
            EXPECT_EQ(typed.refusals, std::vector<QString>{test_support::Not_A_Number_Message(t.text)});
            EXPECT_EQ(typed.table.Material_Fields[1][4], before);
        }
    }
}

}  // namespace
