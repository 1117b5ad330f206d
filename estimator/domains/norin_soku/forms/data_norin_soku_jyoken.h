// Data_norin_sokU_jyoken: the agricultural surveying conditions (job title, labour-table set, quality-control
// cost, desired price, travel amount, four extra items, safety cost with its section lengths), kept in the
// surveying conditions record that the surveying conditions form writes too.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::norin_soku {

class Data_norin_sokU_jyoken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_sokU_jyoken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1() const { return combo1_; }
    QPushButton* Command2() const { return command2_; }

  private:
    std::array<QLineEdit*, 15> text1_{};
    std::array<QCheckBox*, 4> check1_{};
    QComboBox* combo1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace valkaro::norin_soku
