/*
 * Keys factory lambdas by form name, so each form or chart is built only when its entry is called,
 * and passes the shared generator table to the magnetic generator's own registration.
 */
#include "estimator/domains/jiki/forms/jiki_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator/domains/jiki/forms/data_jiki_jyoken.h"
#include "estimator/domains/jiki/forms/data_jiki_main.h"

namespace valkaro::jiki {

void Register_Jiki_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_jiki_jyoken"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_jiki_jyoken(g); };
    f["Data_jiki_main"] = [](Global_Block& g) -> app::Data_Entry_Form* { return new Data_jiki_main(g); };
    // The chart takes no project data, so its factory ignores the block.
    app::Window_Factories()["Help_jiki_main_tikei"] = [](Global_Block&) -> QWidget* {
        return new Help_jiki_main_tikei;
    };
    Register_Jiki_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::jiki
