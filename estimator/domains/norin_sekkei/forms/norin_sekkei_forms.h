// The agricultural design forms, put into the main window's form table.
#pragma once

namespace valkaro::norin_sekkei {

void Register_Norin_Sekkei_Forms();

}  // namespace valkaro::norin_sekkei
