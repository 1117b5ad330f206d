// What the design form tests share: the shared form-test helpers with the design forms registered.
#pragma once

#include "estimator/domains/sekkei/forms/sekkei_forms.h"
#include "support/data_form_test.h"
#include "support/font_cache_leaks.h"

namespace sekkei_test {

inline QApplication& The_App() {
    return test_support::Forms_App<&valkaro::sekkei::Register_Sekkei_Forms>();
}
using test_support::Fake_Frame;
using Opened = test_support::Opened_Form<&valkaro::sekkei::Register_Sekkei_Forms>;

inline void Round_Trip(const std::string& form, const std::function<void(valkaro::Global_Block&)>& prepare,
                       const std::vector<test_support::Edit>& edits,
                       const std::vector<test_support::Element>& elements,
                       const std::vector<test_support::Shown>& reload) {
    test_support::Round_Trip<&valkaro::sekkei::Register_Sekkei_Forms>(form, prepare, edits, elements, reload);
}

}  // namespace sekkei_test
