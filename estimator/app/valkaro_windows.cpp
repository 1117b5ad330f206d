#include "estimator/app/valkaro_windows.h"

#include "estimator/app/data_buka_mente.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/data_syoki.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/help_main.h"

namespace valkaro::app {

void Register_Frame_Windows(Dialogs& dialogs) {
    auto& w = Window_Factories();
    w["Data_syoki"] = [&dialogs](Global_Block& g) -> QWidget* { return new Data_syoki(g, dialogs); };
    w["Data_buka_mente"] = [&dialogs](Global_Block& g) -> QWidget* {
        return new Data_buka_mente(g, dialogs);
    };
    w["Help_main"] = [](Global_Block&) -> QWidget* { return new Help_main; };
}

}  // namespace valkaro::app
