// Data_soku_kasen: the river survey: eleven tasks and the quantity each is priced by.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::soku {

class Data_soku_kasen : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_soku_kasen(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 11> check1_{};
    std::array<QLineEdit*, 13> text1_{};
};

}  // namespace valkaro::soku
