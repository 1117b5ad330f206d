// The surveying page of the input-data sheet: the surveying conditions, then in the left column the
// control-point survey, levelling and benchmark setting, in the right column the plane-table, route, land
// and public-land surveys.
#pragma once

#include "estimator/print/input_page.h"

namespace valkaro::print {

void Print_soku_data(Input_Page& page);

// The marker-type text of a used control-point grade (1 to 4) from the grade's marker-installation choice
// and the felling choice of its first row; nothing for a pair that has no text.
std::optional<std::string_view> Marker_Type_Text(int grade, double marker, double felling);

}  // namespace valkaro::print
