// Checks that hold for every window of every program, whatever it shows: each button and input can be
// reached, no text is wider than its control or its grid cell, no two controls cover each other's text,
// every heading stands over the column it names, and no toolbar or menu entry hides behind the » of its
// bar. Each returns what it found wrong, one line per fault, naming the control.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace window_checks {

// A button, input or label that lies outside a parent that clips it (a scroll area's content is reachable
// by scrolling), a control that has no room at all, or a frame that lies where the MDI area cannot scroll to
// it.
QStringList Unreachable_Controls(QWidget* window);

// A label, button, check box, option button, frame caption, text box or combo box whose text is wider (or,
// for labels, taller) than the control can show, and a grid caption or cell whose text is wider than its
// column.
QStringList Cut_Texts(QWidget* window);

// Two controls side by side whose texts or boxes cover each other.
QStringList Overlapping_Controls(QWidget* window);

// A heading whose text is more than `tolerance` pixels off the centre of the column it names.
QStringList Stray_Headings(QWidget* window, int tolerance = 4);

// A toolbar button or menu-bar entry that its bar, too narrow at the window's size, moved into its » list.
QStringList Hidden_Tools(QWidget* window);

// A button or input of a scroll area's page that lies, wholly or in part, right of what the area shows with
// the page at its left edge: it is seen only by scrolling sideways. Not among All_Faults: it holds where a
// window is meant to fit the screen without scrolling sideways.
QStringList Sideways_Controls(QWidget* window);

// All five at once.
QStringList All_Faults(QWidget* window);

// The top-level window that holds `window` (a main window, a dialog; not a popup or a tool tip), where its
// frame reaches past the available geometry of its screen: not all of it can be seen without moving it.
QStringList Off_Screen(QWidget* window);

// Every top-level window shown while it lives (main windows, dialogs, message boxes, file dialogs), looked
// at with Off_Screen as soon as its show has been handled, while it is up: a modal one inside its own loop.
class On_Screen_Watch : public QObject {
  public:
    On_Screen_Watch();
    ~On_Screen_Watch() override;
    // Each window seen, by its class and title, and what Off_Screen found of it.
    QStringList Seen() const { return seen_; }
    QStringList Faults() const { return faults_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QStringList seen_, faults_;
};

}  // namespace window_checks
