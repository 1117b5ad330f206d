// The windows of the frame itself that the menus and the toolbar show by name: the initial settings, the
// labour-table set copy and the about box.
#pragma once

namespace valkaro::app {

class Dialogs;
void Register_Frame_Windows(Dialogs& dialogs);

}  // namespace valkaro::app
