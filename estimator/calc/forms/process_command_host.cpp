// Closing the editor's window and starting programs through the process layer.
#include "estimator/calc/forms/process_command_host.h"

#include <QStringList>

#include "common/paths.h"
#include "platform/process/process.h"

namespace valkaro::calc {

bool Process_Command_Host::Close_Editor() {
    const std::filesystem::path& folder = common::Program_Folder();
    if (platform::Window_Close("nimboedit", folder, 100)) {
        platform::Wait_Sec(0.1f);
        // The editor's process ends a moment after its window has closed: it is waited for, within bounds,
        // rather than refused.
        for (int step = 0; step < 100 && platform::Program_Running("nimboedit", folder); ++step)
            platform::Wait_Sec(0.05f);
    }
    return !platform::Program_Running("nimboedit", folder);
}

bool Process_Command_Host::Start_Program(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& environment) {
    QStringList list, added;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    for (const std::string& e : environment) added << QString::fromStdString(e);
    return platform::Program_Start(program, list, added);
}

}  // namespace valkaro::calc
