#include "editor/ui/program_main.h"

#include <QApplication>
#include <future>
#include <memory>
#include <system_error>

#include "common/file_version.h"
#include "common/paths.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/session_end.h"
#include "platform/desktop/desktop.h"
#include "platform/process/instance_lock.h"
#include "platform/process/process.h"
#include "platform/process/session_end.h"

namespace editor::ui {

int Run_nimboEdit(int argc, char** argv, Program_Version version,
                  const std::function<void(frmMain&)>& loaded) {
    // The file dialogs' dates and sizes in Japanese; the environment is changed before any thread starts.
    valkaro::platform::Japanese_System_Locale();
    const std::filesystem::path program_folder = common::Program_Folder();
    auto session = std::make_unique<editor::Editor_Session>();
    session->Program_Folder = program_folder;
    // Started by a calculation's hand-off: the version of the result it handed on, taken out of the
    // environment before any thread starts (the programs this one starts are not handed it).
    session->Handed_Result = common::Take_Handed_Version();
    session->Handed_Not_Of_Entries = common::Take_Handed_Not_Of_Entries();
    // The result file is read and its statement parsed while Qt starts and the window is built; nothing is
    // written before the lock below is held.
    std::future<editor::ui::Early_Statement> early =
        editor::ui::Read_Early(session->Data_File(), session->Handed_Result);
    // The system's font configuration, read now without fontconfig's folder of templates.
    valkaro::platform::Read_Font_Config();
    editor::ui::Editor_Application app(argc, argv);
    QApplication::setApplicationName("nimboEdit");
    // The lock file is written to the disk: that wait passes while the fonts and the window are made.
    valkaro::platform::Instance_Lock lock("nimboEdit", program_folder);
    std::future<bool> held;
    try {
        held = std::async(std::launch::async, [&lock] { return lock.Acquire(); });
    } catch (const std::system_error&) {
    }
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::nimboEdit);
    editor::ui::Session_End_Dialogs dialogs(editor::ui::Standard_Editor_Dialogs());
    editor::ui::frmMain main_window(*session, dialogs, editor::ui::Plugged_Windows(version), nullptr,
                                    std::move(early));
    if (!(held.valid() ? held.get() : lock.Acquire())) {
        // Refused because another editor runs, or because no lock can be had here at all: each says its own.
        const QString text = QString::fromStdString(
            lock.Refusal("nimboEditは既に起動されています。\n（" + program_folder.string() + "）"));
        if (valkaro::platform::Messages_To_Stderr())
            valkaro::platform::Print_Message("nimboEdit", text);
        else
            valkaro::platform::Warning_Box(nullptr, "nimboEdit", text);
        return 1;
    }
    if (!main_window.Form_Load()) return 1;
    if (loaded) loaded(main_window);
    // Ended, not asked to quit: a quit first closes every window, and a grid editor still open keeps to its
    // "OK" and would refuse it, leaving the program running with its main window closed.
    QObject::connect(&main_window, &editor::ui::frmMain::Closed, &app, [] { QCoreApplication::exit(0); });
    // A logout or shutdown ends the editor as closing it does, not where it stands: what was entered is
    // written. Until now the estimator could enter nothing that the file does not hold.
    auto* ending = new editor::ui::Session_Ending(app, dialogs, main_window);
    valkaro::platform::Session_End_Listener session_end([ending] { ending->Begin(); });
    // Valkaro's editor check asks the window of this name and program folder to close.
    valkaro::platform::Close_Request_Listener listener(
        editor::ui::frmMain::Close_Request_Title, program_folder,
        [&main_window] { return main_window.Close_Request(); });
    main_window.show();
    return app.exec();
}

}  // namespace editor::ui
