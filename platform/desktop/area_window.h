// Windows inside a main window's MDI area. Each window lives in a frame of its own that goes with it, the
// area scrolls to a window larger than itself, and maximising one window leaves the next at its own size.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

namespace valkaro::platform {

// Scroll bars appear when a window reaches past the area, so every control of a window larger than the
// area (also a maximised one) can be reached; activating or opening a window never maximises it because
// another one was.
void Prepare_Area(QMdiArea& area);

// Adds `window` to the area in a frame of its own, at the window's own size (the size it was given, else its
// layout's), not yet shown; a window without a layout keeps that size as its least. The frame goes
// with its window: a window that closes itself (its own OK or キャンセル) or is deleted takes the frame
// along, so no empty frame stays behind. A window of fixed size gets a frame without minimise and maximise
// buttons, and `flags` given replace the frame's own.
QMdiSubWindow* Add_To_Area(QMdiArea& area, QWidget* window, Qt::WindowFlags flags = {});

// The frame in an MDI area that holds `window` directly, or nullptr.
QMdiSubWindow* Area_Frame(const QWidget* window);

// Closes the window's frame when it has one (the frame closes the window first), else the window itself;
// false when the window refused to close.
bool Close_With_Frame(QWidget* window);

}  // namespace valkaro::platform
