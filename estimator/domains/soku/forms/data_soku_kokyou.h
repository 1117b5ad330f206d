// Data_soku_kokyou: the public-land boundary consultation: five work items, the land area and length, and the
// region and map-scale change rates. The last surveying form.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::soku {

class Data_soku_kokyou : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_soku_kokyou(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 5> check1_{};
    std::array<QLineEdit*, 2> text1_{};
    std::array<QComboBox*, 2> combo1_{};
};

}  // namespace valkaro::soku
