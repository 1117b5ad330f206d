// Figures a window works out from its boxes: a figure of the window's own follows a box typed into and left
// (Tab, Enter) or taken by a command, or a box merely passed through, and takes no typing itself; a figure
// the window offers follows a figure that changed and keeps what was typed over it; what a command computes
// follows a figure that changed, the window's own figures included, never a box passed through; a text
// refused changes no figure, and a window on its way out works nothing out.
#include "platform/desktop/worked_figure.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include "common/numbers.h"
#include "platform/desktop/number_box.h"
#include "support/qt_app.h"

namespace {

using namespace valkaro::platform;

double Figure(const QLineEdit* box) {
    return common::Typed_Number(box->text().toStdString()).value_or(0);
}
QString Text(double value) {
    return QString::fromStdString(common::Plain_Number_Text(value));
}

// Two figures typed, their sum worked out, twice the first offered, and ten times the sum computed (as a
// calculator's 計算 computes), with a count of its computations.
class Figures_Window : public QWidget {
    Q_OBJECT
  public:
    QLineEdit* a = Box("a", "1");
    QLineEdit* b = Box("b", "2");
    QLineEdit* sum = Box("sum", "3");
    QLineEdit* offered = Box("offered", "2");
    QLineEdit* total = Box("total", "30");
    QLineEdit* after = Box("after", "");
    int computed = 0;
    int* worked = nullptr;  // counts every working, kept outside the window

    Figures_Window() {
        Work_Out_From(this, {.name = "sum",
                             .kind = Figure_Kind::Worked_Out,
                             .sources = {a, b},
                             .shown_in = {sum},
                             .work_out = [this] { Worked(sum, Figure(a) + Figure(b)); }});
        Work_Out_From(this, {.name = "offered",
                             .kind = Figure_Kind::Offered,
                             .sources = {a},
                             .shown_in = {offered},
                             .work_out = [this] { Worked(offered, Figure(a) * 2); }});
        Work_Out_From(this, {.name = "total",
                             .kind = Figure_Kind::Computed,
                             .sources = {b, sum},
                             .shown_in = {total},
                             .work_out = [this] {
                                 ++computed;
                                 Worked(total, Figure(sum) * 10);
                             }});
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }

  private:
    QLineEdit* Box(const char* name, const char* text) {
        if (!layout()) new QVBoxLayout(this);
        auto* box = new QLineEdit(text, this);
        box->setObjectName(name);
        Take_Numbers(box, [](QLineEdit*, const QString&) {});
        layout()->addWidget(box);
        return box;
    }
    void Worked(QLineEdit* box, double value) {
        if (worked) ++*worked;
        box->setText(Text(value));
    }
};

void Type_Over(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

enum class Taken_By { Tab, Enter, Command };

struct Take_Case {
    const char* name;
    Taken_By by;
};
const Take_Case Take_Cases[] = {
    {"Tab", Taken_By::Tab}, {"Enter", Taken_By::Enter}, {"a command", Taken_By::Command}};

void Take(Figures_Window& w, QLineEdit* box, Taken_By by) {
    if (by == Taken_By::Tab) {
        QTest::keyClick(box, Qt::Key_Tab);
    } else if (by == Taken_By::Enter) {
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        EXPECT_TRUE(Settle_Number_Boxes(&w));
    }
}

TEST(WorkedFigure, EveryFigureFollowsAFigureTypedWhicheverWayItIsTaken) {
    test_support::Lasting_App();
    for (const Take_Case& c : Take_Cases) {
        SCOPED_TRACE(c.name);
        Figures_Window w;
        Type_Over(w.b, "5");
        EXPECT_EQ(w.sum->text(), "3");  // nothing is worked out while the estimator types
        Take(w, w.b, c.by);
        EXPECT_EQ(w.sum->text(), "6");
        EXPECT_EQ(w.total->text(), "60");
        EXPECT_EQ(w.offered->text(), "2");  // it follows the first figure alone
        Type_Over(w.a, "4");
        Take(w, w.a, c.by);
        EXPECT_EQ(w.sum->text(), "9");
        EXPECT_EQ(w.offered->text(), "8");
        EXPECT_EQ(w.total->text(), "90");  // through the sum, which changed
    }
}

// The window's own boxes and what a command computes take no typing.
TEST(WorkedFigure, ABoxTheWindowWorksOutTakesNoTyping) {
    test_support::Lasting_App();
    Figures_Window w;
    for (QLineEdit* own : {w.sum, w.total}) {
        EXPECT_TRUE(own->isReadOnly()) << own->objectName().toStdString();
        Type_Over(own, "77");
        QTest::keyClick(own, Qt::Key_Tab);
        EXPECT_NE(own->text(), "77") << own->objectName().toStdString();
    }
    EXPECT_FALSE(w.offered->isReadOnly());
}

// Passing through a box works the window's own figures out again (a sum the file left out of step follows
// its figures), leaves what was typed over an offered figure, and computes nothing.
TEST(WorkedFigure, ABoxPassedThroughWorksOutOnlyTheWindowsOwnFigures) {
    test_support::Lasting_App();
    Figures_Window w;
    w.sum->setText("99");  // as a file may hold it
    Type_Over(w.offered, "7");
    QTest::keyClick(w.offered, Qt::Key_Tab);
    for (QLineEdit* box : {w.a, w.b}) {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    EXPECT_EQ(w.sum->text(), "3");
    EXPECT_EQ(w.offered->text(), "7");
    // The sum changed, so what is computed from it follows.
    EXPECT_EQ(w.total->text(), "30");
    const int computed = w.computed;
    w.b->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.b, Qt::Key_Tab);
    EXPECT_EQ(w.computed, computed);
    // Enter in the box it follows offers it again.
    w.a->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.a, Qt::Key_Return);
    EXPECT_EQ(w.offered->text(), "2");
}

// A text refused changes no figure and computes nothing: every figure stays as the kept figures give it.
TEST(WorkedFigure, ATextRefusedChangesNoFigure) {
    test_support::Lasting_App();
    Figures_Window w;
    Type_Over(w.b, "5x");
    QTest::keyClick(w.b, Qt::Key_Tab);
    EXPECT_EQ(w.b->text(), "2");
    EXPECT_EQ(w.sum->text(), "3");
    EXPECT_EQ(w.total->text(), "30");
    EXPECT_EQ(w.computed, 0);
}

// A window deleted while a box its figures follow has the focus, a figure typed into it and taken by a
// command (the box says its editing finished as the window hides on its way out), works nothing out with
// what is left of it.
TEST(WorkedFigure, AWindowOnItsWayOutWorksNothingOut) {
    test_support::Lasting_App();
    int worked = 0;
    auto* w = new Figures_Window;
    Type_Over(w->a, "4");
    EXPECT_TRUE(Settle_Number_Boxes(w));
    ASSERT_EQ(QApplication::focusWidget(), w->a);
    w->worked = &worked;
    delete w;
    EXPECT_EQ(worked, 0);
}

}  // namespace

#include "worked_figure_test.moc"
