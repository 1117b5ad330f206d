// setup: the launcher of the system's installer and of the table-data extractor.
#include <QApplication>

#include "platform/desktop/desktop.h"
#include "tools/setup/forms/launcher_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("setup");
    valkaro::platform::Desktop_Setup(app);
    setup_forms::Launcher_Dialog dialog(setup_forms::Standard_Launcher_Services());
    dialog.Run();
    return 0;
}
