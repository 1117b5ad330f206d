#include "estimator/program/registration.h"

#include "estimator/app/dialogs.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/domains/soku/forms/soku_forms.h"
// Soil investigation.
#include "estimator/domains/dositu/forms/dositu_forms.h"
// Agricultural surveying.
#include "estimator/domains/norin_soku/forms/norin_soku_forms.h"
// Agricultural design.
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_forms.h"
// Sewerage and parks.
#include "estimator/domains/gesui/forms/gesui_forms.h"
#include "estimator/domains/koen/forms/koen_forms.h"
// Design estimate.
#include "estimator/domains/sekkei/forms/sekkei_forms.h"
// Water supply.
#include "estimator/domains/suido/forms/suido_forms.h"
// Magnetic exploration, compensation and site technical work.
#include "estimator/domains/hosyou/forms/hosyou_forms.h"
#include "estimator/domains/jiki/forms/jiki_forms.h"
#include "estimator/domains/sekou/forms/sekou_forms.h"
// Agricultural design: the waterworks form and its correction dialogs.
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_suiro_forms.h"
// Input-data sheet.
#include "estimator/print/forms/print_forms.h"

namespace valkaro::program {

void Register_Valkaro(app::Dialogs& dialogs) {
    app::Set_Form_Dialogs(dialogs);
    app::Register_Frame_Windows(dialogs);
    // Each domain's forms, windows and generator.
    soku::Register_Soku_Forms();
    // Soil investigation.
    dositu::Register_Dositu_Forms();
    // Agricultural surveying.
    norin_soku::Register_Norin_Soku_Forms();
    // Agricultural design.
    norin_sekkei::Register_Norin_Sekkei_Forms();
    // Sewerage and parks.
    gesui::Register_Gesui_Forms();
    koen::Register_Koen_Forms();
    // Design.
    sekkei::Register_Sekkei_Forms();
    // Water supply.
    suido::Register_Suido_Forms();
    // Magnetic exploration, compensation and site technical work.
    jiki::Register_Jiki_Forms();
    hosyou::Register_Hosyou_Forms();
    sekou::Register_Sekou_Forms();
    // Agricultural design: the waterworks form and its correction dialogs.
    norin_sekkei::Register_Norin_Sekkei_Suiro_Forms();
    // Input-data sheet: the print form.
    print::Register_Print_Forms(dialogs);
}

}  // namespace valkaro::program
