// The agricultural design forms and generator, put into the main window's tables.
#pragma once

namespace valkaro::norin_sekkei {

// Registers the agricultural design data-entry forms and its generator in the calculation's generator
// table. Called once by the program before the main window opens.
void Register_Norin_Sekkei_Forms();

}  // namespace valkaro::norin_sekkei
