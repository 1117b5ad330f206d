// What the soil form tests share: the shared form-test helpers with the soil forms registered, and the
// marks the work-item tree shows after a job entered through the forms.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "estimator/domains/dositu/forms/dositu_forms.h"
#include "support/data_form_test.h"
#include "support/form_marks.h"

namespace dositu_test {

inline QApplication& The_App() {
    return test_support::Forms_App<&valkaro::dositu::Register_Dositu_Forms>();
}
using Opened = test_support::Opened_Form<&valkaro::dositu::Register_Dositu_Forms>;

inline void Round_Trip(const std::string& form, const std::function<void(valkaro::Global_Block&)>& prepare,
                       const std::vector<test_support::Edit>& edits,
                       const std::vector<test_support::Element>& elements,
                       const std::vector<test_support::Shown>& reload) {
    test_support::Round_Trip<&valkaro::dositu::Register_Dositu_Forms>(form, prepare, edits, elements, reload);
}

// The form closed on a fresh block after `edits`, then the nodes the tree checks.
inline std::set<std::string> Marks_After(const char* form, const std::vector<test_support::Edit>& edits) {
    return test_support::Marks_After<&valkaro::dositu::Register_Dositu_Forms>(form, edits);
}

}  // namespace dositu_test
