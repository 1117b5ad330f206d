// What the sewerage form tests share: the shared form-test helpers with the sewerage forms registered.
#pragma once

#include "estimator/domains/gesui/forms/gesui_forms.h"
#include "support/data_form_test.h"

namespace gesui_test {

inline QApplication& The_App() {
    return test_support::Forms_App<&valkaro::gesui::Register_Gesui_Forms>();
}
using Opened = test_support::Opened_Form<&valkaro::gesui::Register_Gesui_Forms>;

}  // namespace gesui_test
