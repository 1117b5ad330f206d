// The agricultural surveying data-entry forms and generator, put into the frame's tables.
#pragma once

namespace valkaro::norin_soku {

// Registers Data_norin_sokU_jyoken ... Data_norin_soku_youchi as data-entry forms and the agricultural
// surveying generator in the calculation's generator table. Called once by the program before the main
// window opens; the charts and help pictures they show are the surveying ones.
void Register_Norin_Soku_Forms();

}  // namespace valkaro::norin_soku
