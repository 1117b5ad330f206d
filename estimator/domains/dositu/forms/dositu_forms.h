// The soil investigation's data-entry forms and help dialogs, put into the frame's form and window tables.
#pragma once

namespace valkaro::dositu {

// Registers the soil data-entry forms and the help dialogs of the boring forms. Called once by the program
// before the main window opens.
void Register_Dositu_Forms();

}  // namespace valkaro::dositu
