// What the design form tests share: the shared form-test helpers with the design forms registered.
#pragma once

#include <memory>
#include <string>

#include "estimator/domains/sekkei/forms/sekkei_forms.h"
#include "estimator/project/project_clear.h"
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

// The section of `tag` in a project text: its tag line and its values up to the next tag.
inline std::string Section(const std::string& text, const std::string& tag) {
    const std::string head = "\r\n" + tag + "\r\n";
    std::size_t at = text.find(head);
    if (at == std::string::npos) return "(missing " + tag + ")\r\n";
    at += 2;
    std::size_t end = text.find("\r\n$", at + tag.size());
    return text.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
}

// A form opened, its controls edited as the estimator types, and closed with its store.
inline void Enter(valkaro::Global_Block& g, const char* form,
                  const std::vector<std::pair<const char*, QString>>& edits) {
    Opened o(g, form);
    for (const auto& [control, value] : edits) o.Set(control, value);
    o.Close();
}

// A cleared block as a project that is open.
inline std::unique_ptr<valkaro::Global_Block> New_Project() {
    auto g = std::make_unique<valkaro::Global_Block>();
    valkaro::Project_Clear(*g, {}, 45000);
    g->Project_State = 2;
    return g;
}

}  // namespace sekkei_test
