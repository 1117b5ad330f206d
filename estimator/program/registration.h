// Everything Valkaro registers at start: the frame's own windows, then each domain's data-entry forms,
// windows and estimate generator, and the input-data sheet's print form. The program and the tests that open
// every window call this one function, so a domain registered here is checked with the others. It is the
// one place that knows every part of the program: nothing of the program includes it but main.
#pragma once

namespace valkaro::app {
class Dialogs;
}

namespace valkaro::program {

void Register_Valkaro(app::Dialogs& dialogs);

}  // namespace valkaro::program
