/*
 * Fills the frame's tables with creators for the design screens, so that a screen can be built
 * later from its name alone. Registration builds no window: each entry holds a callable that
 * allocates its screen when called with a Global_Block. Data-entry forms pass through Make into
 * the form table, while correction dialogs and help windows go into the window table as plain
 * QWidget creators. The generator table is handed on last, to Register_Sekkei_Generators.
 */
#include "estimator/domains/sekkei/forms/sekkei_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/forms/data_sekkei_denkyo.h"
#include "estimator/domains/sekkei/forms/data_sekkei_douro.h"
#include "estimator/domains/sekkei/forms/data_sekkei_douro_hosei.h"
#include "estimator/domains/sekkei/forms/data_sekkei_hodou.h"
#include "estimator/domains/sekkei/forms/data_sekkei_jyoken.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kosa.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kase_hasi.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kasen.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kasetu.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kjyoubu.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kyaku.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kyodai.h"
#include "estimator/domains/sekkei/forms/data_sekkei_kyodo.h"
#include "estimator/domains/sekkei/forms/data_sekkei_mon1_hosei.h"
#include "estimator/domains/sekkei/forms/data_sekkei_ouhasi.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_kiso.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon1.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_nori.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_raku.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you_hosei.h"
#include "estimator/domains/sekkei/forms/data_sekkei_sabou.h"
#include "estimator/domains/sekkei/forms/data_sekkei_sonota.h"
#include "estimator/domains/sekkei/forms/data_sekkei_tika.h"
#include "estimator/domains/sekkei/forms/help_sekkei.h"

namespace valkaro::sekkei {

namespace {

// One template serves the whole form table, because its lambda captures nothing and takes the
// block only when it is called. Form must derive from app::Data_Entry_Form and be constructible
// from a Global_Block&.
template <class Form>
app::Data_Form_Factory Make() {
    // The written return type turns each Form* into the common base pointer. The new form is given
    // no parent here, and the factory keeps no pointer to it.
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

}  // namespace

void Register_Sekkei_Forms() {
    // Bound by reference, as is w below: a copy would be filled and then lost when the function
    // returns.
    auto& f = app::Data_Form_Factories();
    f["Data_sekkei_jyoken"] = Make<Data_sekkei_jyoken>();
    f["Data_sekkei_douro"] = Make<Data_sekkei_douro>();
    f["Data_sekkei_kosa"] = Make<Data_sekkei_kosa>();
    f["Data_sekkei_hodou"] = Make<Data_sekkei_hodou>();
    f["Data_sekkei_sonota"] = Make<Data_sekkei_sonota>();
    f["Data_sekkei_pan_mon"] = Make<Data_sekkei_pan_mon>();
    // The earlier page of the same work item, known by its name only: its key leads to the current form,
    // and no menu, tree node or step names it.
    f["Data_sekkei_pan_mon1"] = Make<Data_sekkei_pan_mon1>();
    f["Data_sekkei_pan_you"] = Make<Data_sekkei_pan_you>();
    f["Data_sekkei_pan_nori"] = Make<Data_sekkei_pan_nori>();
    f["Data_sekkei_pan_kiso"] = Make<Data_sekkei_pan_kiso>();
    f["Data_sekkei_pan_raku"] = Make<Data_sekkei_pan_raku>();
    // The capital A in the key repeats the spelling of the class name; whoever asks for this form
    // must use the same key.
    f["DAta_sekkei_kyodai"] = Make<DAta_sekkei_kyodai>();
    f["Data_sekkei_kyaku"] = Make<Data_sekkei_kyaku>();
    f["Data_sekkei_kjyoubu"] = Make<Data_sekkei_kjyoubu>();
    f["Data_sekkei_kase_hasi"] = Make<Data_sekkei_kase_hasi>();
    f["Data_sekkei_ouhasi"] = Make<Data_sekkei_ouhasi>();
    f["Data_sekkei_tika"] = Make<Data_sekkei_tika>();
    f["Data_sekkei_kyodo"] = Make<Data_sekkei_kyodo>();
    f["Data_sekkei_denkyo"] = Make<Data_sekkei_denkyo>();
    f["Data_sekkei_kasetu"] = Make<Data_sekkei_kasetu>();
    f["Data_sekkei_kasen"] = Make<Data_sekkei_kasen>();
    f["Data_sekkei_sabou"] = Make<Data_sekkei_sabou>();
    auto& w = app::Window_Factories();
    w["Data_sekkei_douro_hosei"] = [](Global_Block& g) -> QWidget* { return new Data_sekkei_douro_hosei(g); };
    // This name and the next open the same dialog class; only the Mon_Row_Kind passed to it tells
    // portal frames from box culverts.
    w["Data_sekkei_mon1_hosei"] = [](Global_Block& g) -> QWidget* {
        return new Data_sekkei_mon1_hosei(g, Mon_Row_Kind::Portal_Frame);
    };
    w["Data_sekkei_mon1_hose1"] = [](Global_Block& g) -> QWidget* {
        return new Data_sekkei_mon1_hosei(g, Mon_Row_Kind::Box_Culvert);
    };
    // Names count from 0 and members from 1, so member 1 takes Wall_Dialog_Names[0] and member 6
    // takes [5]. The lambda captures member by value, since it runs long after the loop variable
    // is gone.
    for (int member = 1; member <= 6; ++member)
        w[std::string(Wall_Dialog_Names[member - 1])] = [member](Global_Block& g) -> QWidget* {
            return new Data_sekkei_pan_you_hosei(g, member);
        };
    // The captured view stays valid after the loop because Help_Sekkei_Names refers to string
    // literals. The block parameter is unnamed, since a help window needs its name alone.
    for (std::string_view name : Help_Sekkei_Names)
        w[std::string(name)] = [name](Global_Block&) -> QWidget* { return new Help_sekkei(name); };
    // Its two generators, after the two surveying ones in the calculation run.
    Register_Sekkei_Generators(app::Valkaro_Generators());
}

}  // namespace valkaro::sekkei
