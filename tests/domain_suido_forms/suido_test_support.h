// What the water-supply form tests share: the shared form-test helpers with the water-supply forms
// registered.
#pragma once

#include "estimator/domains/suido/forms/suido_forms.h"
#include "support/data_form_test.h"

namespace suido_test {

inline QApplication& The_App() {
    return test_support::Forms_App<&valkaro::suido::Register_Suido_Forms>();
}
using Form = test_support::Opened_Form<&valkaro::suido::Register_Suido_Forms>;
using test_support::Edit;
using test_support::Element;
using test_support::Shown;

}  // namespace suido_test
