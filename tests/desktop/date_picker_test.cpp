// The date picker of the forms: what it shows and gives back for a date and for none, its calendar, which
// opens on the date shown or on today, and which, closed without a choice, leaves the picker as it was, and a
// date typed into it by keys or by the input method, taken whole whatever the picker held.
#include "platform/desktop/date_picker.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>

#include "support/qt_app.h"

namespace {

using valkaro::platform::Date_Picker;

// A picker in a shown window, whose calendar opens as a click on the arrow at its right end opens it, with a
// text box after it and a button that takes the window's pickers as a form's ＯＫ does. The picker's
// refusals are kept.
struct Shown_Picker {
    QApplication& app = test_support::Lasting_App();
    QWidget window;
    Date_Picker* picker = new Date_Picker(&window);
    QLineEdit* next = new QLineEdit(&window);
    QPushButton* ok = new QPushButton("ＯＫ", &window);
    QStringList refusals;
    std::vector<bool> ok_taken;  // what each click of the button got from Settle_Date_Boxes
    Shown_Picker() {
        window.resize(400, 400);
        picker->setGeometry(10, 10, 120, 24);
        next->setGeometry(10, 50, 120, 24);
        ok->setGeometry(10, 90, 80, 24);
        picker->Set_Refusal([this](Date_Picker*, const QString& message) { refusals << message; });
        QObject::connect(ok, &QPushButton::clicked,
                         [this] { ok_taken.push_back(valkaro::platform::Settle_Date_Boxes(&window)); });
        window.show();
    }
    // The calendar, open; null when the click opened none.
    QCalendarWidget* Open_Calendar() {
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
        QCalendarWidget* calendar = picker->calendarWidget();
        return calendar && calendar->isVisible() ? calendar : nullptr;
    }
    QLineEdit* Text_Box() const { return picker->findChild<QLineEdit*>(); }
    // The picker holding `day` (none when invalid), with the focus.
    void Start(const QDate& day) {
        next->setFocus();
        picker->Show_Day(day);
        picker->setFocus();
        QApplication::processEvents();
        refusals.clear();
        ok_taken.clear();
    }
};

// A shown picker whose window is active, so that the focus moves as the estimator moves it.
class Typed_Picker : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        shown.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    }
    Shown_Picker shown;
    Date_Picker* picker = shown.picker;
};

// Where the estimator stands in the picker before typing.
struct Start_State {
    const char* name;
    bool dated;  // holding 2026/03/31, else no date
    std::function<void(Shown_Picker&)> place;
};

std::vector<Start_State> Start_States() {
    auto section = [](QDateTimeEdit::Section s) {
        return [s](Shown_Picker& p) { p.picker->setCurrentSection(s); };
    };
    return {
        {"empty", false, [](Shown_Picker&) {}},
        {"empty, clicked", false,
         [](Shown_Picker& p) { QTest::mouseClick(p.Text_Box(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"cursor in the year", true, section(QDateTimeEdit::YearSection)},
        {"cursor in the month", true, section(QDateTimeEdit::MonthSection)},
        {"cursor in the day", true, section(QDateTimeEdit::DaySection)},
        {"clicked in the day", true,
         [](Shown_Picker& p) {
             QLineEdit* box = p.Text_Box();
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 30, box->height() / 2));
         }},
        {"all selected by Ctrl+A", true,
         [](Shown_Picker& p) { QTest::keyClick(p.picker, Qt::Key_A, Qt::ControlModifier); }},
        {"all selected by a click and Ctrl+A", true,
         [](Shown_Picker& p) {
             QTest::mouseClick(p.Text_Box(), Qt::LeftButton, {}, QPoint(5, 5));
             QTest::keyClick(p.picker, Qt::Key_A, Qt::ControlModifier);
         }},
    };
}

// How the estimator types a text.
enum class Typed_By { Keys, Keys_Full_Width, Input_Method };

void Type(Date_Picker* picker, const QString& text, Typed_By by) {
    if (by == Typed_By::Keys) {
        QTest::keyClicks(picker, text);
    } else if (by == Typed_By::Keys_Full_Width) {
        // A key that gives a full-width character carries it as its text alone.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(picker, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(picker, &release);
        }
    } else {
        // The input method composes the text and commits it whole.
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(picker, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(picker, &committed);
    }
}

// A way the typed text is taken: Enter, Tab to the next box, a click on the next box, or the window's button.
struct Way_Taken {
    const char* name;
    std::function<void(Shown_Picker&)> take;
    bool by_button = false;
};

const std::vector<Way_Taken>& Every_Way_Taken() {
    static const std::vector<Way_Taken> ways = {
        {"Enter", [](Shown_Picker& p) { QTest::keyClick(p.picker, Qt::Key_Return); }},
        {"Tab", [](Shown_Picker& p) { QTest::keyClick(p.picker, Qt::Key_Tab); }},
        {"a click on the next box", [](Shown_Picker& p) { QTest::mouseClick(p.next, Qt::LeftButton); }},
        {"the button", [](Shown_Picker& p) { QTest::mouseClick(p.ok, Qt::LeftButton); }, true},
    };
    return ways;
}

TEST(DatePicker, TextsItShowsAndGivesBack) {
    test_support::Lasting_App();
    Date_Picker picker;
    EXPECT_FALSE(picker.Has_Date());
    EXPECT_EQ(picker.text().trimmed(), "");
    struct Case {
        std::string given, kept;
    };
    const Case cases[] = {
        {"2024/05/10", "2024/05/10"}, {"2024-5-1", "2024/05/01"}, {"", ""}, {"abc", ""},
        {"2024/02/30", ""},  // no such day
        {"1700/01/01", ""},  // before any date the picker holds
    };
    for (const Case& c : cases) {
        picker.Set_Date_Text("2001/01/01");
        picker.Set_Date_Text(c.given);
        EXPECT_EQ(picker.Date_Text(), c.kept) << c.given;
        EXPECT_EQ(picker.Has_Date(), !c.kept.empty()) << c.given;
        EXPECT_EQ(picker.text().trimmed().toStdString(), c.kept) << c.given;
    }
    picker.Show_Day(QDate());
    EXPECT_FALSE(picker.Has_Date());
    picker.Show_Day(QDate(2026, 4, 1));
    EXPECT_EQ(picker.Date_Text(), "2026/04/01");
    picker.Clear_Date();
    EXPECT_EQ(picker.Date_Text(), "");
}

// Ways of closing the calendar without choosing a day.
enum class Close { Escape, Click_Outside };

TEST(DatePicker, TheCalendarOpensOnTheDateShownOrOnTodayAndClosedWithoutAChoiceChangesNothing) {
    test_support::Lasting_App();
    const QDate today = QDate::currentDate();
    struct Case {
        QDate shown;  // invalid: no date
        Close close;
    };
    const Case cases[] = {
        {QDate(), Close::Escape},
        {QDate(), Close::Click_Outside},
        {QDate(2026, 4, 1), Close::Escape},
        {QDate(2026, 4, 1), Close::Click_Outside},
    };
    for (const Case& c : cases) {
        const std::string name =
            (c.shown.isValid() ? c.shown.toString(Qt::ISODate).toStdString() : "no date") +
            (c.close == Close::Escape ? ", Escape" : ", a click outside");
        Shown_Picker shown;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        Date_Picker* picker = shown.picker;
        picker->Show_Day(c.shown);
        const QSignalSpy changes(picker, &Date_Picker::Date_Changed);
        // A second opening finds the calendar as the first did.
        for (int opening = 0; opening < 2; ++opening) {
            QCalendarWidget* calendar = shown.Open_Calendar();
            ASSERT_TRUE(calendar) << name;
            const QDate page = c.shown.isValid() ? c.shown : today;
            EXPECT_EQ(calendar->yearShown(), page.year()) << name;
            EXPECT_EQ(calendar->monthShown(), page.month()) << name;
            EXPECT_EQ(calendar->selectedDate(), page) << name;
            QWidget* popup = calendar->window();
            if (c.close == Close::Escape)
                QTest::keyClick(popup, Qt::Key_Escape);
            else
                QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-40, -40));
            EXPECT_FALSE(popup->isVisible()) << name;
            EXPECT_EQ(picker->Has_Date(), c.shown.isValid()) << name;
            EXPECT_EQ(picker->date(), c.shown.isValid() ? c.shown : picker->minimumDate()) << name;
            EXPECT_EQ(changes.count(), 0) << name;
        }
    }
}

TEST(DatePicker, ADayChosenInTheCalendarOfAnEmptyPickerIsTaken) {
    Shown_Picker shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QCalendarWidget* calendar = shown.Open_Calendar();
    ASSERT_TRUE(calendar);
    // Enter takes the day marked, today; the keys move from it.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    EXPECT_FALSE(calendar->window()->isVisible());
    EXPECT_EQ(shown.picker->date(), QDate::currentDate().addDays(1));
}

TEST(DatePicker, DeleteAndBackspaceClearTheDate) {
    test_support::Lasting_App();
    Date_Picker picker;
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace})
        for (QDateTimeEdit::Section section : {QDateTimeEdit::YearSection, QDateTimeEdit::DaySection}) {
            picker.Show_Day(QDate(2026, 4, 1));
            picker.setCurrentSection(section);
            const QSignalSpy changes(&picker, &Date_Picker::Date_Changed);
            QTest::keyClick(&picker, key);
            EXPECT_FALSE(picker.Has_Date()) << key;
            EXPECT_EQ(picker.text().trimmed(), "") << key;
            EXPECT_EQ(changes.count(), 1) << key;
        }
}

// Typed key by key, by full-width keys or by the input method, from every place the estimator may stand in
// the picker, and taken by each way of leaving it: the picker holds the date typed, not a date made of the
// date it held and the keys.
TEST_F(Typed_Picker, ADateTypedIsThatDateWhateverThePickerHeldAndWhereverItsCursorStood) {
    struct Typing {
        QString text;
        Typed_By by;
        QDate day;
    };
    const Typing typings[] = {
        {"2027/03/31", Typed_By::Keys, QDate(2027, 3, 31)},
        {"2027/01/05", Typed_By::Keys, QDate(2027, 1, 5)},
        {"20270331", Typed_By::Keys, QDate(2027, 3, 31)},
        {"２０２７／０３／３１", Typed_By::Keys_Full_Width, QDate(2027, 3, 31)},
        {"２０２７０１０５", Typed_By::Input_Method, QDate(2027, 1, 5)},
        {"２０２７／０３／３１", Typed_By::Input_Method, QDate(2027, 3, 31)},
    };
    for (const Start_State& start : Start_States())
        for (const Typing& typing : typings)
            for (const Way_Taken& taken : Every_Way_Taken()) {
                const std::string name =
                    std::string(start.name) + ", " + typing.text.toStdString() + ", " + taken.name;
                shown.Start(start.dated ? QDate(2026, 3, 31) : QDate());
                start.place(shown);
                const QSignalSpy changes(picker, &Date_Picker::Date_Changed);
                Type(picker, typing.text, typing.by);
                EXPECT_EQ(picker->date(), start.dated ? QDate(2026, 3, 31) : picker->minimumDate())
                    << name << ": nothing is taken while typing";
                taken.take(shown);
                QApplication::processEvents();
                EXPECT_EQ(picker->date(), typing.day) << name;
                EXPECT_EQ(picker->text().toStdString(), typing.day.toString("yyyy/MM/dd").toStdString())
                    << name;
                EXPECT_EQ(changes.count(), 1) << name;
                EXPECT_TRUE(shown.refusals.isEmpty()) << name;
                if (taken.by_button) {
                    // The focus went to the button before its click took the text.
                    EXPECT_EQ(QApplication::focusWidget(), shown.ok) << name;
                    EXPECT_EQ(shown.ok_taken, std::vector<bool>{true}) << name;
                }
            }
}

// A text that is no date is refused with a message that names it, by every way of leaving the picker: the
// picker keeps what it held, says nothing changed, and has the focus back; the button that takes the
// window's pickers is told, so that it stores nothing.
TEST_F(Typed_Picker, ATextThatIsNoDateIsRefusedNamedAndThePickerKeepsWhatItHeld) {
    for (const QString& typed : {QString("2027/02/30"), QString("2027/03/1731"), QString("abc"),
                                 QString("2026/01//05"), QString("１７００／０１／０１")})
        for (const QDate& held : {QDate(), QDate(2026, 3, 31)})
            for (const Way_Taken& taken : Every_Way_Taken()) {
                const std::string name =
                    typed.toStdString() + (held.isValid() ? ", dated, " : ", empty, ") + taken.name;
                shown.Start(held);
                const QSignalSpy changes(picker, &Date_Picker::Date_Changed);
                Type(picker, typed, Typed_By::Input_Method);
                taken.take(shown);
                QApplication::processEvents();
                ASSERT_EQ(shown.refusals.size(), 1) << name;
                EXPECT_EQ(shown.refusals[0].toStdString(),
                          "「" + typed.toStdString() +
                              "」は日付ではありません。日付を年/月/日の形で入力して下さい。")
                    << name;
                EXPECT_EQ(picker->Has_Date(), held.isValid()) << name;
                EXPECT_EQ(picker->Date_Text(), held.isValid() ? "2026/03/31" : "") << name;
                EXPECT_EQ(picker->text().trimmed().toStdString(), picker->Date_Text()) << name;
                EXPECT_EQ(changes.count(), 0) << name;
                EXPECT_EQ(QApplication::focusWidget(), picker) << name;
                if (taken.by_button) {
                    EXPECT_EQ(shown.ok_taken, std::vector<bool>{false}) << name;
                }
                // Taken once: the window's pickers have nothing left to refuse.
                EXPECT_TRUE(valkaro::platform::Settle_Date_Boxes(&shown.window)) << name;
                EXPECT_EQ(shown.refusals.size(), 1) << name;
            }
}

// Backspace in a text being typed takes back a character of it; a typed text erased leaves no date; a date
// the program puts into the picker drops the text being typed.
TEST_F(Typed_Picker, ATextBeingTypedCanBeMendedErasedOrReplacedByTheProgram) {
    shown.Start(QDate(2026, 3, 31));
    QTest::keyClicks(picker, "2027/03/311");
    QTest::keyClick(picker, Qt::Key_Backspace);
    EXPECT_TRUE(picker->Typing());
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(picker->date(), QDate(2027, 3, 31));

    shown.Start(QDate(2026, 3, 31));
    QTest::keyClicks(picker, "20");
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClick(picker, Qt::Key_Backspace);
    EXPECT_TRUE(valkaro::platform::Settle_Date_Boxes(&shown.window));
    EXPECT_FALSE(picker->Has_Date());
    EXPECT_EQ(picker->text().trimmed(), "");

    shown.Start(QDate(2026, 3, 31));
    QTest::keyClicks(picker, "abc");
    picker->Show_Day(QDate(2026, 4, 1));
    EXPECT_FALSE(picker->Typing());
    EXPECT_TRUE(valkaro::platform::Settle_Date_Boxes(&shown.window));
    EXPECT_EQ(picker->text().toStdString(), "2026/04/01");
    EXPECT_TRUE(shown.refusals.isEmpty());
}

// The arrow takes the typed text before its calendar opens: the calendar opens on the date typed, and a
// text that is no date is refused and opens none. Up and Down step the date taken.
TEST_F(Typed_Picker, TheCalendarAndTheStepKeysTakeTheTypedTextFirst) {
    shown.Start(QDate(2026, 3, 31));
    QTest::keyClicks(picker, "2027/01/05");
    QCalendarWidget* calendar = shown.Open_Calendar();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(picker->date(), QDate(2027, 1, 5));
    EXPECT_EQ(calendar->selectedDate(), QDate(2027, 1, 5));
    QTest::keyClick(calendar->window(), Qt::Key_Escape);

    shown.Start(QDate(2026, 3, 31));
    QTest::keyClicks(picker, "2027/02/30");
    EXPECT_FALSE(shown.Open_Calendar());
    EXPECT_EQ(shown.refusals.size(), 1);
    EXPECT_EQ(picker->date(), QDate(2026, 3, 31));

    shown.Start(QDate(2026, 3, 31));
    QTest::keyClicks(picker, "2027/01/05");
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_FALSE(picker->Typing());
    const QDate stepped = picker->date();
    EXPECT_TRUE(stepped == QDate(2028, 1, 5) || stepped == QDate(2027, 2, 5) || stepped == QDate(2027, 1, 6))
        << stepped.toString(Qt::ISODate).toStdString();
}

}  // namespace
