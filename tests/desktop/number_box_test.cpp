// Boxes that take numbers: what a box keeps of a typed text (full-width figures as the half-width ones, and
// shown so), and what a refused text stops: the press of a button that stores the window's figures, a
// storing button's click that finds the text still typed, and the Enter typed in the box, which would press
// the dialog's default button. A button that stores nothing and a Tab go on as before.
#include "platform/desktop/number_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "support/qt_app.h"
#include "support/typed_into_boxes.h"

namespace {

using namespace valkaro::platform;

// A dialog as the correction dialogs are: a box that takes numbers holding 7.77, a box after it, ＯＫ (its
// default button), which stores the figures once the boxes settle, and a button that shows a chart.
struct Number_Dialog {
    QApplication& app = test_support::Lasting_App();
    QDialog window;
    QLineEdit* box = new QLineEdit("7.77", &window);
    QLineEdit* next = new QLineEdit(&window);
    QPushButton* ok = new QPushButton("ＯＫ", &window);
    QPushButton* chart = new QPushButton("変化率表", &window);
    std::vector<QString> refusals;
    std::vector<QString> stored;
    int charts = 0;

    Number_Dialog() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{box, next, ok, chart}) layout->addWidget(w);
        Take_Numbers(box, [this](QLineEdit*, const QString& message) { refusals.push_back(message); });
        Stores_Figures(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] {
            if (Settle_Number_Boxes(&window)) stored.push_back(box->text());
        });
        QObject::connect(chart, &QPushButton::clicked, [this] { ++charts; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::OtherFocusReason);
    }
    // What follows a press: the queued steps run.
    static void Settle_Events() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

enum class Way { Click_Ok, Ok_Pressed_In_Place, Click_Chart, Enter, Tab };

// The estimator goes on from the box typed into as `way` says, and what follows runs.
void Leave_By(Number_Dialog& d, Way way) {
    switch (way) {
        case Way::Click_Ok:
            QTest::mouseClick(d.ok, Qt::LeftButton);
            break;
        case Way::Ok_Pressed_In_Place:
            d.ok->click();
            break;
        case Way::Click_Chart:
            QTest::mouseClick(d.chart, Qt::LeftButton);
            break;
        case Way::Enter:
            QTest::keyClick(d.box, Qt::Key_Return);
            break;
        case Way::Tab:
            QTest::keyClick(d.box, Qt::Key_Tab);
            break;
    }
    Number_Dialog::Settle_Events();
}

TEST(NumberBox, ARefusedTextStopsWhatThePressOrEnterWouldDo) {
    struct Case {
        const char* what;
        Way way;
        const char* typed;
        const char* shown;                // in the box afterwards
        std::vector<const char*> stored;  // what ＯＫ stored
        int charts;                       // the chart button's clicks
        bool refused;
        bool focus_in_box;
    };
    const Case cases[] = {
        {"ＯＫ clicked over a full-width figure stores it",
         Way::Click_Ok,
         "８．８８",
         "8.88",
         {"8.88"},
         0,
         false,
         false},
        {"ＯＫ clicked over grouped full-width digits",
         Way::Click_Ok,
         "１，２００",
         "1,200",
         {"1,200"},
         0,
         false,
         false},
        {"ＯＫ clicked over a comma that groups nothing", Way::Click_Ok, "7,77", "7.77", {}, 0, true, true},
        {"ＯＫ clicked over two points", Way::Click_Ok, "7.77.", "7.77", {}, 0, true, true},
        {"ＯＫ clicked over a number beyond any", Way::Click_Ok, "1e400", "7.77", {}, 0, true, true},
        {"ＯＫ clicked over a full-width unit", Way::Click_Ok, "８．８８ｍ", "7.77", {}, 0, true, true},
        {"ＯＫ pressed with the focus still in the box",
         Way::Ok_Pressed_In_Place,
         "7,77",
         "7.77",
         {},
         0,
         true,
         true},
        {"ＯＫ pressed in place over a full-width figure",
         Way::Ok_Pressed_In_Place,
         "－５",
         "-5",
         {"-5"},
         0,
         false,
         true},
        {"a chart is shown as before", Way::Click_Chart, "7,77", "7.77", {}, 1, true, false},
        {"Enter presses no default button", Way::Enter, "7.77.", "7.77", {}, 0, true, true},
        {"Enter over a full-width figure presses ＯＫ",
         Way::Enter,
         "１９００００",
         "190000",
         {"190000"},
         0,
         false,
         true},
        {"Tab moves on as before", Way::Tab, "abc", "7.77", {}, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Number_Dialog d;
        test_support::Type_Over(d.box, QString::fromUtf8(c.typed));
        Leave_By(d, c.way);
        EXPECT_EQ(d.box->text(), QString::fromUtf8(c.shown));
        std::vector<QString> stored;
        for (const char* s : c.stored) stored.push_back(QString::fromUtf8(s));
        EXPECT_EQ(d.stored, stored);
        EXPECT_EQ(d.charts, c.charts);
        const std::vector<QString> refusals =
            c.refused ? std::vector<QString>{test_support::Not_A_Number_Message(QString::fromUtf8(c.typed))}
                      : std::vector<QString>{};
        EXPECT_EQ(d.refusals, refusals);
        EXPECT_EQ(QApplication::focusWidget() == d.box, c.focus_in_box);
        EXPECT_TRUE(d.window.isVisible());
    }
}

// Two windows side by side in the main window's area: a text refused as the estimator goes from a box of one
// to the storing button of the other is told, and that button is pressed as before.
TEST(NumberBox, ARefusalStopsNoButtonOfAnotherWindow) {
    test_support::Lasting_App();
    std::vector<QString> refusals;
    int stored = 0;
    QMdiArea area;
    area.resize(800, 600);
    auto* typed_in = new QWidget;
    auto* other = new QWidget;
    auto* box = new QLineEdit("7.77", typed_in);
    auto* ok = new QPushButton("ＯＫ", other);
    Take_Numbers(box, [&refusals](QLineEdit*, const QString& message) { refusals.push_back(message); });
    Stores_Figures(ok);
    QObject::connect(ok, &QPushButton::clicked, [&stored] { ++stored; });
    area.addSubWindow(typed_in)->setGeometry(0, 0, 300, 200);
    area.addSubWindow(other)->setGeometry(320, 0, 300, 200);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    box->setFocus(Qt::OtherFocusReason);
    test_support::Type_Over(box, "7,77");
    QTest::mouseClick(ok, Qt::LeftButton);
    Number_Dialog::Settle_Events();
    EXPECT_EQ(refusals, std::vector<QString>{test_support::Not_A_Number_Message("7,77")});
    EXPECT_EQ(stored, 1);
}

// A box whose window takes only figures from 1 on: a number below it is refused as a text that is no number
// is, where it is typed (the box showing its figure again, the press or Enter stopped, the rule's message
// told), and while it is being typed the box stands for the figure it kept. An empty box and a text the
// program puts there are never put to the rule.
TEST(NumberBox, AFigureTheWindowsRuleRefusesStopsAsATextThatIsNoNumber) {
    struct Case {
        Way way;
        const char* typed;
        const char* shown;
        std::vector<const char*> stored;
        const char* told;  // nullptr: nothing
    };
    const Case cases[] = {
        {Way::Click_Ok, "0.5", "7.77", {}, "「0.5」は 1 未満です。"},
        {Way::Ok_Pressed_In_Place, "０．５", "7.77", {}, "「０．５」は 1 未満です。"},
        {Way::Enter, "-3", "7.77", {}, "「-3」は 1 未満です。"},
        {Way::Tab, "0", "7.77", {}, "「0」は 1 未満です。"},
        {Way::Click_Ok, "１", "1", {"1"}, nullptr},
        {Way::Click_Ok, "", "", {""}, nullptr},
        {Way::Click_Ok, "abc", "7.77", {}, "「abc」は数値ではありません。数値を入力して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Number_Dialog d;
        // The window stores nothing for an emptied box: its rule takes it.
        ASSERT_TRUE(Refuse_Figures(d.box, [](double figure, const QString& typed) {
            return !typed.isEmpty() && figure < 1 ? QString("「%1」は 1 未満です。").arg(typed) : QString();
        }));
        test_support::Type_Over(d.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(Standing_Number(d.box), c.told ? 7.77 : QString::fromUtf8(c.shown).toDouble());
        Leave_By(d, c.way);
        EXPECT_EQ(d.box->text(), QString::fromUtf8(c.shown));
        std::vector<QString> stored;
        for (const char* s : c.stored) stored.push_back(QString::fromUtf8(s));
        EXPECT_EQ(d.stored, stored);
        EXPECT_EQ(d.refusals,
                  c.told ? std::vector<QString>{QString::fromUtf8(c.told)} : std::vector<QString>{});
        if (c.told && c.way != Way::Tab) {
            EXPECT_EQ(QApplication::focusWidget(), d.box);
        }
    }
    Number_Dialog d;
    Refuse_Figures(d.box, [](double, const QString&) { return QString("refused"); });
    d.box->setText("0");
    QTest::mouseClick(d.ok, Qt::LeftButton);
    Number_Dialog::Settle_Events();
    EXPECT_EQ(d.stored, std::vector<QString>{"0"});
    QLineEdit plain;
    EXPECT_FALSE(Refuse_Figures(&plain, [](double, const QString&) { return QString("refused"); }));
}

// A text the program puts into a box is its own: shown as it was put, full-width figures included.
TEST(NumberBox, AProgramsTextStaysAsItWasPut) {
    Number_Dialog d;
    d.box->setText(QString::fromUtf8("１．５"));
    QTest::mouseClick(d.ok, Qt::LeftButton);
    Number_Dialog::Settle_Events();
    EXPECT_EQ(d.box->text(), QString::fromUtf8("１．５"));
    EXPECT_EQ(d.stored, std::vector<QString>{QString::fromUtf8("１．５")});
    EXPECT_TRUE(d.refusals.empty());
}

}  // namespace
