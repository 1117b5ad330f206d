// The design data-entry forms, their correction dialogs and help windows, put into the frame's tables.
#pragma once

namespace valkaro::sekkei {

// Registers Data_sekkei_jyoken ... Data_sekkei_sonota, the portal frame, slope, foundation and rockfall
// forms as data-entry forms, and the road, portal frame and box culvert correction dialogs and the four help
// windows as windows. Called once by the program before the main window opens.
void Register_Sekkei_Forms();

}  // namespace valkaro::sekkei
