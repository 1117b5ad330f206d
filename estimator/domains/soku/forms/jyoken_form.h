// Jyoken_Form: what the surveying and the agricultural surveying conditions forms share. Both write the one
// surveying conditions record ("$JYOKEN" and "$JYOKEN+SOKU"), whichever was saved last holding the values,
// from the same controls, each form laying them out in its own window: the job title, the labour-table set,
// the precision-control, desired-price, travel and safety checks with their amounts, the four extra items
// and the four section lengths of the safety cost.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::soku {

class Jyoken_Form : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1() const { return combo1_; }
    QPushButton* Command2() const { return command2_; }

  protected:
    Jyoken_Form(Global_Block& g, const app::Data_Form_Spec& spec, QWidget* parent);

    // The extra items: name box, amount box, and the two Strings that keep them as typed.
    struct Extra_Item {
        int name_box;
        int amount_box;
        int name_string;
        int amount_string;
    };
    static constexpr Extra_Item Extra_Items[] = {{3, 4, 1, 2}, {5, 6, 3, 4}, {7, 8, 6, 7}, {9, 10, 8, 9}};

    // Made by each form in its own window: Text1(0) the title, (1) the desired price, (2) the travel
    // amount, (3) to (10) the extra items, (11) to (14) the section lengths; Check1(0) to (3) precision
    // control, desired price, travel and safety; Combo1 the table set; Command2 the travel-cost calculator.
    std::array<QLineEdit*, 15> text1_{};
    std::array<QCheckBox*, 4> check1_{};
    QComboBox* combo1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace valkaro::soku
