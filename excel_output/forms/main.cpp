// brevak: the estimate workbook straight from the result file. Started with the result file's path, one
// blank and the layout digit; shows its window, then builds. Ends with status 1 when it could not build
// (the message was shown).
#include <QApplication>
#include <QStringList>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/file_version.h"
#include "excel_output/brevak_state.h"
#include "excel_output/forms/frm_excel_output.h"
#include "platform/desktop/desktop.h"
#include "platform/process/instance_lock.h"
#include "platform/process/process.h"

int main(int argc, char** argv) {
    // The file dialogs' dates and sizes in Japanese; the environment is changed before any thread starts.
    valkaro::platform::Japanese_System_Locale();
    // Started by a calculation's hand-off: the version of the result it handed on, taken out of the
    // environment before any thread starts (the programs this one starts are not handed it).
    std::optional<common::File_Version> handed = common::Take_Handed_Version();
    // The system's font configuration is read while Qt starts.
    valkaro::platform::Read_Font_Config_Early();
    QApplication app(argc, argv);
    QApplication::setApplicationName("brevak");
    // The lock file is written to the disk: that wait passes while the fonts and the window are made.
    auto lock = std::make_unique<valkaro::platform::Instance_Lock>("brevak");
    std::future<bool> held;
    try {
        held = std::async(std::launch::async, [&lock] { return lock->Acquire(); });
    } catch (const std::system_error&) {
        // No thread to be had: the load step takes the lock itself.
    }
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::brevak);  // fonts and Qt's Japanese texts
    // The window measures its texts as it is made: they wait for that configuration, not read it again.
    valkaro::platform::Wait_For_Font_Config();
    std::vector<std::string> arguments;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(args[i].toStdString());
    brevak::frmEXCEL window(brevak::Command_Line_Get(arguments),
                            std::filesystem::path(QApplication::applicationDirPath().toStdString()));
    window.Set_Handed_Result(std::move(handed));
    window.Set_Instance_Test([&lock, &held] { return held.valid() ? held.get() : lock->Acquire(); },
                             lock.get());
    if (valkaro::platform::Messages_To_Stderr()) {
        window.Set_Message_Box(
            [](const std::string& title, const std::string& text, editor_excel::Message_Icon) {
                valkaro::platform::Print_Message(QString::fromStdString(title), QString::fromStdString(text));
            });
        // No one is there to answer: the question is told and answered Cancel, which replaces nothing.
        window.Set_Question([](const std::string& title, const std::string& text) {
            valkaro::platform::Print_Message(QString::fromStdString(title), QString::fromStdString(text));
            return false;
        });
    }
    // A refusal leaves only its message on the screen; a failed build ends the program once its message
    // has been shown.
    if (!window.Form_Start()) return 1;
    window.Build_After_First_Paint([&window](bool built) {
        if (!built)
            QCoreApplication::exit(1);
        else if (window.Ended())
            QCoreApplication::exit(0);
    });
    return app.exec();
}
