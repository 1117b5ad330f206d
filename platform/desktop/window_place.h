// Every top-level window of the programs opens inside the screen's available area (its work area, less
// the panels): a main window or dialog laid out for a screen larger than the one it meets shrinks to it
// as far as its layout lets it, and one that stands past an edge moves in, so that its title bar and its
// buttons can be reached without maximising it.
#pragma once

class QWidget;

namespace valkaro::platform {

// Fits the frame of `window` (a top-level window, not a popup, a tool tip or a maximised or full-screen
// window) into the available geometry of the screen it shows on: it is made smaller where it is larger
// (never below its least size), then moved in past no edge (a dialog the program did not place is left to
// centre itself, which keeps it on the screen). Desktop_Setup has this done for every window as it is shown.
void Fit_On_Screen(QWidget& window);

}  // namespace valkaro::platform
