// Data_dositu_sijyou2: scaffolding, the other indirect survey costs and the analysis work priced at market
// unit prices; a row's places and depth and the meetings are stored only while their box is ticked.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::dositu {

class Data_dositu_sijyou2 : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_sijyou2(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 9> check1_{};
    std::array<QCheckBox*, 5> check2_{};
    std::array<QCheckBox*, 6> check3_{};
    QCheckBox* check4_ = nullptr;
    QCheckBox* check5_ = nullptr;
    std::array<QLineEdit*, 9> text1_{};
    std::array<QLineEdit*, 4> text2_{};
    std::array<QLineEdit*, 3> text4_{};
    std::array<QLineEdit*, 9> text5_{};
};

}  // namespace valkaro::dositu
