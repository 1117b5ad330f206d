// Data_norin_sekkei_jyoken: the agricultural design conditions (job title, labour-table set, contractor,
// technical-expense rate, the agricultural design meetings, travel amount, four extra items, printing and
// binding), kept in the design conditions record that the general design conditions form writes too.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::norin_sekkei {

class Data_norin_sekkei_jyoken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_sekkei_jyoken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QLineEdit*, 13> text1_{};
    std::array<QCheckBox*, 4> check1_{};
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
};

}  // namespace valkaro::norin_sekkei
