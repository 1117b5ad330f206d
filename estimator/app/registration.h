// Everything Valkaro registers at start: the frame's own windows, then each domain's data-entry forms,
// windows and estimate generators. The program and the tests that open every window call this one function,
// so a domain registered here is checked with the others.
#pragma once

namespace valkaro::app {

class Dialogs;

void Register_Valkaro(Dialogs& dialogs);

}  // namespace valkaro::app
