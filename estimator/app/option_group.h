// Option groups whose record counts the buttons from 1 and holds 0 for none chosen, as every record is zero
// at start: the number stored is the button chosen, and a form left without a choice stores none.
#pragma once

#include <span>

class QRadioButton;

namespace valkaro::app {

// The number of the button chosen (the first is 1), 0 when none is.
double Option_Number(std::span<QRadioButton* const> group);

}  // namespace valkaro::app
