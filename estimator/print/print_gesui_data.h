// The sewerage page of the input-data sheet: the sewerage conditions, the fundamental plan, the
// implementation design and the detailed design with its pipelines, special structures and method
// comparison, then the technical-expense rates.
#pragma once

#include "estimator/print/input_page.h"

namespace valkaro::print {

void Print_gesui_data(Input_Page& page);

}  // namespace valkaro::print
