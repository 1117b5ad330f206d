// Data_dositu_jyoken: the soil conditions (job title, labour-table set, contractor kind, technical-expense
// rate, travel amount with its calculator, and two groups of four extra items kept as typed).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::dositu {

class Data_dositu_jyoken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_jyoken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1() const { return check1_; }
    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QPushButton* Command2() const { return command2_; }

  private:
    std::array<QLineEdit*, 11> text1_{};
    std::array<QLineEdit*, 8> text2_{};
    QCheckBox* check1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace valkaro::dositu
