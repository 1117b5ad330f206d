/*
 * Makes the site technical work known to the program by entering its two forms and its estimate
 * generator in the shared tables.
 */
#include "estimator/domains/sekou/forms/sekou_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"
#include "estimator/domains/sekou/forms/data_sekou_input.h"
#include "estimator/domains/sekou/forms/data_sekou_jyoken.h"

namespace valkaro::sekou {

void Register_Sekou_Forms() {
    auto& f = app::Data_Form_Factories();
    // Each key repeats the form name in that form's Spec. The form is made without a parent.
    f["Data_sekou_jyoken"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_sekou_jyoken(g); };
    f["Data_sekou_input"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_sekou_input(g); };
    Register_Sekou_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::sekou
