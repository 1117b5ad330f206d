#include "platform/desktop/date_picker.h"

#include <QCalendarWidget>
#include <QChildEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <optional>

#include "common/dates.h"

namespace valkaro::platform {

namespace {

// The day a picker holds when it holds no date: its minimum, shown by the special value text (a blank),
// before any date a project or a statement carries.
const QDate No_Date(1752, 9, 14);

constexpr const char* Display_Format = "yyyy/MM/dd";

}  // namespace

Date_Picker::Date_Picker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(Display_Format);
    setCalendarPopup(true);
    setMinimumDate(No_Date);
    setSpecialValueText(" ");
    Clear_Date();
    connect(this, &QDateEdit::dateChanged, this, &Date_Picker::Date_Changed);
}

bool Date_Picker::Has_Date() const {
    return date() != No_Date;
}

std::string Date_Picker::Date_Text() const {
    if (!Has_Date()) return {};
    return date().toString(Display_Format).toStdString();
}

void Date_Picker::Show_Day(const QDate& day) {
    if (day.isValid() && day > No_Date && day <= maximumDate())
        setDate(day);
    else
        Clear_Date();
}

void Date_Picker::Set_Date_Text(const std::string& text) {
    const std::optional<double> serial = text.empty() ? std::nullopt : common::Parse_Date(text);
    if (!serial) {
        Clear_Date();
        return;
    }
    const common::Ymd d = common::Date_Parts(*serial);
    Show_Day(QDate(d.year, d.month, d.day));
}

void Date_Picker::Clear_Date() {
    setDate(No_Date);
}

void Date_Picker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        Clear_Date();
        return;
    }
    if (!Has_Date() && event->text().size() == 1 && event->text()[0].isDigit()) {
        // Typing into an empty picker starts from today.
        setDate(QDate::currentDate());
    }
    QDateEdit::keyPressEvent(event);
}

// The calendar's pop-up is made the first time it opens, as a child of the picker: it is watched from then
// on.
void Date_Picker::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
    QDateEdit::childEvent(event);
}

// The pop-up is set to the picker's date each time it opens, and a picker without a date holds the day that
// stands for none, some centuries back. Its calendar then opens on today, with today marked so that the keys
// move from there; the pop-up is not told (its calendar's signals are held), so the picker still holds no
// date, and the pop-up, closed without a choice, gives the picker back the no date it had.
bool Date_Picker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !Has_Date())
        if (auto* calendar = watched->findChild<QCalendarWidget*>()) {
            const QSignalBlocker quiet(calendar);
            calendar->setSelectedDate(QDate::currentDate());
        }
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace valkaro::platform
