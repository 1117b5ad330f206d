/*
 * Registers a maker for each compensation form under the name its spec carries, and the generator
 * beside them. Each maker returns a new form without a parent, so ownership passes to the caller.
 */
#include "estimator/domains/hosyou/forms/hosyou_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/hosyou/forms/data_hosyou_tate.h"
#include "estimator/domains/hosyou/forms/expense_conditions_form.h"

namespace valkaro::hosyou {

void Register_Hosyou_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_hosyou_jyoken"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_hosyou_jyoken(g); };
    f["Data_hosyou_tate"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_hosyou_tate(g); };
    Register_Hosyou_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::hosyou
