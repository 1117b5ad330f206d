// The water-supply data-entry forms and generator, put into the frame's tables.
#pragma once

namespace valkaro::suido {

// Registers Data_suido_jyoken ... Data_suido_pump as data-entry forms and the water-supply generator in
// the calculation's generator table. Called once by the program before the main window opens.
void Register_Suido_Forms();

}  // namespace valkaro::suido
