// The project's one job name, which the header form and every domain's conditions form show and store.
#pragma once

#include <string>

#include "estimator/project/global_block.h"

namespace valkaro {

// A job name typed in any window, the header form or a domain's conditions form, is the project's one name:
// the header's (its commas made "、", as the header form makes them) and the nine titles. An empty name
// changes none of them.
void Name_Job(Global_Block& g, const std::string& name);

// The name a window shows as it stores (`name`), the window filled from its record's `record_name`: a name
// that is still that one is no new name, and the header and the titles stay as they are, however they differ
// (a project whose header names the job otherwise than a domain's title keeps both); any other is named as
// Name_Job names it.
void Store_Job_Name(Global_Block& g, const std::string& record_name, const std::string& name);

}  // namespace valkaro
