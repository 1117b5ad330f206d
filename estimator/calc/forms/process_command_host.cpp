// Closing the editor's window and starting programs through the process layer.
#include "estimator/calc/forms/process_command_host.h"

#include <QStringList>

#include "platform/process/process.h"

namespace valkaro::calc {

void Process_Command_Host::Close_Editor_Window() {
    platform::Window_Close("nimboedit", 100);
    platform::Wait_Sec(0.1f);
}

bool Process_Command_Host::Start_Program(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    return platform::Program_Start(program, list);
}

}  // namespace valkaro::calc
