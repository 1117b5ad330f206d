// brevak: the estimate workbook straight from the result file. Started with the result file's path, one
// blank and the layout digit; shows its window, whose load step does the work.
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
    window.show();
    if (!window.Form_Load()) return 0;
    if (window.Ended()) return 0;
    return app.exec();
}
