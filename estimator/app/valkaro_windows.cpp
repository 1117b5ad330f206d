/*
 * Fills two maps through which windows are opened by name. An entry of Window_Factories builds and
 * returns a new widget at each call; one of Area_Windows takes the MDI area and returns the
 * window's frame. Register_Frame_Windows has to run before its names can be found, and it stores
 * functions only: no window is built until an entry is called.
 */
#include "estimator/app/valkaro_windows.h"

#include <QMdiSubWindow>
#include <memory>

#include "estimator/app/data_buka_mente.h"
#include "estimator/app/data_db_jisya.h"
#include "estimator/app/data_db_kakunin.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/data_syoki.h"
#include "estimator/app/data_syoki_drive.h"
#include "estimator/app/data_syoki_gapei.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/help_main.h"
#include "estimator/app/twips.h"
#include "estimator/calc/forms/data_syoki_tanka.h"
#include "estimator/tables/forms/data_buka_dositu.h"
#include "estimator/tables/forms/data_buka_gesui.h"
#include "estimator/tables/forms/data_buka_hosyou.h"
#include "estimator/tables/forms/data_buka_jiki.h"
#include "estimator/tables/forms/data_buka_koen.h"
#include "estimator/tables/forms/data_buka_norin_dositu.h"
#include "estimator/tables/forms/data_buka_norin_sekkei.h"
#include "estimator/tables/forms/data_buka_norin_soku.h"
#include "estimator/tables/forms/data_buka_norin_soku17.h"
#include "estimator/tables/forms/data_buka_sekkei.h"
#include "estimator/tables/forms/data_buka_soku.h"
#include "estimator/tables/forms/data_buka_suido.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

// Built at the first call, so filling it does not depend on the initialisation order of other
// statics.
std::map<std::string, Area_Window, std::less<>>& Area_Windows() {
    static std::map<std::string, Area_Window, std::less<>> w;
    return w;
}

// The lambdas hold `dialogs` by reference, so it must outlive every later call of them.
// Registering again replaces the entries of the same names.
void Register_Frame_Windows(Dialogs& dialogs) {
    auto& w = Window_Factories();
    w["Data_syoki"] = [&dialogs](Global_Block& g) -> QWidget* { return new Data_syoki(g, dialogs); };
    w["Data_buka_mente"] = [&dialogs](Global_Block& g) -> QWidget* {
        return new Data_buka_mente(g, dialogs);
    };
    w["Help_main"] = [](Global_Block&) -> QWidget* { return new Help_main; };
    w["Data_syoki_drive"] = [&dialogs](Global_Block& g) -> QWidget* {
        return new Data_syoki_drive(g, dialogs);
    };
    w["Data_syoki_gapei"] = [](Global_Block&) -> QWidget* { return new Data_syoki_gapei; };
    w["Data_DB_kakunin"] = [](Global_Block&) -> QWidget* { return new Data_DB_kakunin; };
    w["Data_db_jisya"] = [&dialogs](Global_Block& g) -> QWidget* { return new Data_db_jisya(g, dialogs); };

    auto& a = Area_Windows();
    a["Data_buka_soku"] = &tables::Show_Data_buka_soku;
    a["Data_buka_sekkei"] = &tables::Show_Data_buka_sekkei;
    a["Data_buka_dositu"] = &tables::Show_Data_buka_dositu;
    a["Data_buka_gesui"] = &tables::Show_Data_buka_gesui;
    a["Data_buka_koen"] = &tables::Show_Data_buka_koen;
    a["Data_buka_suido"] = &tables::Show_Data_buka_suido;
    a["Data_buka_jiki"] = &tables::Show_Data_buka_jiki;
    a["Data_buka_hosyou"] = &tables::Show_Data_buka_hosyou;
    a["Data_buka_norin_soku"] = &tables::Show_Data_buka_norin_soku;
    a["Data_buka_norin_soku17"] = &tables::Show_Data_buka_norin_soku17;
    a["Data_buka_norin_dositu"] = &tables::Show_Data_buka_norin_dositu;
    a["Data_buka_norin_sekkei"] = &tables::Show_Data_buka_norin_sekkei;
    // The map entry keeps the adapter alive after this function returns; a shared pointer, because
    // std::function needs a target it can copy.
    auto price_dialogs = std::make_shared<Price_Dialogs_Adapter>(dialogs);
    a["Data_syoki_tanka"] = [price_dialogs](QMdiArea& area, Global_Block& g) {
        // Form_Left is read at each call, not at registration, so a change such as the tree
        // window's reset to 0 is seen. Without a form the caller gets null.
        calc::Data_syoki_tanka* form = calc::Show_Data_syoki_tanka(area, Px(g.Form_Left), *price_dialogs);
        return form ? platform::Area_Frame(form) : nullptr;
    };
}

}  // namespace valkaro::app
