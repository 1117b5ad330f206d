#include "estimator/app/registration.h"

#include "estimator/app/valkaro_windows.h"
#include "estimator/domains/soku/forms/soku_forms.h"

namespace valkaro::app {

void Register_Valkaro(Dialogs& dialogs) {
    Register_Frame_Windows(dialogs);
    // Domains: one line each, in the order of the calculation run.
    soku::Register_Soku_Forms();
}

}  // namespace valkaro::app
