// Data_norin_soku_heiban: the agricultural plane-table survey: up to three regions of scale, region class,
// terrain class and area, and whether the workload correction is left out. The meetings flag and count of
// the record are not on the form and pass through unchanged.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::norin_soku {

class Data_norin_soku_heiban : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_soku_heiban(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2() const { return check2_; }
    // Row r (0-2): scale Combo3(3r), region Combo3(3r+1), terrain Combo3(3r+2); area Text3(r).
    QComboBox* Combo3(int i) const { return combo3_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }

  private:
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    std::array<QComboBox*, 9> combo3_{};
    std::array<QLineEdit*, 3> text3_{};
};

}  // namespace valkaro::norin_soku
