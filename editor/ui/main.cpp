// nimboEdit: the estimate editor. Its main window's load step reads the data folder's result file; the
// program ends when that window closes.
#include <QApplication>
#include <memory>

#include "editor/ui/frm_main.h"
#include "platform/desktop/desktop.h"
#include "platform/process/process.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("nimboEdit");
    valkaro::platform::Desktop_Setup(app);
    QApplication::setWindowIcon(editor::ui::Program_Icon());
    auto session = std::make_unique<editor::Editor_Session>();
    editor::ui::frmMain main_window(
        *session, editor::ui::Standard_Editor_Dialogs(),
        editor::ui::Plugged_Windows({VALKARO_VERSION_MAJOR, VALKARO_VERSION_MINOR, VALKARO_VERSION_PATCH}));
    if (!main_window.Form_Load()) return 1;
    QObject::connect(&main_window, &editor::ui::frmMain::Closed, &app, &QCoreApplication::quit);
    // Valkaro's editor check asks the window of this name to close.
    valkaro::platform::Close_Request_Listener listener(
        editor::ui::frmMain::Close_Request_Title, [&main_window] { return main_window.Close_Request(); });
    main_window.show();
    return app.exec();
}
