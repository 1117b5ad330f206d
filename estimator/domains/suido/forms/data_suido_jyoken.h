// Data_suido_jyoken: the water-supply conditions (job title, labour-table set, travel lump sum, two added
// personnel-cost items and two added direct-expense items).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::suido {

class Data_suido_jyoken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_suido_jyoken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1() const { return check1_; }
    QComboBox* Combo1() const { return combo1_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    std::array<QLineEdit*, 10> text1_{};
    QCheckBox* check1_ = nullptr;
    QComboBox* combo1_ = nullptr;
};

}  // namespace valkaro::suido
