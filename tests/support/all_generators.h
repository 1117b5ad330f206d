// Every generator of the run, as Valkaro registers them: for tests and benchmarks that calculate any sample.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator/domains/koen/bukake_koen_main.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/domains/suido/bukake_suido_main.h"

namespace test_support {

// Starts from a default-constructed table on each call and passes that one object through each
// domain's own registering function in turn, so the result builds up call by call and is complete
// only at the return. Being `inline`, it can be included by several test and benchmark sources of
// one program without a duplicate definition.
inline valkaro::calc::Generator_Table All_Generators() {
    valkaro::calc::Generator_Table table;
    // The list is kept by hand: a domain added to the estimator needs its header included above
    // and its call here, or callers get a table without it.
    valkaro::soku::Register_Soku_Generator(table);
    valkaro::norin_soku::Register_Norin_Soku_Generator(table);
    valkaro::sekkei::Register_Sekkei_Generators(table);
    valkaro::norin_sekkei::Register_Norin_Sekkei_Generator(table);
    valkaro::dositu::Register_Dositu_Generator(table);
    valkaro::gesui::Register_Gesui_Generator(table);
    valkaro::koen::Register_Koen_Generator(table);
    valkaro::jiki::Register_Jiki_Generator(table);
    valkaro::hosyou::Register_Hosyou_Generator(table);
    valkaro::suido::Register_Suido_Generator(table);
    valkaro::sekou::Register_Sekou_Generator(table);
    return table;
}

}  // namespace test_support
