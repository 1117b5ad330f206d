#include "estimator/domains/koen/forms/koen_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/koen/bukake_koen_main.h"
#include "estimator/domains/koen/forms/data_koen_input.h"
#include "estimator/domains/koen/forms/data_koen_jyoken.h"

namespace valkaro::koen {

void Register_Koen_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_koen_jyoken"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_koen_jyoken(g); };
    f["Data_koen_input"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_koen_input(g); };
    // The parks generator, right after the sewerage one in the calculation run.
    Register_Koen_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::koen
