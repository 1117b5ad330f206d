// Typing into a box, leaving it and Enter in it as the estimator does, and the message Valkaro refuses a
// text with: for the widget tests of every kind of number box.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include "support/typed_numbers.h"

namespace test_support {

// Types `text` over the whole text of the box (the box's edit signals run), without leaving it.
inline void Type_Over(QLineEdit* box, const QString& text) {
    box->selectAll();
    if (text.isEmpty())
        box->del();
    else
        box->insert(text);
}

// The estimator leaves the box for the next one (Tab).
inline void Leave(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

// Enter in the box.
inline void Press_Enter(QLineEdit* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
}

// The message a refused text is told with.
inline QString Not_A_Number_Message(const QString& typed) {
    return "「" + typed + "」は数値ではありません。数値を入力して下さい。";
}

}  // namespace test_support
