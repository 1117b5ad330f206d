// What the magnetic, compensation and site-work form tests share: the form fixture of tests/support with
// the three domains' forms registered, the Enter check and the domains' sections of a project text.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "estimator/domains/hosyou/forms/hosyou_forms.h"
#include "estimator/domains/jiki/forms/jiki_forms.h"
#include "estimator/domains/sekou/forms/sekou_forms.h"
#include "support/data_form_test.h"
#include "support/project_sections.h"

namespace forms_test {

inline void Register_Forms() {
    valkaro::jiki::Register_Jiki_Forms();
    valkaro::hosyou::Register_Hosyou_Forms();
    valkaro::sekou::Register_Sekou_Forms();
}

inline QApplication& The_App() {
    return test_support::Forms_App<&Register_Forms>();
}

struct Opened : test_support::Opened_Form<&Register_Forms> {
    using Opened_Form::Opened_Form;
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
                       const std::vector<test_support::Edit>& edits,
                       const std::vector<test_support::Element>& elements,
                       const std::vector<test_support::Shown>& reload) {
    test_support::Round_Trip<&Register_Forms>(form, prepare, edits, elements, reload);
}

using test_support::Project_Sections;

}  // namespace forms_test
