// Data_gesui_kihon: the five basic-planning items of sewerage, each with its tick, size, kind (items 2 to 5)
// and technical-expense rate.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::gesui {

class Data_gesui_kihon : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_gesui_kihon(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 5> check1_{};
    std::array<QComboBox*, 4> combo1_{};
    std::array<QLineEdit*, 5> text1_{};
    std::array<QLineEdit*, 5> text2_{};
};

}  // namespace valkaro::gesui
