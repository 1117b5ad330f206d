#include "estimator/domains/norin_sekkei/forms/norin_sekkei_forms.h"

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_douro.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_hojyou.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_jyoken.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_kangai.h"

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
    f["Data_norin_sekkei_hojyou"] = Make<Data_norin_sekkei_hojyou>();
    f["Data_norin_sekkei_hojyou1"] = Make<Data_norin_sekkei_hojyou1>();
    f["Data_norin_sekkei_kangai"] = [](Global_Block& g) -> app::Data_Entry_Form* {
        return new Data_norin_sekkei_kangai(g, Data_norin_sekkei_kangai::Concept());
    };
    f["Data_norin_sekkei_kangai1"] = [](Global_Block& g) -> app::Data_Entry_Form* {
        return new Data_norin_sekkei_kangai(g, Data_norin_sekkei_kangai::Basic());
    };
    f["DAta_norin_sekkei_kangai2"] = Make<DAta_norin_sekkei_kangai2>();
}

}  // namespace valkaro::norin_sekkei
