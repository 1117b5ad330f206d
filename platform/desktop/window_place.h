// Every top-level window of the programs opens inside the screen's available area (its work area, less
// the panels): a main window or dialog laid out for a screen larger than the one it meets shrinks to it
// as far as its layout lets it, and one that stands past an edge moves in, so that its title bar and its
// buttons can be reached without maximising it.
#pragma once

#include <QEvent>

class QWidget;

namespace valkaro::platform {

// Fits the frame of `window` (a top-level window, not a popup, a tool tip or a maximised or full-screen
// window) into the available geometry of the screen it shows on: it is made smaller where it is larger
// (never below its least size), then moved in past no edge. As it is shown (`event` QEvent::Show), a
// dialog the program did not place is left to centre itself, which keeps it on the screen; a window
// manager that frames a window only once it is up tells its frame then, and the window is fitted again
// at its first move (QEvent::Move) after the frame is known. Desktop_Setup has this done for every window.
void Keep_On_Screen(QWidget& window, QEvent::Type event);

}  // namespace valkaro::platform
