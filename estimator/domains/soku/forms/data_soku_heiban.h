// Data_soku_heiban: the plane-table survey: up to three area rows with map scale, region and terrain, the
// meetings, and whether the work-quantity correction is left out.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::soku {

class Data_soku_heiban : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_soku_heiban(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check2() const { return check2_; }
    QComboBox* Combo3(int i) const { return combo3_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 2> check1_{};
    QCheckBox* check2_ = nullptr;
    std::array<QComboBox*, 9> combo3_{};
    std::array<QLineEdit*, 4> text3_{};
};

}  // namespace valkaro::soku
