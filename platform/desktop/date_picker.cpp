#include "platform/desktop/date_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>
#include <optional>
#include <vector>

#include "common/dates.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/number_box.h"

namespace valkaro::platform {

namespace {

// The day a picker holds when it holds no date: its minimum, shown by the special value text (a blank),
// before any date a project or a statement carries.
const QDate No_Date(1752, 9, 14);

constexpr const char* Display_Format = "yyyy/MM/dd";

// The caption of the form or dialog a control stands on.
QString Caption_Of(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty()) return w->windowTitle();
    return {};
}

// A key that types characters: printable text without a command modifier, or a paste.
bool Types_Text(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!c.isPrint()) return false;
    return true;
}

// A key that, while a text is typed, takes it before it does what it does in the picker (Enter, the keys
// that step a part of the date or open the calendar); every other key edits the typed text.
bool Takes_Typed_Text(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString Not_A_Date_Text(const QString& typed) {
    return QStringLiteral("「%1」は日付ではありません。日付を年/月/日の形で入力して下さい。").arg(typed);
}

Date_Picker::Date_Picker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(Display_Format);
    setCalendarPopup(true);
    setMinimumDate(No_Date);
    setSpecialValueText(" ");
    // The input method's text (full-width digits) is typed text too.
    setAttribute(Qt::WA_InputMethodEnabled);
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
    End_Typing();
    if (day.isValid() && day > No_Date && day <= maximumDate())
        setDate(day);
    else
        setDate(No_Date);
    Show_Held();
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
    Show_Day(No_Date);
}

void Date_Picker::Set_Refusal(Date_Refusal refuse) {
    refuse_ = std::move(refuse);
}

// The typed text lives in the picker's line edit, whose signals are held meanwhile: the date edit does not
// read it part by part, nor put its date back over it, until the text is taken.
void Date_Picker::Begin_Typing() {
    if (typing_) return;
    typing_ = true;
    lineEdit()->blockSignals(true);
    lineEdit()->clear();
}

void Date_Picker::End_Typing() {
    if (!typing_) return;
    typing_ = false;
    lineEdit()->blockSignals(false);
}

// The line edit shows the picker's date again (or the blank of no date) in place of a typed text.
void Date_Picker::Show_Held() {
    setDate(date());
}

bool Date_Picker::Settle() {
    if (!typing_) return true;
    const QString typed = lineEdit()->text();
    End_Typing();
    if (typed.trimmed().isEmpty()) {
        // The typed text erased: the picker holds no date, as Delete leaves it.
        Clear_Date();
        return true;
    }
    if (const std::optional<common::Ymd> d = common::Typed_Date(typed.toStdString())) {
        const QDate day(d->year, d->month, d->day);
        if (day > No_Date && day <= maximumDate()) {
            Show_Day(day);
            return true;
        }
    }
    Show_Held();
    Refuse(typed);
    return false;
}

// The estimator is told, and the focus stays in (or comes back to) the picker, its date selected. A picker
// the focus is leaving takes it back once the focus has gone.
void Date_Picker::Refuse(const QString& typed) {
    auto back = [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    };
    if (leaving_)
        QTimer::singleShot(0, this, back);
    else
        back();
    const QString message = Not_A_Date_Text(typed);
    if (refuse_)
        refuse_(this, message);
    else
        Message_Box(this, QMessageBox::Warning, Caption_Of(this), message);
}

void Date_Picker::keyPressEvent(QKeyEvent* event) {
    if (typing_) {
        if (!Takes_Typed_Text(event)) {
            lineEdit()->event(event);
            return;
        }
        if (!Settle()) {
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Taken: the window sees the Enter, as it sees it from a picker nothing was typed into.
            event->ignore();
            return;
        }
    } else if (Types_Text(event)) {
        // Whatever the picker showed and wherever its cursor stood, the typed text replaces it.
        Begin_Typing();
        lineEdit()->event(event);
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        Clear_Date();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// The date edit hands the input method's text to its line edit itself: it is taken here first.
bool Date_Picker::event(QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        const auto* typed = static_cast<QInputMethodEvent*>(event);
        if (typing_ || !typed->commitString().isEmpty() || !typed->preeditString().isEmpty()) {
            Begin_Typing();
            return lineEdit()->event(event);
        }
    }
    return QDateEdit::event(event);
}

void Date_Picker::focusInEvent(QFocusEvent* event) {
    if (!typing_) {
        QDateEdit::focusInEvent(event);
        return;
    }
    // Back from a menu, another window or a button with the text still typed: it stays as typed.
    lineEdit()->event(event);
    QWidget::focusInEvent(event);
}

// The focus leaving for a menu or another window, for a button of the window or a control that runs the
// commands taking every window's texts (each takes the text itself, and stops when it is refused), leaves the
// text typed; leaving for any other control takes it.
void Date_Picker::focusOutEvent(QFocusEvent* event) {
    if (typing_) {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
            qobject_cast<QPushButton*>(QApplication::focusWidget()) ||
            Takes_Typed_Texts_Of(QApplication::focusWidget())) {
            lineEdit()->event(event);
            QWidget::focusOutEvent(event);
            return;
        }
        leaving_ = true;
        Settle();
        leaving_ = false;
    }
    QDateEdit::focusOutEvent(event);
}

// Tab after a typed text takes it and leaves the picker, rather than stepping to the next part of the date.
bool Date_Picker::focusNextPrevChild(bool next) {
    if (!typing_) return QDateEdit::focusNextPrevChild(next);
    if (!Settle()) return true;
    return QWidget::focusNextPrevChild(next);
}

void Date_Picker::mousePressEvent(QMouseEvent* event) {
    // The arrow opens the calendar on the date typed; a refused text opens none.
    if (!Settle()) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
}

void Date_Picker::wheelEvent(QWheelEvent* event) {
    if (!Settle()) {
        event->accept();
        return;
    }
    QDateEdit::wheelEvent(event);
}

void Date_Picker::contextMenuEvent(QContextMenuEvent* event) {
    if (!Settle()) {
        event->accept();
        return;
    }
    QDateEdit::contextMenuEvent(event);
}

// While a text is typed every edit of it is let through: it is read as a whole when it is taken.
QValidator::State Date_Picker::validate(QString& input, int& pos) const {
    if (typing_) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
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

bool Settle_Date_Boxes(QWidget* root) {
    bool all_kept = true;
    // A refusal's message may run an event loop: pickers that went meanwhile are passed over.
    const QList<Date_Picker*> pickers = root->findChildren<Date_Picker*>();
    std::vector<QPointer<Date_Picker>> held(pickers.begin(), pickers.end());
    for (const QPointer<Date_Picker>& picker : held)
        if (picker) all_kept = picker->Settle() && all_kept;
    return all_kept;
}

}  // namespace valkaro::platform
