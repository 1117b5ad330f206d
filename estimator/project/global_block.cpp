// Accessors of Global_Block that reach several records at once.
#include "estimator/project/global_block.h"

#include <stdexcept>

#include "common/numbers.h"

namespace valkaro {

void Survey_Conditions_Record::Store_Table_Set_Choice(double set) {
    // Compared as numbers, so an empty text with set 0 stays empty, while "2" with set 3 becomes
    // "3".
    if (common::Val(Table_Set_Choice()) != set) Table_Set_Choice() = common::Plain_Number_Text(set);
}

std::int16_t& Initial_Settings_Record::Option(int n) {
    // The table has 18 places with index 0 unused, so 1 to 17 pass.
    if (n < 1 || n >= static_cast<int>(Initial_Setting_Options.size())) {
        throw std::out_of_range("initial-settings option " + std::to_string(n));
    }
    // Option 9, for example, is at {2, 3}, which gives Group_2[3].
    const Option_Place place = Initial_Setting_Options[n];
    switch (place.group) {
        case 1:
            return Group_1[place.element];
        case 2:
            return Group_2[place.element];
        // The table names no group above 3, so this case serves options 14 to 17.
        default:
            return Group_3[place.element];
    }
}

// The pointers reach into this block's own records: writing through one changes that record, and
// none may outlive the block.
std::array<std::string*, 9> Global_Block::Job_Titles() {
    return {&JYOKEN.Job_Title,         &SEKI_JYOKEN_1.Job_Title, &DOSI_JYOKEN_2.Job_Title,
            &GESUI_JYOKEN_1.Job_Title, &KOEN_JYOKEN_1.Job_Title, &JIKI_JYOKEN.Job_Title,
            &HOSYOU_JYOKEN.Job_Title,  &SUIDO_JYOKEN.Job_Title,  &GENBA_JYOKEN.Job_Title};
}

std::array<double*, 5> Global_Block::Technical_Expense_Rates() {
    // Each conditions form keeps the rate at its own place in the second Double array.
    return {&SEKI_JYOKEN_1.D2[2], &DOSI_JYOKEN_2.D2[3], &KOEN_JYOKEN_1.D2[3], &JIKI_JYOKEN.D2[2],
            &HOSYOU_JYOKEN.D2[2]};
}

}  // namespace valkaro
