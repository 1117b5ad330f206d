#include "estimator/domains/norin_sekkei/forms/norin_sekkei_forms.h"

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_douro.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_jyoken.h"

namespace valkaro::norin_sekkei {

namespace {

template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

}  // namespace

void Register_Norin_Sekkei_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_norin_sekkei_jyoken"] = Make<Data_norin_sekkei_jyoken>();
    f["Data_norin_sekkei_douro"] = Make<Data_norin_sekkei_douro>();
}

}  // namespace valkaro::norin_sekkei
