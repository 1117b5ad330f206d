// Why a file could not be read or written, in Japanese words for the user: the system's reasons and the
// estimate reader's refusals. nimboEdit and brevak read the same result file and say the same of it.
#pragma once

#include <string>

namespace common {

// The reason of a file failure in Japanese words (the system's reasons named in the text), or the text
// as it is when it names none of them.
std::string Japanese_Reason(const std::string& reason);

// Where and why the estimate reader refused a file (its report's `detail`), in Japanese words:
// "12 行目：…". A detail that is already Japanese comes back as it is.
std::string Read_Detail_Text(const std::string& detail);

}  // namespace common
