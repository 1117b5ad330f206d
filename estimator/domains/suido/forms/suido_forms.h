// The water-supply data-entry forms, put into the frame's form table.
#pragma once

namespace valkaro::suido {

// Registers Data_suido_jyoken ... Data_suido_pump as data-entry forms. Called once by the program before
// the main window opens.
void Register_Suido_Forms();

}  // namespace valkaro::suido
