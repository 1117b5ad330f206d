/*
 * Connects the water-supply forms and their generator to the application. Each form class is
 * wrapped in a small function that builds it on demand, and that function is entered in the shared
 * factory table under the form's class name. No form exists until its factory is run with a
 * Global_Block.
 */
#include "estimator/domains/suido/forms/suido_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/suido/bukake_suido_main.h"
#include "estimator/domains/suido/forms/data_suido_haisui.h"
#include "estimator/domains/suido/forms/data_suido_haisui1.h"
#include "estimator/domains/suido/forms/data_suido_jyoken.h"
#include "estimator/domains/suido/forms/data_suido_kaisaku.h"
#include "estimator/domains/suido/forms/data_suido_pump.h"
#include "estimator/domains/suido/forms/data_suido_shild.h"
#include "estimator/domains/suido/forms/data_suido_suisin.h"

namespace valkaro::suido {

namespace {

template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

}  // namespace

void Register_Suido_Forms() {
    // Taken by reference, since entries put into a copy would never reach the shared table.
    auto& f = app::Data_Form_Factories();
    f["Data_suido_jyoken"] = Make<Data_suido_jyoken>();
    f["Data_suido_kaisaku"] = Make<Data_suido_kaisaku>();
    f["Data_suido_suisin"] = Make<Data_suido_suisin>();
    f["Data_suido_shild"] = Make<Data_suido_shild>();
    f["Data_suido_haisui"] = Make<Data_suido_haisui>();
    f["Data_suido_haisui1"] = Make<Data_suido_haisui1>();
    f["Data_suido_pump"] = Make<Data_suido_pump>();
    // Water supply runs after compensation and before site technical work.
    Register_Suido_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::suido
