/*
 * Scans a button group in order, stopping at the first one checked.
 */
#include "estimator/app/option_group.h"

#include <QRadioButton>

namespace valkaro::app {

double Option_Number(std::span<QRadioButton* const> group) {
    // A null slot is skipped but still counts: {null, checked} gives 2.
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i] && group[i]->isChecked()) return static_cast<double>(i + 1);
    return 0;
}

}  // namespace valkaro::app
