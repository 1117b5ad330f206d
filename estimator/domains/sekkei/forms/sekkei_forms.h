// The design data-entry forms, their correction dialogs and help windows, and the design generators, put
// into the frame's tables.
#pragma once

namespace valkaro::sekkei {

// Registers Data_sekkei_jyoken ... Data_sekkei_sonota, the general-structure forms as data-entry forms,
// and the road, portal frame, box culvert and retaining wall correction dialogs and the four help windows
// as windows, and the two design generators in the calculation's generator table. Called once by the
// program before the main window opens.
void Register_Sekkei_Forms();

}  // namespace valkaro::sekkei
