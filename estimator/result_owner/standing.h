// What the data folder's result is to the open project, classified from the facts alone (no file-system
// call) by one table of cases written above the function.
#pragma once

#include "estimator/result_owner/facts.h"

namespace valkaro::result_owner {

enum class Standing {
    Nothing,         // no result there (or a link another user put at its name)
    Given_Up,        // the version 変更を破棄 gave up, as it stands
    Own_Calculated,  // the open project's own, as its command put it there (or written back unchanged)
    Own_Edited,      // the open project's own, edited in nimboEdit since (or unread)
    Another,         // another's or nobody's, and nothing is lost of it: as its command put it there (the
                     // calculation makes it again), or held by a copy
    Cannot_Tell,     // another's edit saved nowhere, or what cannot be told: work that may be saved nowhere
};
Standing Standing_Of(const Facts& facts);
// Whether the standing is the open project's own result.
bool Is_Own(Standing standing);

// Whether the open project's own result is not yet its copy: an unsaved change of the project, which what
// lets the project go asks about as it asks about its entries.
bool Own_Result_Unsaved(const Facts& facts);

}  // namespace valkaro::result_owner
