// Data_jiki_jyoken: the magnetic-exploration conditions (job title, labour-table set, technical-expense
// rate, travel and insurance amounts, two named extra items). No buttons of its own: the tree, the menus and
// the main window's stepping open and close it.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::jiki {

class Data_jiki_jyoken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_jiki_jyoken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1() const { return combo1_; }  // contractor kind, never shown
    QComboBox* Combo2() const { return combo2_; }  // labour-table set

  private:
    std::array<QLineEdit*, 11> text1_{};  // 8 to 10 are never shown and bound to nothing
    std::array<QCheckBox*, 2> check1_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
};

}  // namespace valkaro::jiki
