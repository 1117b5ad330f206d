// What the agricultural surveying form tests share: the shared form-test helpers with the surveying and the
// agricultural surveying forms registered (the agricultural forms show the surveying windows).
#pragma once

#include "estimator/domains/norin_soku/forms/norin_soku_forms.h"
#include "estimator/domains/soku/forms/soku_forms.h"
#include "support/data_form_test.h"

namespace norin_test {

inline void Register_Both() {
    valkaro::soku::Register_Soku_Forms();
    valkaro::norin_soku::Register_Norin_Soku_Forms();
}

inline QApplication& The_App() {
    return test_support::Forms_App<&Register_Both>();
}
using Opened = test_support::Opened_Form<&Register_Both>;

inline void Round_Trip(const std::string& form, const std::function<void(valkaro::Global_Block&)>& prepare,
                       const std::vector<test_support::Edit>& edits,
                       const std::vector<test_support::Element>& elements,
                       const std::vector<test_support::Shown>& reload) {
    test_support::Round_Trip<&Register_Both>(form, prepare, edits, elements, reload);
}

// A block with a project open and the two labour-table editions set.
inline valkaro::Global_Block Block(int agri_year = 17, int general_year = 1) {
    valkaro::Global_Block g;
    g.Project_State = 2;
    g.Initial_Settings.Agri_Edition_Setting() = static_cast<std::int16_t>(agri_year);
    g.Initial_Settings.Edition_Setting() = static_cast<std::int16_t>(general_year);
    return g;
}

}  // namespace norin_test
