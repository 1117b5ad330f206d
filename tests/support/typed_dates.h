// Typing into a date picker as the estimator does, key by key or through the input method: for the widget
// tests of the windows that have date pickers, in Valkaro and in nimboEdit.
#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace test_support {

// Each character of `text` as a key pressed and let go in `picker`, without leaving it.
inline void Type_Keys(QWidget* picker, const QString& text) {
    for (QChar c : text) {
        const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(picker, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(picker, &release);
    }
}

// `text` committed whole by the input method, as it gives full-width digits.
inline void Type_By_Input_Method(QWidget* picker, const QString& text) {
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QCoreApplication::sendEvent(picker, &committed);
}

}  // namespace test_support
