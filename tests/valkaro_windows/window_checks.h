// Checks that hold for every window of the program, whatever its domain: each button and input can be
// reached, no text is wider than its control, no two controls cover each other's text, and every heading
// stands over the column it names. Each returns what it found wrong, one line per fault, naming the control.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace window_checks {

// A button or input that lies outside a parent that clips it (a scroll area's content is reachable by
// scrolling), that has no room at all, or whose frame lies where the MDI area cannot scroll to it.
QStringList Unreachable_Controls(QWidget* window);

// A label, button, check box, option button or frame caption whose text is wider (or, for labels, taller)
// than the control can show, and a grid caption wider than its column.
QStringList Cut_Texts(QWidget* window);

// Two controls side by side whose texts or boxes cover each other.
QStringList Overlapping_Controls(QWidget* window);

// A heading whose text is more than `tolerance` pixels off the centre of the column it names.
QStringList Stray_Headings(QWidget* window, int tolerance = 4);

// All four at once.
QStringList All_Faults(QWidget* window);

}  // namespace window_checks
