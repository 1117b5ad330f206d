#include "estimator/domains/norin_soku/forms/norin_soku_forms.h"

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_jyoken.h"
#include "estimator/domains/norin_soku/forms/data_norin_soku_kijyun.h"

namespace valkaro::norin_soku {

namespace {

template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

}  // namespace

void Register_Norin_Soku_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_norin_sokU_jyoken"] = Make<Data_norin_sokU_jyoken>();
    f["Data_norin_soku_kijyun"] = Make<Data_norin_soku_kijyun>();
}

}  // namespace valkaro::norin_soku
