// The magnetic-exploration data-entry forms and the terrain chart, put into the frame's form and window
// tables, and the magnetic generator into the calculation's generator table.
#pragma once

namespace valkaro::jiki {

// Called once by the program before the main window opens.
void Register_Jiki_Forms();

}  // namespace valkaro::jiki
