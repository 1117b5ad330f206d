// The input-data sheet's window in the main window's table: the print form "Print_main".
#pragma once

namespace valkaro::app {
class Dialogs;
}

namespace valkaro::print {

void Register_Print_Forms(app::Dialogs& dialogs);

}  // namespace valkaro::print
