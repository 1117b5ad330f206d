// The compensation data-entry forms, put into the frame's form table, and the compensation generator into
// the calculation's generator table.
#pragma once

namespace valkaro::hosyou {

// Called once by the program before the main window opens.
void Register_Hosyou_Forms();

}  // namespace valkaro::hosyou
