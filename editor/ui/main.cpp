// nimboEdit: the estimate editor. Its main window's load step reads the data folder's result file; the
// program ends when that window closes. One editor per user and program folder: a second one would read the
// same result file and, closing later, write its older statement over the first one's work.
#include <QApplication>
#include <memory>

#include "common/paths.h"
#include "editor/ui/frm_main.h"
#include "platform/desktop/desktop.h"
#include "platform/process/instance_lock.h"
#include "platform/process/process.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("nimboEdit");
    valkaro::platform::Desktop_Setup(app);
    QApplication::setWindowIcon(editor::ui::Program_Icon());
    const std::filesystem::path program_folder = common::Program_Folder();
    valkaro::platform::Instance_Lock lock("nimboEdit", program_folder);
    if (!lock.Acquire()) {
        const QString text =
            QString::fromStdString("nimboEditは既に起動されています。\n（" + program_folder.string() + "）");
        if (valkaro::platform::Messages_To_Stderr())
            valkaro::platform::Print_Message("nimboEdit", text);
        else
            valkaro::platform::Warning_Box(nullptr, "nimboEdit", text);
        return 1;
    }
    auto session = std::make_unique<editor::Editor_Session>();
    editor::ui::frmMain main_window(
        *session, editor::ui::Standard_Editor_Dialogs(),
        editor::ui::Plugged_Windows({VALKARO_VERSION_MAJOR, VALKARO_VERSION_MINOR, VALKARO_VERSION_PATCH}));
    if (!main_window.Form_Load()) return 1;
    QObject::connect(&main_window, &editor::ui::frmMain::Closed, &app, &QCoreApplication::quit);
    // Valkaro's editor check asks the window of this name and program folder to close.
    valkaro::platform::Close_Request_Listener listener(editor::ui::frmMain::Close_Request_Title, program_folder,
                                                       [&main_window] { return main_window.Close_Request(); });
    main_window.show();
    return app.exec();
}
