// What the surveying form tests share: the shared form-test helpers with the surveying forms registered.
#pragma once

#include "estimator/domains/soku/forms/soku_forms.h"
#include "support/data_form_test.h"

namespace soku_test {

inline QApplication& The_App() {
    return test_support::Forms_App<&valkaro::soku::Register_Soku_Forms>();
}
using test_support::Fake_Frame;
using Opened = test_support::Opened_Form<&valkaro::soku::Register_Soku_Forms>;

}  // namespace soku_test
