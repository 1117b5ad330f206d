// brevak: the estimate workbook straight from the result file. Started with the result file's path, one
// blank and the layout digit; shows its window, whose load step does the work. Ends with status 1 when it
// could not build (the message was shown).
#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "excel_output/brevak_state.h"
#include "excel_output/forms/frm_excel_output.h"
#include "platform/desktop/desktop.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("brevak");
    valkaro::platform::Desktop_Setup(app);  // fonts and Qt's Japanese texts
    std::vector<std::string> arguments;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(args[i].toStdString());
    brevak::frmEXCEL window(brevak::Command_Line_Get(arguments),
                            std::filesystem::path(QApplication::applicationDirPath().toStdString()));
    if (valkaro::platform::Messages_To_Stderr())
        window.Set_Message_Box(
            [](const std::string& title, const std::string& text, editor_excel::Message_Icon) {
                valkaro::platform::Print_Message(QString::fromStdString(title), QString::fromStdString(text));
            });
    // The load step shows the window when it builds; a refusal leaves only its message on the screen.
    if (!window.Form_Load()) return 1;
    if (window.Ended()) return 0;
    window.show();
    return app.exec();
}
