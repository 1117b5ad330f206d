// Data_sekkei_kosa: intersection and interchange design (seven items with their numbers of sites, the
// no-planning flags and the half-ramp type). The trumpet and cloverleaf group is hidden from general
// edition 2 on, and its values carried.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_kosa : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_kosa(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QGroupBox* Frame1(int i) const { return frame1_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QGroupBox*, 3> frame1_{};
    std::array<QCheckBox*, 7> check1_{};
    std::array<QLineEdit*, 7> text1_{};
    std::array<QCheckBox*, 5> check3_{};
    QCheckBox* check2_ = nullptr;
};

}  // namespace valkaro::sekkei
