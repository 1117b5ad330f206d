/*
 * Fills the frame's form table with factories under the form names and adds the surveying
 * generator to the calculation's table. No form is built here: each factory creates one when it is
 * called with the global block.
 */
#include "estimator/domains/norin_soku/forms/norin_soku_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_heiban.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_jyoken.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_kijyun.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_rosen.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_suijyun.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_suijyun1.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_youchi.h"

namespace valkaro::norin_soku {

namespace {

template <class Form>
app::Data_Form_Factory Make() {
    // The form is created without a parent, so whoever calls the factory has to take charge of it.
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

// One class serves three form names; the captured route, 1 to 3, tells them apart.
app::Data_Form_Factory Make_Rosen(int route) {
    return [route](Global_Block& g) -> app::Data_Entry_Form* { return new Data_norin_soku_rosen(g, route); };
}

}  // namespace

void Register_Norin_Soku_Forms() {
    auto& f = app::Data_Form_Factories();
    // The capital U is part of the key and must be kept wherever the form is asked for by name.
    f["Data_norin_sokU_jyoken"] = Make<Data_norin_sokU_jyoken>();
    f["Data_norin_soku_kijyun"] = Make<Data_norin_soku_kijyun>();
    f["Data_norin_soku_suijyun"] = Make<Data_norin_soku_suijyun>();
    f["Data_norin_soku_suijyun1"] = Make<Data_norin_soku_suijyun1>();
    f["Data_norin_soku_heiban"] = Make<Data_norin_soku_heiban>();
    f["Data_norin_soku_rosen"] = Make_Rosen(1);
    f["Data_norin_soku_rosen1"] = Make_Rosen(2);
    f["Data_norin_soku_rosen2"] = Make_Rosen(3);
    f["Data_norin_soku_youchi"] = Make<Data_norin_soku_youchi>();
    // Its generator closes the surveying table, after the surveying one in the calculation run.
    Register_Norin_Soku_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::norin_soku
