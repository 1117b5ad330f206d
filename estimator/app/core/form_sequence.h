// Form_Sequence: the fixed next/previous order of the data-entry forms, by work-item key. The form of a
// key is the one Data_Form_Table gives.
#pragma once

#include <span>
#include <string_view>

namespace valkaro::app {

struct Sequence_Row {
    int position = 0;           // 1 to 77; "ae72" shares position 23 with "ae71"
    std::string_view key;       // the key that is current while the row's form is open
    std::string_view next;      // key of the form Form_Next opens; empty: nothing opens
    std::string_view previous;  // key of the form Form_Prev opens; empty: nothing opens
};

// The 78 rows: one per position, and a second row for "ae72".
std::span<const Sequence_Row> Form_Sequence();
inline constexpr int Form_Sequence_Positions = 77;

// The row of a key (exact comparison), or nullptr.
const Sequence_Row* Sequence_Row_Of(std::string_view key);

}  // namespace valkaro::app
