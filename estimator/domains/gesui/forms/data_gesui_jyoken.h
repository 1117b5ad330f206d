// Data_gesui_jyoken: the sewerage conditions (title, labour-table set, travel lump sum, two extra items under
// direct personnel costs and two under direct expenses).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::gesui {

class Data_gesui_jyoken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_gesui_jyoken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1() const { return check1_; }
    QComboBox* Combo1() const { return combo1_; }

  private:
    std::array<QLineEdit*, 10> text1_{};
    QCheckBox* check1_ = nullptr;
    QComboBox* combo1_ = nullptr;
};

}  // namespace valkaro::gesui
