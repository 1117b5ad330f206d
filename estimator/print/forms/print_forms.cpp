/*
 * Enters a factory for the print window; it captures dialogs by reference, so dialogs must outlive
 * the entry.
 */
#include "estimator/print/forms/print_forms.h"

#include "estimator/app/data_entry_form.h"
#include "estimator/print/forms/print_main.h"

namespace valkaro::print {

void Register_Print_Forms(app::Dialogs& dialogs) {
    app::Window_Factories()["Print_main"] = [&dialogs](Global_Block& g) -> QWidget* {
        return new Print_main(g, dialogs);
    };
}

}  // namespace valkaro::print
