/*
 * Makes the named controls of the data-entry forms and attaches the checks on what is typed into
 * them. Refused numbers, quotes and dates all end in a warning through Form_Dialogs(), titled with
 * the caption found by climbing the control's parents. The window-wide functions work on the boxes
 * and pickers that exist when they are called, so a form is built and its number boxes set up
 * before they run.
 */
#include "estimator/app/form_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/app/dialogs.h"
#include "platform/desktop/date_picker.h"
#include "platform/desktop/number_box.h"
#include "platform/desktop/text_box.h"

namespace valkaro::app {

namespace {

// The caption of the form or dialog a control stands on.
QString Caption_Of(const QWidget* w) {
    // The nearest titled window wins, so a form placed inside a larger window gives its own
    // caption and not the outer one.
    for (; w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty()) return w->windowTitle();
    return {};
}

// A refused text is told in a warning titled by the window's caption.
void Refused(QLineEdit* box, const QString& message) {
    // The dialogs are looked up when the text is refused, so a set registered after the form was
    // built is still used.
    Form_Dialogs().Warning(box, message, Caption_Of(box));
}

}  // namespace

QString Q(std::string_view s) {
    // A string_view need not end in a zero byte, so the length is passed along.
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Element_Name("Check1", 3) gives "Check1(3)".
QString Element_Name(std::string_view array, int index) {
    return QString("%1(%2)").arg(Q(array)).arg(index);
}

QCheckBox* Make_Check(QWidget* parent, std::string_view array, int index, std::string_view caption) {
    auto* b = new QCheckBox(Q(caption), parent);
    b->setObjectName(index < 0 ? Q(array) : Element_Name(array, index));
    return b;
}

QLineEdit* Make_Text(QWidget* parent, std::string_view array, int index) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(index < 0 ? Q(array) : Element_Name(array, index));
    return b;
}

void Take_Numbers(QLineEdit* box) {
    platform::Take_Numbers(box, Refused);
}

// Number boxes must already have been through Take_Numbers or Ime_Off; one set up later would be
// given the quote check as well.
void Refuse_Quotes_In(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        // The box inside a date picker holds what the picker reads as a date, and refuses what is none.
        if (qobject_cast<platform::Date_Picker*>(box->parentWidget())) continue;
        if (!platform::Takes_Numbers(box)) platform::Refuse_Quotes(box, Refused);
    }
}

void Tell_Refused_Dates_In(QWidget* window) {
    // Covers only the pickers present now; one added later needs another call.
    for (platform::Date_Picker* picker : window->findChildren<platform::Date_Picker*>())
        picker->Set_Refusal([](platform::Date_Picker* refused, const QString& message) {
            Form_Dialogs().Warning(refused, message, Caption_Of(refused));
        });
}

void Ime_Off(QLineEdit* box) {
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    Take_Numbers(box);
}

// Items are appended to whatever the list already holds.
void Fill_List(QComboBox* box, std::span<const std::string_view> items) {
    for (std::string_view s : items) box->addItem(Q(s));
    // Qt selects the first item added to an empty list, so the choice is cleared afterwards.
    box->setCurrentIndex(-1);
}

QComboBox* Make_Combo(QWidget* parent, std::string_view array, int index,
                      std::span<const std::string_view> items) {
    auto* b = new QComboBox(parent);
    b->setObjectName(index < 0 ? Q(array) : Element_Name(array, index));
    Fill_List(b, items);
    return b;
}

QPushButton* Make_Button(QWidget* parent, std::string_view name, std::string_view caption) {
    auto* b = new QPushButton(Q(caption), parent);
    b->setObjectName(Q(name));
    return b;
}

QLabel* Make_Label(QWidget* parent, std::string_view caption) {
    return new QLabel(Q(caption), parent);
}

QLabel* Make_Centred_Label(QWidget* parent, std::string_view caption) {
    QLabel* l = Make_Label(parent, caption);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QGroupBox* Make_Frame(QWidget* parent, std::string_view name, std::string_view caption) {
    auto* f = new QGroupBox(Q(caption), parent);
    f->setObjectName(Q(name));
    return f;
}

QWidget* Make_Window_Buttons(QWidget* parent, std::span<const Window_Button> buttons,
                             const std::function<void(std::string_view)>& show) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (const Window_Button& e : buttons) {
        QPushButton* b = Make_Button(row, e.name, e.caption);
        const std::string_view window = e.window;
        // `show` is copied into the handler, but `window` copies only a view: the characters of
        // the window name must outlive the button, while the Window_Button entries themselves need
        // not.
        QObject::connect(b, &QPushButton::clicked, b, [show, window] { show(window); });
        h->addWidget(b);
    }
    // Takes up the spare width, so the buttons stay together at the left.
    h->addStretch(1);
    return row;
}

}  // namespace valkaro::app
