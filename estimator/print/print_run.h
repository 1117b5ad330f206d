// The input-data sheet as one print run: its five pages in their fixed order, each on a sheet of its own.
#pragma once

#include <array>

#include "estimator/print/input_page.h"

namespace valkaro::print {

// A page of the sheet: draws from the top of a fresh sheet, moving only the block's print cursor.
using Page_Procedure = void (*)(Input_Page&);

// Surveying, design page 1, design page 2, soil investigation, sewerage; an empty slot prints nothing.
using Sheet_Pages = std::array<Page_Procedure, 5>;
const Sheet_Pages& Input_Data_Sheet();

// Draws the pages in order, a new sheet before each page after the first. False when the printer refused a
// new sheet: the run stops there and draws nothing more.
bool Print_Sheet(Global_Block& g, Sheet_Surface& paper, const Sheet_Pages& pages, const Today_Clock& today);

}  // namespace valkaro::print
