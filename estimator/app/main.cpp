// Valkaro: the estimating program. Shows the main window; its load step does the start-up.
#include <QApplication>

#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/domains/soku/forms/soku_forms.h"
// Sewerage and parks.
#include "estimator/domains/gesui/forms/gesui_forms.h"
#include "estimator/domains/koen/forms/koen_forms.h"
// Design estimate.
#include "estimator/app/core/generators.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
// Magnetic exploration, compensation and site technical work.
#include "estimator/domains/hosyou/forms/hosyou_forms.h"
#include "estimator/domains/jiki/forms/jiki_forms.h"
#include "estimator/domains/sekou/forms/sekou_forms.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Valkaro");
    valkaro::app::Register_Frame_Windows(valkaro::app::Standard_Dialogs());
    valkaro::soku::Register_Soku_Forms();
    // Sewerage and parks.
    valkaro::gesui::Register_Gesui_Forms();
    valkaro::koen::Register_Koen_Forms();
    // Design estimate: its generators follow the two surveying ones in the run.
    valkaro::sekkei::Register_Sekkei_Generators(valkaro::app::Valkaro_Generators());
    // Magnetic exploration, compensation and site technical work.
    valkaro::jiki::Register_Jiki_Forms();
    valkaro::hosyou::Register_Hosyou_Forms();
    valkaro::sekou::Register_Sekou_Forms();
    auto g = std::make_unique<valkaro::Global_Block>();
    valkaro::app::orsen_main main_window(*g, valkaro::app::Standard_Dialogs());
    main_window.show();
    return app.exec();
}
