// The waterworks form of agricultural design and its seven correction dialogs, put into the form and window
// tables of the main window.
#pragma once

namespace valkaro::norin_sekkei {

void Register_Norin_Sekkei_Suiro_Forms();

}  // namespace valkaro::norin_sekkei
