// The two design pages of the input-data sheet. The first lists the design conditions, the road designs,
// intersections, footways and other road items in its left column, portal frames, box culverts, retaining
// walls and reinforced earth in its right; the second slopes, foundations, abutments and their foundations
// on the left, piers and their foundations on the right.
#pragma once

#include "estimator/print/input_page.h"

namespace valkaro::print {

void Print_sekkei_data1(Input_Page& page);
void Print_sekkei_data2(Input_Page& page);

}  // namespace valkaro::print
