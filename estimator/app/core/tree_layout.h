// Where the work-item tree window goes and how tall it is, in twips, from the size of the main window, its
// toolbar and the tree's expand button. The window code applies these; they are kept apart so the rules can
// be checked without a display.
#pragma once

namespace valkaro::app {

// The tree window's design width.
inline constexpr double Tree_Window_Width = 2370;

struct Tree_Layout_Input {
    double main_width = 0;      // the main window's width
    double main_height = 0;     // the main window's height
    double toolbar_height = 0;  // Toolbar1
    double button_height = 0;   // the tree's expand button Command1
};

// The window's height when it loads: the main window's height less 2.4 toolbar heights and the button; a
// main window narrower than 15000 twips gives 11100 instead.
double Tree_Load_Height(const Tree_Layout_Input& in);
// The window's height at each of its resizes while the tree is shown (no narrow-window rule).
double Tree_Resize_Height(const Tree_Layout_Input& in);
// The height the main window's resize gives the tree before the tree's own resize follows: the main window's
// height less the toolbar, 640 twips of caption and menu bar, and 50.
double Main_Resize_Tree_Height(const Tree_Layout_Input& in);
// The tree control inside the window: 100 twips less than the window.
inline double Tree_Control_Height(double window_height) {
    return window_height - 100;
}
// The expand button is 10 twips narrower than the tree control.
inline double Tree_Button_Width(double tree_control_width) {
    return tree_control_width - 10;
}
// A computed height of zero or less (a very small main window) keeps the button and a strip of the tree
// visible rather than a window of no height.
double Usable_Tree_Height(double height, double button_height);

}  // namespace valkaro::app
