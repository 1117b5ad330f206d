// Data_gesui_jitusi: the implementation design of sewer pipes at the basic-plan level: kind of sewer, target
// area, three task options, design meetings and the item's technical-expense rate.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::gesui {

class Data_gesui_jitusi : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_gesui_jitusi(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2(int i) const { return check2_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1() const { return combo1_; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2() const { return text2_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QCheckBox* check1_ = nullptr;
    std::array<QCheckBox*, 4> check2_{};
    QComboBox* combo1_ = nullptr;
    std::array<QLineEdit*, 2> text1_{};
    QLineEdit* text2_ = nullptr;
};

}  // namespace valkaro::gesui
