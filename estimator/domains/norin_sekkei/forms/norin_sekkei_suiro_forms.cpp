/*
 * Files factories under string names: each lambda builds a new form or dialog only when it is
 * called, so registration itself creates no window.
 */
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_suiro_forms.h"

#include <string>

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_suiro.h"
#include "estimator/domains/norin_sekkei/forms/waterworks_correction_dialog.h"

namespace valkaro::norin_sekkei {

void Register_Norin_Sekkei_Suiro_Forms() {
    app::Data_Form_Factories()["Data_norin_sekkei_suiro"] = [](Global_Block& g) -> app::Data_Entry_Form* {
        return new Data_norin_sekkei_suiro(g);
    };
    // The kind is copied into each lambda, so it does not depend on the loop reference.
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds())
        app::Window_Factories()[std::string(k.dialog)] = [kind = k.kind](Global_Block& g) -> QWidget* {
            return new Waterworks_Correction_Dialog(g, kind);
        };
}

}  // namespace valkaro::norin_sekkei
