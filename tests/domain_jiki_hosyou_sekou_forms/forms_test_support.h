// What the magnetic, compensation and site-work form tests share: the application with the three domains'
// forms registered, the form fixture on it, and the Enter chain check.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "estimator/domains/hosyou/forms/hosyou_forms.h"
#include "estimator/domains/jiki/forms/jiki_forms.h"
#include "estimator/domains/sekou/forms/sekou_forms.h"
#include "support/form_fixture.h"

namespace forms_test {

inline QApplication& The_App() {
    static QApplication& app = []() -> QApplication& {
        QApplication& a = test_support::Lasting_App();
        valkaro::jiki::Register_Jiki_Forms();
        valkaro::hosyou::Register_Hosyou_Forms();
        valkaro::sekou::Register_Sekou_Forms();
        return a;
    }();
    return app;
}

struct Opened : test_support::Opened_Form {
    Opened(valkaro::Global_Block& block, const std::string& name)
        : test_support::Opened_Form((The_App(), block), name) {}
    // Enter in the box `from`; the name of the box that has the focus afterwards ("" for none).
    std::string Enter_From(const char* from) {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QLineEdit* box = Text(from);
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : "";
    }
};

inline void Round_Trip(const std::string& form, const std::function<void(valkaro::Global_Block&)>& prepare,
                       const std::vector<test_support::Form_Edit>& edits,
                       const std::vector<test_support::Record_Element>& elements,
                       const std::vector<test_support::Shown_Text>& reload) {
    The_App();
    test_support::Round_Trip(form, prepare, edits, elements, reload);
}

}  // namespace forms_test
