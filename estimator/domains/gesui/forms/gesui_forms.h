// The sewerage data-entry forms, put into the frame's form table.
#pragma once

namespace valkaro::gesui {

// Registers Data_gesui_jyoken, Data_gesui_kihon, Data_gesui_jitusi and Data_gesui_syosai as data-entry
// forms, the detailed design's help forms as windows, and the sewerage generator in the calculation's
// generator table. Called once by the program before the main window opens.
void Register_Gesui_Forms();

}  // namespace valkaro::gesui
