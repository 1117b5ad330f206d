// Data_soku_kijyun: the control-point survey: four grades of up to three regional rows each, the markers of
// grades 1 to 3 and the number of meetings.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::soku {

class Data_soku_kijyun : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_soku_kijyun(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }  // 0-11 and 14
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo2(int i) const { return combo2_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 5> check1_{};
    std::array<QComboBox*, 48> combo1_{};
    std::array<QLineEdit*, 15> text1_{};
    std::array<QLineEdit*, 3> text2_{};
    std::array<QComboBox*, 3> combo2_{};
};

}  // namespace valkaro::soku
