/*
 * Fills the frame's two tables with factories keyed by window name, so a window is built only when
 * its factory is called. The data-entry forms go into the first table; the charts, the help
 * pictures and the travel-cost calculator go into the second. The same call adds the surveying
 * generator to the calculation's own table.
 */
#include "estimator/domains/soku/forms/soku_forms.h"

#include "estimator/app/core/generators.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/domains/soku/forms/data_soku_heiban.h"
#include "estimator/domains/soku/forms/data_soku_jyoken.h"
#include "estimator/domains/soku/forms/data_soku_kasen.h"
#include "estimator/domains/soku/forms/data_soku_kijyun.h"
#include "estimator/domains/soku/forms/data_soku_kokyou.h"
#include "estimator/domains/soku/forms/data_soku_rosen.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/domains/soku/forms/data_soku_sinsan.h"
#include "estimator/domains/soku/forms/data_soku_suijyun.h"
#include "estimator/domains/soku/forms/data_soku_suijyun1.h"
#include "estimator/domains/soku/forms/data_soku_youchi.h"
#include "estimator/domains/soku/forms/help_soku.h"
#include "estimator/domains/soku/forms/henka_chart.h"

namespace valkaro::soku {

namespace {

// The lambda captures nothing; the project's Global_Block reaches the form only when the factory
// is called.
template <class Form>
app::Data_Form_Factory Make() {
    return [](Global_Block& g) -> app::Data_Entry_Form* { return new Form(g); };
}

// One class serves all three routes, so the route number is captured by value and outlives this
// call.
app::Data_Form_Factory Make_Rosen(int route) {
    return [route](Global_Block& g) -> app::Data_Entry_Form* { return new Data_soku_rosen(g, route); };
}

}  // namespace

void Register_Soku_Forms() {
    auto& f = app::Data_Form_Factories();
    f["Data_soku_jyoken"] = Make<Data_soku_jyoken>();
    f["Data_soku_kijyun"] = Make<Data_soku_kijyun>();
    f["Data_soku_suijyun"] = Make<Data_soku_suijyun>();
    f["Data_soku_suijyun1"] = Make<Data_soku_suijyun1>();
    f["Data_soku_heiban"] = Make<Data_soku_heiban>();
    // The route number is one above the name's suffix: "_1" opens route 2 and "_2" route 3.
    f["Data_soku_rosen"] = Make_Rosen(1);
    f["Data_soku_rosen_1"] = Make_Rosen(2);
    f["Data_soku_rosen_2"] = Make_Rosen(3);
    f["Data_soku_kasen"] = Make<Data_soku_kasen>();
    f["Data_soku_sinsan"] = Make<Data_soku_sinsan>();
    f["Data_soku_youchi"] = Make<Data_soku_youchi>();
    f["Data_soku_kokyou"] = Make<Data_soku_kokyou>();
    auto& w = app::Window_Factories();
    // Capturing the string_view copies no characters, so the name lists must outlive the window
    // table.
    for (std::string_view name : Henka_Chart_Names)
        w[std::string(name)] = [name](Global_Block&) -> QWidget* { return new Henka_Chart(name); };
    for (std::string_view name : Help_Soku_Names)
        w[std::string(name)] = [name](Global_Block&) -> QWidget* { return new Help_soku(name); };
    w["Data_soku_ryohi"] = [](Global_Block& g) -> QWidget* { return new Data_soku_ryohi(g); };
    // The surveying generator, first in the calculation run.
    Register_Soku_Generator(app::Valkaro_Generators());
}

}  // namespace valkaro::soku
