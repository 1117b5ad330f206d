// The generators the calculation runs, one slot per domain: each domain puts its generator here when the
// program starts; a slot left empty is a domain without one.
#pragma once

#include "estimator/calc/calc_run.h"

namespace valkaro::app {

calc::Generator_Table& Valkaro_Generators();

}  // namespace valkaro::app
