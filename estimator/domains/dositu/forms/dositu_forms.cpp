/*
 * Fills the frame's tables with factories keyed by form name, so that a form or window is built
 * only when its factory is called. Data-entry forms go into one table, help dialogs and
 * Data_dositu_ryohi into another, and the soil generator is registered last.
 */
#include "estimator/domains/dositu/forms/dositu_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/dositu/forms/data_dositu_asietc.h"
#include "estimator/domains/dositu/forms/data_dositu_boling.h"
#include "estimator/domains/dositu/forms/data_dositu_jyoken.h"
#include "estimator/domains/dositu/forms/data_dositu_nanjyaku.h"
#include "estimator/domains/dositu/forms/data_dositu_ryohi.h"
#include "estimator/domains/dositu/forms/data_dositu_sijyou1.h"
#include "estimator/domains/dositu/forms/data_dositu_sijyou2.h"
#include "estimator/domains/dositu/forms/data_dositu_siken.h"
#include "estimator/domains/dositu/forms/data_dositu_suberi.h"
#include "estimator/domains/dositu/forms/help_dositu.h"

namespace valkaro::dositu {

namespace {

// The lambda captures nothing; the Global_Block arrives with each call, and each call creates a
// new form without a parent.
template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

}  // namespace

void Register_Dositu_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_dositu_jyoken"] = Make<Data_dositu_jyoken>();
    f["Data_dositu_boling"] = Make<Data_dositu_boling>();
    f["Data_dositu_asietc"] = Make<Data_dositu_asietc>();
    f["Data_dositu_sijyou1"] = Make<Data_dositu_sijyou1>();
    f["Data_dositu_sijyou2"] = Make<Data_dositu_sijyou2>();
    f["Data_dositu_siken"] = Make<Data_dositu_siken>();
    f["Data_dositu_nanjyaku"] = Make<Data_dositu_nanjyaku>();
    f["Data_dositu_suberi"] = Make<Data_dositu_suberi>();
    auto& w = app::Window_Factories();
    // The name is captured by value because the factory runs after the loop variable is gone. It
    // serves both as the key and as the choice of help page; a name without a page would open a
    // window holding only its button.
    for (std::string_view name : Help_Dositu_Names)
        w[std::string(name)] = [name](Global_Block&) -> QWidget* { return new Help_dositu(name); };
    w["Data_dositu_ryohi"] = [](Global_Block& g) -> QWidget* { return new Data_dositu_ryohi(g); };
    Register_Dositu_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::dositu
