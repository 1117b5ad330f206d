// Data_koen_input: the park's kind, area and terrain, the design phases ordered with their tasks, and the
// data-provided and maintenance-level corrections.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::koen {

class Data_koen_input : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_koen_input(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    // 総合公園 and 運動公園 have no detailed design: its phase and tasks go, and phase 3 is stored as 0 at once.
    void Park_Kind_Rule();

    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check4_ = nullptr;
    std::array<QCheckBox*, 3> check3_{};
    std::array<QCheckBox*, 7> check5_{};
    std::array<QCheckBox*, 6> check6_{};
    std::array<QCheckBox*, 6> check7_{};
    std::array<QLineEdit*, 3> text1_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
};

}  // namespace valkaro::koen
