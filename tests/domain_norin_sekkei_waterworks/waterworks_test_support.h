// What the waterworks form and dialog tests share: the application with the waterworks form and dialogs
// registered, the form opened on a block, and a dialog made as the main window makes it.
#pragma once

#include <QCoreApplication>
#include <memory>

#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_suiro.h"
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_suiro_forms.h"
#include "estimator/domains/norin_sekkei/forms/waterworks_correction_dialog.h"
#include "support/data_form_test.h"
#include "support/font_cache_leaks.h"

namespace waterworks_test {

using Opened = test_support::Opened_Form<&valkaro::norin_sekkei::Register_Norin_Sekkei_Suiro_Forms>;

inline QApplication& The_App() {
    return test_support::Forms_App<&valkaro::norin_sekkei::Register_Norin_Sekkei_Suiro_Forms>();
}

inline valkaro::norin_sekkei::Data_norin_sekkei_suiro* Form_Of(const Opened& o) {
    return static_cast<valkaro::norin_sekkei::Data_norin_sekkei_suiro*>(o.form.data());
}

// The kind's dialog, made by its window factory on the row index the block holds.
inline std::unique_ptr<valkaro::norin_sekkei::Waterworks_Correction_Dialog> Make_Dialog(
    valkaro::Global_Block& g, valkaro::norin_sekkei::Waterworks_Kind kind) {
    The_App();
    const auto& k = valkaro::norin_sekkei::Waterworks_Kind_Of(kind);
    return std::unique_ptr<valkaro::norin_sekkei::Waterworks_Correction_Dialog>(
        static_cast<valkaro::norin_sekkei::Waterworks_Correction_Dialog*>(
            valkaro::app::Window_Factories().at(std::string(k.dialog))(g)));
}

}  // namespace waterworks_test
