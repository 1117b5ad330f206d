// Data_dositu_nanjyaku: seismic exploration with its classification of the analysis work, and soft-ground
// analysis; two records. The classification boxes start ticked and load only when a seismic item is.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::dositu {

class Data_dositu_nanjyaku : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_nanjyaku(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 14> check1_{};
    std::array<QCheckBox*, 8> check2_{};
    std::array<QCheckBox*, 5> check3_{};
    std::array<QLineEdit*, 14> text1_{};
    std::array<QLineEdit*, 7> text2_{};
};

}  // namespace valkaro::dositu
