// The data-entry protocol on the agricultural surveying forms: keys, tree paths, the hidden buttons and the
// forms they show, the edition switches, the Enter chains and which boxes select their text on focus.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "estimator/app/data_entry_form.h"
#include "norin_soku_test_support.h"
#include "support/font_cache_leaks.h"
#include "support/form_protocol.h"

using namespace valkaro;
using namespace valkaro::app;
using norin_test::Opened;
using test_support::Button_Index;
using test_support::Form_Row;

namespace {

const std::vector<Form_Row>& Form_Rows() {
    static const std::vector<QString> four = {"次　へ", "キャンセル", "戻　る", "終　了"};
    static const std::vector<QString> four_short = {"次へ", "キャンセル", "戻　る", "終　了"};
    static const std::vector<Form_Row> rows = {
        {"Data_norin_sokU_jyoken",
         "as1n",
         {"norin", "nsoku", "as1n"},
         {"次　へ", "キャンセル", "終　了"},
         "Data_norin_soku_kijyun",
         ""},
        {"Data_norin_soku_kijyun",
         "as2n",
         {"norin", "nsoku", "as2n"},
         four,
         "Data_norin_soku_suijyun",
         "Data_norin_sokU_jyoken"},
        {"Data_norin_soku_suijyun",
         "as3n",
         {"norin", "nsoku", "ns3", "as3n"},
         four,
         "Data_norin_soku_suijyun1",
         "Data_norin_soku_kijyun"},
        {"Data_norin_soku_suijyun1",
         "as31n",
         {"norin", "nsoku", "ns3", "as31n"},
         four,
         "Data_norin_soku_heiban",
         "Data_norin_soku_suijyun"},
        {"Data_norin_soku_heiban", "as4n", {"norin", "nsoku", "as4n"}, {}, "", ""},
        {"Data_norin_soku_rosen",
         "as51n",
         {"norin", "nsoku", "ns5", "as51n"},
         four_short,
         "Data_norin_soku_rosen1",
         "Data_norin_soku_heiban"},
        {"Data_norin_soku_rosen1",
         "as52n",
         {"norin", "nsoku", "ns5", "as52n"},
         four_short,
         "Data_norin_soku_rosen2",
         "Data_norin_soku_rosen"},
        {"Data_norin_soku_rosen2",
         "as53n",
         {"norin", "nsoku", "ns5", "as53n"},
         four_short,
         "",
         "Data_norin_soku_rosen1"},
        {"Data_norin_soku_youchi", "as6n", {"norin", "nsoku", "as6n"}, {}, "", ""},
    };
    return rows;
}

// The next widget that Tab reaches from `w`: the next in the focus chain that takes Tab and is shown.
std::string Next_Tab_Stop(QWidget* form, QWidget* w) {
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isVisibleTo(form)) return n->objectName().toStdString();
    return {};
}

}  // namespace

// Each form: its key, its tree path marked while open, its hidden buttons with their captions, and what
// each shows after storing the form; the narrow window is 16000 twips wide.
TEST(NorinProtocol, KeysPathsHiddenButtonsAndNeighbours) {
    for (const Form_Row& row : Form_Rows()) {
        SCOPED_TRACE(row.form);
        for (const char* role : {"next", "back", "end"}) {
            Global_Block g = norin_test::Block();
            g.Form_Left = 2370;
            Opened o(g, row.form);
            EXPECT_EQ(o.form->objectName(), row.form);
            EXPECT_EQ(g.Current_Form_Code, row.key);
            ASSERT_EQ(o.form->Command1_Count(), static_cast<int>(row.captions.size()));
            o.form->show();
            for (int i = 0; i < o.form->Command1_Count(); ++i) {
                EXPECT_EQ(o.form->Command1(i)->text(), row.captions[i]);
                EXPECT_FALSE(o.form->Command1(i)->isVisible()) << i;
            }
            for (const std::string& k : row.path) EXPECT_TRUE(o.frame.marks[k]) << k;
            EXPECT_EQ(o.frame.marks.size(), row.path.size());
            if (!test_support::Expect_Role_Click(o, row, role)) continue;
        }
        Global_Block g = norin_test::Block();
        Opened o(g, row.form);
        EXPECT_EQ(o.form->Form_Spec().narrow_width, 16000);
    }
}

// Cancel stores nothing, whatever was typed.
TEST(NorinProtocol, CancelStoresNothing) {
    for (const Form_Row& row : Form_Rows()) {
        SCOPED_TRACE(row.form);
        Global_Block g = norin_test::Block();
        g.NSOKU_KIJYUN_1.D1[5] = 7;
        const Global_Block before = g;
        Opened o(g, row.form);
        if (Button_Index(*o.form, "キャンセル") < 0) continue;  // a form without buttons of its own
        for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) box->setText("3");
        for (QCheckBox* box : o.form->findChildren<QCheckBox*>()) box->setChecked(true);
        o.Click(Button_Index(*o.form, "キャンセル"));
        EXPECT_FALSE(o.form);
        EXPECT_EQ(g.JYOKEN.D1, before.JYOKEN.D1);
        EXPECT_EQ(g.JYOKEN.D2, before.JYOKEN.D2);
        EXPECT_EQ(g.JYOKEN.Job_Title, before.JYOKEN.Job_Title);
        EXPECT_EQ(g.NSOKU_KIJYUN_1.D1, before.NSOKU_KIJYUN_1.D1);
        EXPECT_EQ(g.NSOKU_KIJYUN_1.I1, before.NSOKU_KIJYUN_1.I1);
    }
}

// Enter moves along each form's own order and the last box of an order keeps the focus; a box selects its
// whole text on focus only where its form says so.
TEST(NorinProtocol, EnterChainsAndSelectAll) {
    struct Step {
        const char* form;
        const char* box;
        const char* next;  // the box itself: Enter leaves the focus there
        bool selects;
    };
    const Step steps[] = {
        {"Data_norin_sokU_jyoken", "Text1(0)", "Text1(1)", true},
        {"Data_norin_sokU_jyoken", "Text1(2)", "Text1(3)", true},
        {"Data_norin_sokU_jyoken", "Text1(10)", "Text1(11)", true},
        {"Data_norin_sokU_jyoken", "Text1(14)", "Text1(14)", true},
        {"Data_norin_soku_kijyun", "Text1(2)", "Text2(0)", true},
        {"Data_norin_soku_kijyun", "Text2(0)", "Text1(3)", true},
        {"Data_norin_soku_kijyun", "Text2(2)", "Text1(9)", true},
        {"Data_norin_soku_kijyun", "Text1(11)", "Text2(3)", true},
        {"Data_norin_soku_kijyun", "Text2(3)", "Text2(3)", true},
        {"Data_norin_soku_kijyun", "Text1(14)", "Text1(14)", true},
        {"Data_norin_soku_suijyun", "Text2(2)", "Text2(3)", true},
        {"Data_norin_soku_suijyun", "Text2(10)", "Text2(11)", true},
        {"Data_norin_soku_suijyun", "Text2(11)", "Text2(11)", true},
        {"Data_norin_soku_suijyun1", "Text1(2)", "Text1(3)", true},
        {"Data_norin_soku_suijyun1", "Text1(5)", "Text1(5)", true},
        {"Data_norin_soku_heiban", "Text3(0)", "Text3(1)", true},
        {"Data_norin_soku_heiban", "Text3(2)", "Text3(2)", true},
        {"Data_norin_soku_rosen", "Text1(2)", "Text1(3)", true},
        {"Data_norin_soku_rosen", "Text1(3)", "Text1(6)", true},  // felling → traffic +0.2
        {"Data_norin_soku_rosen", "Text1(7)", "Text1(8)", true},
        {"Data_norin_soku_rosen1", "Text1(8)", "Text1(9)", true},
        {"Data_norin_soku_rosen2", "Text1(9)", "Text1(9)", true},
        {"Data_norin_soku_youchi", "Text1(0)", "Text1(1)", true},
        {"Data_norin_soku_youchi", "Text1(5)", "Text4(0)", true},
        {"Data_norin_soku_youchi", "Text4(0)", "Text4(1)", false},
        {"Data_norin_soku_youchi", "Text4(5)", "Text3(0)", false},
        {"Data_norin_soku_youchi", "Text3(0)", "Text3(1)", false},
        {"Data_norin_soku_youchi", "Text3(11)", "Text3(11)", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.form) + " " + s.box);
        Global_Block g = norin_test::Block();
        Opened o(g, s.form);
        o.form->show();
        QApplication::setActiveWindow(o.form);
        QLineEdit* box = o.Text(s.box);
        box->setText("12.5");
        box->deselect();
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText() == "12.5", s.selects);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), o.Text(s.next));
    }
}

// The editions switch controls: (Agri_Table_Year, General_Table_Year) → what is shown, the captions, the
// chart a button opens and what the hidden controls store.
TEST(NorinProtocol, EditionSwitches) {
    struct Case {
        int agri, general;
        bool felling;           // control points: the felling column
        bool shape_and_burial;  // levelling shape boxes and 30 km button; benchmark burial lists
        const char* chart;
        const char* area_header;  // the land survey's per-item column
    };
    const Case cases[] = {{16, 0, false, true, "Henka_suijyun_1", "用地面積（ha）"},
                          {17, 1, true, false, "Henka_suijyun_2", "用地面積（万㎡）"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agri);
        Global_Block g = norin_test::Block(c.agri, c.general);
        g.NSOKU_KIJYUN_1.I1[1] = 1;
        g.NSOKU_KIJYUN_1.D1[1] = 1;  // a felling choice of a later edition
        g.NSOKU_SUIJYUN.I2[1] = 1;
        g.NSOKU_SUIJYUN.D2[1] = 1;   // group 1 burial, restored in both editions
        g.NSOKU_SUIJYUN.D2[16] = 1;  // group 2 burial, its group unticked
        const auto label_shown = [](const Opened& o, const QString& text) {
            for (QLabel* l : o.form->findChildren<QLabel*>())
                if (l->text() == text && l->isVisible()) return true;
            return false;
        };
        {
            Opened o(g, "Data_norin_soku_kijyun");
            o.form->show();
            EXPECT_EQ(o.Combo("Combo1(0)")->isVisible(), c.felling);
            EXPECT_EQ(o.Combo("Combo1(0)")->count(), c.felling ? 2 : 0);
            EXPECT_EQ(o.Combo("Combo1(0)")->currentIndex(), c.felling ? 1 : -1);
            EXPECT_EQ(label_shown(o, "伐採"), c.felling);
            if (c.felling) o.Set("Combo1(4)", "0");
            o.Close();
        }
        EXPECT_EQ(g.NSOKU_KIJYUN_1.D1[1], c.felling ? 1 : -1);
        EXPECT_EQ(g.NSOKU_KIJYUN_1.D1[6], c.felling ? 0 : -1);
        for (const char* form : {"Data_norin_soku_suijyun", "Data_norin_soku_suijyun1"}) {
            SCOPED_TRACE(form);
            Opened o(g, form);
            o.form->show();
            EXPECT_EQ(o.Find<QPushButton>("Command6(0)")->isVisible(),
                      c.shape_and_burial && std::string(form) == "Data_norin_soku_suijyun");
            o.Find<QPushButton>("Command2")->click();
            EXPECT_EQ(o.frame.windows, std::vector<std::string>{c.chart});
            o.Find<QPushButton>("Command6(0)")->click();
            EXPECT_EQ(o.frame.windows.back(), "Help_soku_keijyou");
        }
        {
            Opened o(g, "Data_norin_soku_suijyun");
            o.form->show();
            for (int i = 7; i <= 10; ++i)
                EXPECT_EQ(o.Check(("Check1(" + std::to_string(i) + ")").c_str())->isVisible(),
                          c.shape_and_burial);
        }
        {
            Opened o(g, "Data_norin_soku_suijyun1");
            o.form->show();
            EXPECT_EQ(o.Check("Check1(4)")->text(), "水準点設置（永久標識）");
            EXPECT_EQ(o.Check("Check1(5)")->text(), "水準点設置（永久標識以外）");
            EXPECT_FALSE(o.Check("Check1(6)")->isVisible());
            EXPECT_FALSE(o.Find<QWidget>("Frame1(2)")->isVisible());
            for (int i = 11; i <= 13; ++i)
                EXPECT_FALSE(o.Check(("Check1(" + std::to_string(i) + ")").c_str())->isVisible());
            EXPECT_FALSE(label_shown(o, "埋設"));
            for (int i : {0, 12})
                EXPECT_EQ(o.Combo(("Combo1(" + std::to_string(i) + ")").c_str())->isVisible(),
                          c.shape_and_burial);
            // The buttons stand in the place of the third group.
            EXPECT_LT(o.Find<QPushButton>("Command2")->mapTo(o.form, QPoint()).y(),
                      o.Find<QWidget>("Frame1(0)")->mapTo(o.form, QPoint()).y() +
                          2 * o.Find<QWidget>("Frame1(0)")->height());
            o.Close();
        }
        {
            Opened o(g, "Data_norin_soku_youchi");
            o.Set("Check2", "1");
            o.form->show();
            EXPECT_TRUE(label_shown(o, c.area_header));
        }
        EXPECT_EQ(g.NSOKU_SUIJYUN.D2[1], 1);    // restored, so saved again although hidden
        EXPECT_EQ(g.NSOKU_SUIJYUN.D2[16], 1);   // restored too, its group unticked: kept
    }
}

// Tab orders of the route forms: A on routes 1 and 3, B on route 2; the focus starts in the first length.
TEST(NorinProtocol, RouteTabOrders) {
    const std::vector<const char*> a = {
        "Text1(0)",  "Text1(1)",  "Text1(2)",  "Text1(3)",   "Text1(6)",  "Text1(7)",  "Command6",
        "Command5",  "Command4",  "Command3",  "Combo1(10)", "Text1(9)",  "Text1(8)",  "Command2",
        "Combo1(8)", "Combo1(7)", "Combo1(6)", "Combo1(5)",  "Combo1(4)", "Combo1(3)", "Combo1(2)",
        "Combo1(1)", "Combo1(0)", "Check1(8)", "Check1(7)",  "Check1(6)", "Check1(5)", "Check1(4)",
        "Check1(3)", "Check1(2)", "Check1(1)", "Check1(0)"};
    const std::vector<const char*> b = {
        "Text1(0)",  "Text1(1)",  "Text1(2)",  "Text1(3)",  "Text1(6)",  "Text1(7)",  "Check1(0)",
        "Check1(1)", "Check1(2)", "Check1(3)", "Check1(4)", "Check1(5)", "Check1(6)", "Check1(7)",
        "Check1(8)", "Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo1(3)", "Combo1(4)", "Combo1(5)",
        "Combo1(6)", "Combo1(7)", "Combo1(8)", "Command2",  "Text1(8)",  "Text1(9)",  "Combo1(10)",
        "Command3",  "Command4",  "Command5",  "Command6"};
    const std::pair<const char*, const std::vector<const char*>*> forms[] = {
        {"Data_norin_soku_rosen", &a}, {"Data_norin_soku_rosen1", &b}, {"Data_norin_soku_rosen2", &a}};
    for (const auto& [form, order] : forms) {
        SCOPED_TRACE(form);
        Global_Block g = norin_test::Block();
        Opened o(g, form);
        o.form->show();
        QApplication::setActiveWindow(o.form);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), o.Text("Text1(0)"));
        for (std::size_t i = 0; i + 1 < order->size(); ++i)
            EXPECT_EQ(Next_Tab_Stop(o.form, o.Find<QWidget>((*order)[i])), (*order)[i + 1]) << (*order)[i];
    }
}

// Below a main window of 15000 twips every form is 16000 − tree − 200 twips wide and 11000 high, and the
// tree is shown; the number boxes of the plane-table and land forms take no input method.
TEST(NorinProtocol, NarrowPlacementAndInputMethod) {
    for (const Form_Row& row : Form_Rows()) {
        SCOPED_TRACE(row.form);
        Global_Block g = norin_test::Block();
        g.Form_Left = 2370;
        norin_test::The_App();
        auto* form = Data_Form_Factories().at(row.form)(g);
        test_support::Fake_Frame frame;
        frame.main_width = 14999;
        form->Set_Frame(&frame);
        form->Load_Step();
        EXPECT_TRUE(frame.tree_shown);
        EXPECT_EQ(form->width(), (16000 - 2370 - 200) / 15);
        EXPECT_EQ(form->height(), 11000 / 15);
        form->Set_Frame(nullptr);
        delete form;
    }
    Global_Block g = norin_test::Block();
    const std::pair<const char*, std::vector<const char*>> boxes[] = {
        {"Data_norin_soku_heiban", {"Text3(0)", "Text3(2)"}},
        {"Data_norin_soku_youchi",
         {"Text1(0)", "Text1(5)", "Text2(0)", "Text2(16)", "Text3(11)", "Text4(0)"}}};
    for (const auto& [form, names] : boxes) {
        Opened o(g, form);
        for (const char* name : names)
            EXPECT_FALSE(o.Text(name)->testAttribute(Qt::WA_InputMethodEnabled)) << form << " " << name;
    }
}

// The plane-table form's Tab order: the areas, the buttons, the survey box, the lists row by row, the
// correction box.
TEST(NorinProtocol, PlaneTableTabOrder) {
    const std::vector<const char*> order = {"Text3(0)",  "Text3(1)",  "Text3(2)",  "Command4",  "Command3",
                                            "Command2",  "Check1(0)", "Combo3(0)", "Combo3(1)", "Combo3(2)",
                                            "Combo3(3)", "Combo3(4)", "Combo3(5)", "Combo3(6)", "Combo3(7)",
                                            "Combo3(8)", "Check2"};
    Global_Block g = norin_test::Block();
    Opened o(g, "Data_norin_soku_heiban");
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(Next_Tab_Stop(o.form, o.Find<QWidget>(order[i])), order[i + 1]) << order[i];
}

// With "項目別入力" on, Enter runs down the per-item areas, each selecting its text; the last keeps it.
TEST(NorinProtocol, PerItemAreaChain) {
    Global_Block g = norin_test::Block();
    Opened o(g, "Data_norin_soku_youchi");
    o.Set("Text1(0)", "1.5");
    o.Set("Check2", "1");  // fills every per-item box with the common area
    o.form->show();
    QApplication::setActiveWindow(o.form);
    const auto box = [&](int j) { return o.Text(("Text2(" + std::to_string(j) + ")").c_str()); };
    box(0)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    for (int j = 0; j < 17; ++j) {
        EXPECT_EQ(QApplication::focusWidget(), box(j)) << j;
        EXPECT_EQ(box(j)->selectedText(), "1.5") << j;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box(j), &press);
        QApplication::processEvents();
    }
    EXPECT_EQ(QApplication::focusWidget(), box(16));
}
