// What the surveying and the agricultural surveying route forms share: the route record's element map
// (the same in both, "$SOKU_ROSEN" and "$NSOKU_ROSEN" and their second and third routes) and how their
// controls move into it and back.
#pragma once

#include <span>

#include "estimator/project/global_block.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::soku {

// The controls of a route form: the work-item checks (Integers 1 on), Combo1(0) to (10) and Text1(0) to (9);
// the region, terrain and length of stretch s are Combo1(2s − 2), Combo1(2s − 1) and Text1(s − 1), the
// other boxes and lists each keep one Double. A box the form does not have is null.
struct Rosen_Controls {
    std::span<QCheckBox* const> checks;
    std::span<QComboBox* const, 11> combos;
    std::span<QLineEdit* const, 10> texts;
};

// The controls into the record; a box the form does not have leaves its Double as it is.
void Rosen_Save(Record_ID<15, 22>& r, const Rosen_Controls& c);
// The record into the controls: a stretch comes back only when its length is above 0, each into its own
// controls, and a box shows its Double only when it is above 0.
void Rosen_Exit(const Record_ID<15, 22>& r, const Rosen_Controls& c);

}  // namespace valkaro::soku
