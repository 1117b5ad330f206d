// The message boxes of every program: a box as tall as its text, or, for a text taller than the screen
// leaves room for (a long list of files the calculation could not read), as tall as the screen with the
// text scrolling inside it, so that its buttons are always on the screen and can be clicked.
#pragma once

#include <QMessageBox>
#include <QString>

#include "common/default_answer.h"

namespace valkaro::platform {

// Shows a message box with `icon`, `title`, `text` and the standard `buttons` (`default_button` the one
// Return presses, none: Qt's choice), fitted to the screen, and gives the button chosen.
QMessageBox::StandardButton Message_Box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton default_button = QMessageBox::NoButton);

// A question with the question icon, answered OK or キャンセル (Ok_Cancel_Box: true for OK) or はい or いいえ
// (Yes_No_Box: true for はい); Return gives `default_answer`.
bool Ok_Cancel_Box(QWidget* parent, const QString& title, const QString& text,
                   common::Default_Answer default_answer);
bool Yes_No_Box(QWidget* parent, const QString& title, const QString& text,
                common::Default_Answer default_answer);

// Fits a message box its caller made (with buttons of its own) to the screen it will show on, as
// Message_Box does: its text scrolls where the whole box would be taller than the screen's free area.
// Called once the box has its text, icon and buttons, before it is shown.
void Fit_To_Screen(QMessageBox& box);

}  // namespace valkaro::platform
