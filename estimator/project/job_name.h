// The project's one job name, which the header form and every domain's conditions form show and store.
#pragma once

#include <string>

#include "estimator/project/global_block.h"

namespace valkaro {

// A job name typed in any window, the header form or a domain's conditions form, is the project's one name:
// the header's (its commas made "、", as the header form makes them) and the nine titles. An empty name
// changes none of them.
void Name_Job(Global_Block& g, const std::string& name);

}  // namespace valkaro
