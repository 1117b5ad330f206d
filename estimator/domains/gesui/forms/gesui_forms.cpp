/*
 * Hooks the sewerage domain into the program by filling three shared tables: form name to form
 * factory, window name to window factory, and the calculation's generator table. No form or window
 * is built here; a stored callable creates one when it is called.
 */
#include "estimator/domains/gesui/forms/gesui_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "estimator/domains/gesui/forms/data_gesui_jitusi.h"
#include "estimator/domains/gesui/forms/data_gesui_jyoken.h"
#include "estimator/domains/gesui/forms/data_gesui_kihon.h"
#include "estimator/domains/gesui/forms/data_gesui_syosai.h"

namespace valkaro::gesui {

namespace {

template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

}  // namespace

void Register_Gesui_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_gesui_jyoken"] = Make<Data_gesui_jyoken>();
    f["Data_gesui_kihon"] = Make<Data_gesui_kihon>();
    f["Data_gesui_jitusi"] = Make<Data_gesui_jitusi>();
    f["Data_gesui_syosai"] = Make<Data_gesui_syosai>();
    auto& w = app::Window_Factories();
    // The lambda captures the view by value; it points into the constexpr name array, so it stays
    // valid after the loop.
    for (std::string_view name : Help_Gesui_Names)
        w[std::string(name)] = [name](Global_Block&) -> QWidget* { return Make_Help_gesui(name); };
    // The sewerage generator, right after the soil investigation's in the calculation run.
    Register_Gesui_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::gesui
