/*
 * Fills the main window's table of form factories, keyed by form name, and then adds the design
 * generator to the calculation's table. Registering builds no form: each entry is a function that
 * creates one when called with the global block.
 */
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_douro.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_hojyou.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_jyoken.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_kangai.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_sankou.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_yousuikei.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_zousei1.h"

namespace valkaro::norin_sekkei {

namespace {

// For a form that needs nothing but the global block. The caller receives a plain pointer to a new
// form and no parent is passed.
template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

// For a class that serves several forms, told apart by a definition. The definition function is
// called when the form is created, not here. Norin_Waterway_Form keeps only a reference to the
// result, so the function must return an object that outlives the form.
template <class Form, class Def>
app::Data_Form_Factory Make_From(const Def& (*def)()) {
    return [def](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g, def()); };
}

}  // namespace

void Register_Norin_Sekkei_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_norin_sekkei_jyoken"] = Make<Data_norin_sekkei_jyoken>();
    f["Data_norin_sekkei_douro"] = Make<Data_norin_sekkei_douro>();
    f["Data_norin_sekkei_hojyou"] = Make<Data_norin_sekkei_hojyou>();
    f["Data_norin_sekkei_hojyou1"] = Make<Data_norin_sekkei_hojyou1>();
    // This key and the next share one class and differ only in the definition passed, Concept or
    // Basic.
    f["Data_norin_sekkei_kangai"] = [](Global_Block& g) -> app::Data_Entry_Form* {
        return new Data_norin_sekkei_kangai(g, Data_norin_sekkei_kangai::Concept());
    };
    f["Data_norin_sekkei_kangai1"] = [](Global_Block& g) -> app::Data_Entry_Form* {
        return new Data_norin_sekkei_kangai(g, Data_norin_sekkei_kangai::Basic());
    };
    // The key has the same capital A as the class name, unlike the other keys.
    f["DAta_norin_sekkei_kangai2"] = Make<DAta_norin_sekkei_kangai2>();
    // The older forms, which only hidden menu entries and their own buttons reach.
    f["Data_norin_sekkei_sankou"] = Make_From<Norin_Item_List_Form>(&Norin_Item_List_Form::Sankou);
    f["Data_norin_sekkei_zousei"] = Make_From<Norin_Item_List_Form>(&Norin_Item_List_Form::Zousei);
    f["Data_norin_sekkei_einou"] = Make_From<Norin_Item_List_Form>(&Norin_Item_List_Form::Einou);
    f["Data_norin_sekkei_einou1"] = Make_From<Norin_Item_List_Form>(&Norin_Item_List_Form::Einou1);
    // The five waterway keys create the same class, each with its own table.
    f["Data_norin_sekkei_yousuikei"] = Make_From<Norin_Waterway_Form>(&Norin_Waterway_Form::Yousuikei);
    f["Data_norin_sekkei_kaisuiro"] = Make_From<Norin_Waterway_Form>(&Norin_Waterway_Form::Kaisuiro);
    f["Data_norin_sekkei_tonneru"] = Make_From<Norin_Waterway_Form>(&Norin_Waterway_Form::Tonneru);
    f["Data_norin_sekkei_haisuiro"] = Make_From<Norin_Waterway_Form>(&Norin_Waterway_Form::Haisuiro);
    f["Data_norin_sekkei_piprosen"] = Make_From<Norin_Waterway_Form>(&Norin_Waterway_Form::Piprosen);
    f["Data_norin_sekkei_zousei1"] = Make<Data_norin_sekkei_zousei1>();
    // Its generator closes the design table, after the design generators in the calculation run.
    Register_Norin_Sekkei_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::norin_sekkei
