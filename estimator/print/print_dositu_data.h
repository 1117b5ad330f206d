// The soil-investigation page of the input-data sheet: the soil conditions, machine boring with its rows,
// sampling, sounding and in-situ tests, scaffolding, other indirect costs, analysis work and printing.
#pragma once

#include "estimator/print/input_page.h"

namespace valkaro::print {

// The page on paper.
void Print_dositu_data(Input_Page& page);
// The same page on the print form's preview picture, whose bore-diameter column is labelled "孔経".
void Hyoji_dositu_data(Input_Page& page);

}  // namespace valkaro::print
