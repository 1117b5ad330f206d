// What the estimator types into a labour-table editor's number boxes (a crew figure and a material quantity
// of the soil editor): OK stores the number shown ("1,200" is 1200, a quantity field without its grouping);
// a text that is not a number is refused where it was typed, with a message titled by the window's caption,
// and neither the box nor the table takes it. A box left empty is no figure: OK refuses it and stores
// nothing. In one editor of each family, a figure typed full-width is that figure, and a refused text stops
// OK: nothing is stored, asked or written, and the window stays on the box.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "common/numbers.h"
#include "editor_test_support.h"
#include "estimator/tables/forms/data_buka_dositu.h"
#include "platform/desktop/number_box.h"
#include "support/table_editor_families.h"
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
            std::string kept = t.Shown();  // a quantity field as typed, without its grouping
            std::erase(kept, ',');
            EXPECT_EQ(typed.table.Material_Fields[1][4], kept);
        } else {
            EXPECT_EQ(typed.refusals, std::vector<QString>{test_support::Not_A_Number_Message(t.text)});
            EXPECT_EQ(typed.table.Material_Fields[1][4], before);
        }
    }
}

using Family = test_support::Table_Editor_Family;

// The family's editor, shown and active, on the first table of its lists that stands in its folder.
struct Shown_Editor : With_App {
    explicit Shown_Editor(const Family& f) : family(f) {
        fs::create_directories(folder.Table(f.set, ""));
        if (!f.fixture)
            for (const auto& entry : fs::directory_iterator(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17"))
                fs::copy_file(entry.path(), folder.Table("roro17", entry.path().filename().string()));
        g.Initial_Settings.Edition_Setting() = 17;
        g.Initial_Settings.Agri_Edition_Setting() = static_cast<std::int16_t>(f.agri_edition);
        editor = f.make(g);
        question.Attach(*editor);
        editor->Report_Refusal = [this](const QString&, const QString& message) {
            refusals.push_back(message);
        };
        name = test_support::Choose_First_Table(*editor, f, folder.Path(), content);
        if (!name.empty()) before = folder.Bytes(f.set, name);
        EXPECT_FALSE(name.empty());
    }
    // The table read again as it stood, and the first figure box that shows a figure above 0.
    QLineEdit* Read_Again() {
        std::ofstream(folder.Table(family.set, name), std::ios::binary) << before;
        Choose(editor->Combo1[1], content);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        for (QLineEdit* box : editor->findChildren<QLineEdit*>()) {
            const std::optional<double> figure = common::Typed_Number(box->text().toStdString());
            if (valkaro::platform::Takes_Numbers(box) && box->isVisibleTo(editor.get()) && figure &&
                *figure > 0)
                return box;
        }
        ADD_FAILURE() << "no figure shown";
        return nullptr;
    }
    const Family& family;
    Program_Folder folder;
    Global_Block g;
    std::unique_ptr<Labour_Table_Editor> editor;
    Question question;
    std::vector<QString> refusals;
    std::string name, before;
    int content = 0;
};

// What OK did after `typed` went over the figure, OK clicked with the mouse (the focus going from the box to
// the button) or pressed where the focus stays in the box.
struct Ok_Outcome {
    std::string written;  // the table's bytes afterwards
    int asked = 0;
    QString shown, status;
    std::vector<QString> refusals;
    bool open = false, focus_in_box = false;
};
Ok_Outcome Press_Ok(Shown_Editor& e, const QString& typed, bool mouse) {
    QLineEdit* box = e.Read_Again();
    Ok_Outcome out;
    if (!box) return out;
    e.question.asked = 0;
    e.refusals.clear();
    box->setFocus(Qt::OtherFocusReason);
    test_support::Type_Over(box, typed);
    if (mouse)
        QTest::mouseClick(e.editor->Command1[0], Qt::LeftButton);
    else
        e.editor->Command1[0]->click();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    out.written = e.folder.Bytes(e.family.set, e.name);
    out.asked = e.question.asked;
    out.shown = box->text();
    out.status = e.editor->Status_Text();
    out.refusals = e.refusals;
    out.open = e.editor->isVisible();
    out.focus_in_box = QApplication::focusWidget() == box;
    return out;
}

TEST(TableEditorNumberBoxes, OneEditorOfEachFamilyTakesFullWidthFiguresAndStopsAtARefusal) {
    const char* const full_width[] = {"８．８８", "１，２００"};
    const char* const refused[] = {"7,77", "7.77.", "1e400", "８．８８ｍ"};
    for (const Family& f : test_support::Table_Editor_Families()) {
        SCOPED_TRACE(f.name);
        Shown_Editor e(f);
        if (e.name.empty()) continue;
        SCOPED_TRACE(e.name);
        for (const bool mouse : {true, false}) {
            SCOPED_TRACE(mouse ? "clicked" : "pressed in place");
            for (const char* text : full_width) {
                SCOPED_TRACE(text);
                const Ok_Outcome half =
                    Press_Ok(e, QString::fromStdString(common::Half_Width_Figures(text)), mouse);
                const Ok_Outcome typed = Press_Ok(e, QString::fromUtf8(text), mouse);
                EXPECT_NE(half.written, e.before);
                EXPECT_EQ(typed.written, half.written);
                EXPECT_EQ(typed.asked, 1);
                EXPECT_TRUE(typed.refusals.empty());
                EXPECT_TRUE(typed.status.contains("を書き込みました")) << typed.status.toStdString();
            }
            for (const char* text : refused) {
                SCOPED_TRACE(text);
                const QString shown = e.Read_Again()->text();
                const Ok_Outcome typed = Press_Ok(e, QString::fromUtf8(text), mouse);
                EXPECT_EQ(typed.written, e.before);
                EXPECT_EQ(typed.asked, 0);
                EXPECT_EQ(typed.refusals,
                          std::vector<QString>{test_support::Not_A_Number_Message(QString::fromUtf8(text))});
                EXPECT_FALSE(typed.status.contains("を書き込みました")) << typed.status.toStdString();
                EXPECT_EQ(typed.shown, shown);
                EXPECT_TRUE(typed.open);
                EXPECT_TRUE(typed.focus_in_box);
            }
        }
    }
}

}  // namespace
