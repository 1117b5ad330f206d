// Valkaro: the estimating program. Shows the main window; its load step does the start-up.
#include <QApplication>

#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/program/registration.h"
#include "platform/desktop/desktop.h"

int main(int argc, char** argv) {
    // The file dialogs' dates and sizes in Japanese; the environment is changed before any thread starts.
    valkaro::platform::Japanese_System_Locale();
    // The system's font configuration is read while Qt starts.
    valkaro::platform::Read_Font_Config_Early();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Valkaro");
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::Valkaro);
    // The menus, the settings and price files and the tree come before the first text is measured.
    valkaro::platform::Read_Font_List_Aside();
    valkaro::program::Register_Valkaro(valkaro::app::Standard_Dialogs());
    auto g = std::make_unique<valkaro::Global_Block>();
    valkaro::app::orsen_main main_window(*g, valkaro::app::Standard_Dialogs());
    main_window.show();
    return app.exec();
}
