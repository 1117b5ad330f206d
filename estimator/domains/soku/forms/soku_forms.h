// The surveying data-entry forms, charts and help pictures, put into the frame's form and window tables.
#pragma once

namespace valkaro::soku {

// Registers Data_soku_jyoken ... Data_soku_kokyou as data-entry forms, the charts, help pictures and the
// travel-cost calculator as windows, and the surveying generator in the calculation's generator table.
// Called once by the program before the main window opens.
void Register_Soku_Forms();

}  // namespace valkaro::soku
