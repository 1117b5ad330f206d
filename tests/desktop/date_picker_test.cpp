// The date picker of the forms: what it shows and gives back for a date and for none, and its calendar, which
// opens on the date shown or on today, and which, closed without a choice, leaves the picker as it was.
#include "platform/desktop/date_picker.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "support/qt_app.h"

namespace {

using valkaro::platform::Date_Picker;

// A picker in a shown window, whose calendar opens as a click on the arrow at its right end opens it.
struct Shown_Picker {
    QApplication& app = test_support::Lasting_App();
    QWidget window;
    Date_Picker* picker = new Date_Picker(&window);
    Shown_Picker() {
        window.resize(400, 400);
        picker->setGeometry(10, 10, 120, 24);
        window.show();
    }
    // The calendar, open; null when the click opened none.
    QCalendarWidget* Open_Calendar() {
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
        QCalendarWidget* calendar = picker->calendarWidget();
        return calendar && calendar->isVisible() ? calendar : nullptr;
    }
};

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

TEST(DatePicker, DeleteClearsAndADigitTypedIntoAnEmptyPickerStartsFromToday) {
    test_support::Lasting_App();
    Date_Picker picker;
    picker.Show_Day(QDate(2026, 4, 1));
    QTest::keyClick(&picker, Qt::Key_Delete);
    EXPECT_FALSE(picker.Has_Date());
    picker.setCurrentSection(QDateTimeEdit::YearSection);
    QTest::keyClick(&picker, Qt::Key_2);
    EXPECT_TRUE(picker.Has_Date());
    EXPECT_EQ(picker.date().month(), QDate::currentDate().month());
}

}  // namespace
