// Data_soku_suijyun: the levelling survey: four grades of up to three regional rows (road position, region,
// terrain, route length), in the first runs of "$SOKU_SUIJYUN".
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::soku {

class Data_soku_suijyun : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_soku_suijyun(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    // The never-shown shape flags of grades 1-4 (Integers 5-8), carried through a save.
    QCheckBox* Shape_Check(int i) const { return shape_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo2(int i) const { return combo2_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 4> check1_{};
    std::array<QCheckBox*, 4> shape_{};
    std::array<QComboBox*, 36> combo2_{};
    std::array<QLineEdit*, 12> text2_{};
};

}  // namespace valkaro::soku
