// setup: the launcher of the system's installer and of the table-data extractor.
#include <QApplication>

#include "platform/desktop/desktop.h"
#include "tools/setup/forms/launcher_dialog.h"

int main(int argc, char** argv) {
    // The file dialogs' dates and sizes in Japanese; the environment is changed before any thread starts.
    valkaro::platform::Japanese_System_Locale();
    // The system's font configuration is read, and the heap that the dialog and its 1.4 MB buffer take is
    // written, while Qt starts.
    valkaro::platform::Touch_Heap_Aside(2 << 20);
    valkaro::platform::Read_Font_Config_Early();
    QApplication app(argc, argv);
    QApplication::setApplicationName("setup");
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::setup);
    // Qt's font list is read on the configuration's thread as soon as the configuration is, while the dialog
    // is begun.
    valkaro::platform::Read_Font_List_Aside();
    // The dialog measures its texts as it is made: they wait for that configuration, not read it again.
    valkaro::platform::Wait_For_Font_Config();
    setup_forms::Launcher_Dialog dialog(setup_forms::Standard_Launcher_Services());
    dialog.Run();
    return 0;
}
