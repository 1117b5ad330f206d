// Data_norin_soku_suijyun: agricultural levelling observation: four grades of up to three lines of road,
// region, terrain and distance, and each grade's shape change-rate flag.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::norin_soku {

class Data_norin_soku_suijyun : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_soku_suijyun(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }  // 0-3 and 7-10
    // Line r (0-11): road Combo2(3r), region Combo2(3r+1), terrain Combo2(3r+2).
    QComboBox* Combo2(int i) const { return combo2_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 11> check1_{};
    std::array<QComboBox*, 36> combo2_{};
    std::array<QLineEdit*, 12> text2_{};
};

}  // namespace valkaro::norin_soku
