#include "estimator/app/registration.h"

#include "estimator/app/valkaro_windows.h"
#include "estimator/domains/soku/forms/soku_forms.h"
// Sewerage and parks.
#include "estimator/domains/gesui/forms/gesui_forms.h"
#include "estimator/domains/koen/forms/koen_forms.h"

namespace valkaro::app {

void Register_Valkaro(Dialogs& dialogs) {
    Register_Frame_Windows(dialogs);
    // Domains: one line each, in the order of the calculation run.
    soku::Register_Soku_Forms();
    // Sewerage and parks.
    gesui::Register_Gesui_Forms();
    koen::Register_Koen_Forms();
}

}  // namespace valkaro::app
