#include "estimator/domains/sekkei/forms/sekkei_forms.h"

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/sekkei/forms/data_sekkei_jyoken.h"

namespace valkaro::sekkei {

namespace {

template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

}  // namespace

void Register_Sekkei_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_sekkei_jyoken"] = Make<Data_sekkei_jyoken>();
}

}  // namespace valkaro::sekkei
