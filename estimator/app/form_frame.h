// The body of a conditions form that sits in the estimator's main window: a heading over one unnamed frame
// ("Frame1"), the button bar below it hidden, since the estimator leaves the form through the main window
// and the tree. Header only; the forms fill the frame themselves.
#pragma once

#include <QGridLayout>
#include <QGroupBox>
#include <string_view>

#include "estimator/app/form_kit.h"

namespace valkaro::app {

// Lays `body` as the heading, the frame and the hidden `button_bar`; returns the frame.
inline QGroupBox* Lay_Headed_Frame(QWidget* body, QWidget* button_bar, std::string_view heading) {
    auto* outer = new QGridLayout(body);
    outer->addWidget(Make_Label(body, heading), 0, 0);
    QGroupBox* frame = Make_Frame(body, "Frame1", "");
    outer->addWidget(frame, 1, 0);
    outer->addWidget(button_bar, 2, 0);
    button_bar->hide();
    outer->setRowStretch(3, 1);
    outer->setColumnStretch(1, 1);
    return frame;
}

}  // namespace valkaro::app
