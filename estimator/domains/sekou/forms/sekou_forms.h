// The site-technical-work data-entry forms, put into the frame's form table, and the site-work generator
// into the calculation's generator table.
#pragma once

namespace valkaro::sekou {

// Called once by the program before the main window opens.
void Register_Sekou_Forms();

}  // namespace valkaro::sekou
