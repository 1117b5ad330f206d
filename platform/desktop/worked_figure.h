// Figures a window works out from other boxes of its own (the gasoline litres from the distance, the speed
// and the fuel use; a column's total; a travel-cost calculator's amounts), kept in step with what those
// boxes hold. A figure is worked out again each time the figure of one of its boxes is taken whole (the box
// left, Enter in it, or a command taking what was typed into it, as every command that stores does first:
// number_box.h) and each time the estimator clicks an option or check button it follows; never key by key.
// A box the window fills with its own working takes no typing, so what it shows, stores and prices is what
// the boxes it follows give. Each window keeps its figures in one list, in the order they are worked out,
// so a figure that follows another's box is worked out after it and the tests walk every figure there is.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace valkaro::platform {

// How a figure meets the estimator.
enum class Figure_Kind : std::uint8_t {
    // The window's own working (a total, a product, a box that repeats another): its boxes are read-only,
    // and it is worked out whenever a figure of its sources is taken, typed into or not.
    Worked_Out,
    // A figure the window offers from its sources and the estimator may type over (the holiday days two
    // for every five days in the field): worked out when a source's figure changes or on Enter in a source;
    // what is typed over it is kept, stored and priced.
    Offered,
    // What a command works out from the boxes (a travel-cost calculator's 計算, which hands its total on):
    // its boxes are read-only, and it is worked out again whenever a source's figure changes (typed, chosen,
    // or worked out anew by a figure before it), never for a box merely passed through.
    Computed,
};

struct Worked_Figure {
    const char* name = "";  // what the figure is, for the messages of the tests
    Figure_Kind kind = Figure_Kind::Worked_Out;
    std::vector<QWidget*> sources;   // boxes that take numbers, option and check buttons, lists
    std::vector<QWidget*> shown_in;  // the boxes and labels the figure writes
    std::function<void()> work_out;  // writes them from what the sources hold
};

// Adds `figure` to the figures of `window`, worked out after those added before it. The window's class
// declares Q_OBJECT: a window on its way out (its own class gone, its boxes still saying their editing
// finished as it hides) works nothing out. The boxes of a Worked_Out or Computed figure take no typing
// (Takes_No_Typing).
void Work_Out_From(QWidget* window, Worked_Figure figure);

// A figure that repeats what `source` holds in each of `copies` (a fare in every row of a table).
Worked_Figure Repeated(const char* name, QLineEdit* source, std::vector<QWidget*> copies);

// The figures of `window`, in the order they are worked out; none for a window without figures.
std::vector<const Worked_Figure*> Worked_Figures(const QWidget* window);

// A box the window shows but neither stores nor works out from anything typed into it (a figure of its own
// working, or a box the record has no place for): it takes no typing, and stands on the window's
// background as a caption does.
void Takes_No_Typing(QLineEdit* box);

}  // namespace valkaro::platform
