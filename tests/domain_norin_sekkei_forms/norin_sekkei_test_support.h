// What the agricultural design form tests share: the shared form-test helpers with the agricultural design
// forms registered, and a block with a project open and the agricultural labour-table edition set.
#pragma once

#include <QKeyEvent>

#include "estimator/domains/norin_sekkei/forms/norin_sekkei_forms.h"
#include "support/data_form_test.h"
#include "support/font_cache_leaks.h"

namespace norin_sekkei_test {

inline void Register() {
    valkaro::norin_sekkei::Register_Norin_Sekkei_Forms();
}

using Opened = test_support::Opened_Form<&Register>;

inline valkaro::Global_Block Block(int agri_year = 17) {
    valkaro::Global_Block g;
    g.Project_State = 2;
    g.Initial_Settings.Agri_Edition_Setting() = static_cast<std::int16_t>(agri_year);
    return g;
}

// Shows the form and makes it the active window, so the focus can move in it.
inline void Activate(Opened& o) {
    o.form->show();
    QApplication::setActiveWindow(o.form);
    QApplication::processEvents();
}

// Puts the focus into the box named `from` of an activated form, presses `key` there and gives the name of
// the widget that then has the focus.
inline std::string Key_From(Opened& o, const char* from, int key = Qt::Key_Return) {
    QLineEdit* box = o.Text(from);
    if (!box) return "missing";
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : "";
}

// Whether a box selects its whole text when it gets the focus.
inline bool Selects_On_Focus(Opened& o, const char* name) {
    QLineEdit* box = o.Text(name);
    if (!box) return false;
    box->clearFocus();
    box->setText("12.5");
    box->deselect();
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return box->selectedText() == "12.5";
}

}  // namespace norin_sekkei_test
