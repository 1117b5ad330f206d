// nimboCheck: shows the installed versions, brings the shipped template up to date and reports it.
#include <QApplication>
#include <utility>

#include "common/build_version.h"
#include "common/paths.h"
#include "platform/desktop/desktop.h"
#include "platform/process/instance_lock.h"
#include "tools/check/forms/check_window.h"

int main(int argc, char** argv) {
    // The file dialogs' dates and sizes in Japanese; the environment is changed before any thread starts.
    valkaro::platform::Japanese_System_Locale();
    // The system's font configuration is read, and the heap the window takes is written, while Qt starts.
    valkaro::platform::Touch_Heap_Aside(2 << 20);
    valkaro::platform::Read_Font_Config_Early();
    QApplication app(argc, argv);
    QApplication::setApplicationName("nimboCheck");
    check::Check_Sources sources;
    sources.program_folder = common::Program_Folder();
    valkaro::platform::Instance_Lock lock("nimboCheck");
    // The lock file's write and the report pass while the fonts and the window are made.
    check_forms::Load_Aside aside(lock, sources);
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::nimboCheck);
    // Qt's font list is read on the configuration's thread as soon as the configuration is, while the window
    // is begun.
    valkaro::platform::Read_Font_List_Aside();
    // The window measures its texts as it is made: they wait for that configuration, not read it again.
    valkaro::platform::Wait_For_Font_Config();
    check_forms::Check_Services services = check_forms::Standard_Check_Services();
    // As in the other programs, a refusal and a notice are told on stderr instead of in a box when asked
    // (tests).
    if (valkaro::platform::Messages_To_Stderr()) {
        services.refusal = [](QWidget*, const QString& title, const QString& text) {
            valkaro::platform::Print_Message(title, text);
        };
        services.information = services.refusal;
    }
    auto* window = new check_forms::frmMain(
        sources,
        {common::System_Version.major, common::System_Version.minor, common::System_Version.revision},
        std::move(services));
    if (!window->Load(aside)) {
        delete window;
        return 0;
    }
    if (valkaro::platform::Messages_To_Stderr()) {
        // Nobody is there to read the window and close it: the report it shows is told instead.
        valkaro::platform::Print_Message(window->windowTitle(), window->Report_Text());
        delete window;
        return 0;
    }
    return app.exec();
}
