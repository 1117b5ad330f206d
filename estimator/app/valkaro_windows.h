// The windows that the menus and the toolbar show by name: the frame's own (initial settings, labour-table
// set copy, about box, database settings), and the labour-table editors, which place themselves in the
// main window's MDI area.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "estimator/project/global_block.h"

class QMdiArea;
class QMdiSubWindow;

namespace valkaro::app {

class Dialogs;
void Register_Frame_Windows(Dialogs& dialogs);

// Window name -> shows its one instance in the area (creating it on first use, bringing it to the front
// otherwise) and returns its frame.
using Area_Window = std::function<QMdiSubWindow*(QMdiArea&, Global_Block&)>;
std::map<std::string, Area_Window, std::less<>>& Area_Windows();

}  // namespace valkaro::app
