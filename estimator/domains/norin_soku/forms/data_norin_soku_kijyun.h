// Data_norin_soku_kijyun: the agricultural control-point survey: four grades of up to three lines of felling,
// region, terrain and points, each grade's buried markers and their kind, and the number of meetings.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace valkaro::norin_soku {

class Data_norin_soku_kijyun : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_soku_kijyun(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    // Line r (0-11): felling Combo1(4r), region Combo1(4r+1), terrain Combo1(4r+2).
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }  // 0-11 and 14
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo2(int i) const { return combo2_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 5> check1_{};
    std::array<QComboBox*, 47> combo1_{};
    std::array<QLineEdit*, 15> text1_{};
    std::array<QLineEdit*, 4> text2_{};
    std::array<QComboBox*, 4> combo2_{};
};

}  // namespace valkaro::norin_soku
