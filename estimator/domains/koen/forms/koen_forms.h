// The parks data-entry forms, put into the frame's form table.
#pragma once

namespace valkaro::koen {

// Registers Data_koen_jyoken and Data_koen_input as data-entry forms and the parks generator in the
// calculation's generator table. Called once by the program before the main window opens.
void Register_Koen_Forms();

}  // namespace valkaro::koen
