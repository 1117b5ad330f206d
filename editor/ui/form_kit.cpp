#include "editor/ui/form_kit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStringList>

#include "common/dates.h"
#include "common/twips.h"
#include "platform/desktop/desktop.h"

namespace editor::ui {

namespace {

// The day a picker holds when it holds no date: before any date a statement carries.
const QDate No_Date(1752, 9, 14);

}  // namespace

QFont Form_Font() {
    QFont f = valkaro::platform::Ui_Font();
    QStringList families{"IPAPGothic", "IPA Pゴシック"};
    for (const QString& family : f.families())
        if (!families.contains(family)) families << family;
    f.setFamilies(families);
    f.setPixelSize(13);
    return f;
}

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(common::Px(left), common::Px(top), common::Px(width), common::Px(height));
}

Date_Picker::Date_Picker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat("yyyy/MM/dd");
    setCalendarPopup(true);
    setMinimumDate(No_Date);
    setSpecialValueText(" ");
    setToolTip("出力は和暦です");
    Clear_Date();
    connect(this, &QDateEdit::dateChanged, this, &Date_Picker::Date_Changed);
}

bool Date_Picker::Has_Date() const {
    return date() != No_Date;
}

std::string Date_Picker::Date_Text() const {
    if (!Has_Date()) return {};
    return date().toString("yyyy/MM/dd").toStdString();
}

void Date_Picker::Set_Date_Text(const std::string& text) {
    const auto serial = common::Parse_Date(text);
    if (!serial || text.empty()) {
        Clear_Date();
        return;
    }
    const common::Ymd d = common::Date_Parts(*serial);
    const QDate day(d.year, d.month, d.day);
    if (!day.isValid() || day <= No_Date)
        Clear_Date();
    else
        setDate(day);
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

Gap_Label::Gap_Label(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void Gap_Label::paintEvent(QPaintEvent*) {
    const QString whole = text();
    const QChar blank(0x3000);
    const qsizetype first = whole.indexOf(blank);
    qsizetype after = first;
    while (after >= 0 && after < whole.size() && whole[after] == blank) ++after;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRect r = contentsRect();
    if (first < 0) {
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, whole);
        return;
    }
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, whole.left(first));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, whole.mid(after));
}

}  // namespace editor::ui
