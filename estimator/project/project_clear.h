// Project_Clear: returns the project part of Global_Block to an empty project dated today, before a
// project is created, opened or closed. Settings, prices, navigation and calculation values are left alone.
#pragma once

#include <functional>

#include "common/dates.h"
#include "estimator/project/global_block.h"

namespace valkaro {

// The frame's part of the reset: when the work-item tree is shown (its menu item is checked), every tree
// node loses its check mark; when it is hidden, nothing is touched and the tree window is not created.
// May be empty (no tree, as in tests and tools).
using Tree_Marks_Clear = std::function<void()>;

// `today` is a day number (common::Today() in the program; tests give a fixed date). The dates of
// "$HEAD1" become today's; Contract_Date_4 becomes today; Contract_Date_1 to 3 hold no date (the original
// converted the text "0/0/0" for them, which names no date).
void Project_Clear(Global_Block& g, const Tree_Marks_Clear& clear_tree_marks, double today = common::Today());

}  // namespace valkaro
