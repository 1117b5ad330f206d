// Data_dositu_suberi: landslide investigation (planning, the four monitoring blocks, the analysis); the
// never-visible water-level section and the days-in-service boxes that the edition hides carry their values.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace valkaro::dositu {

class Data_dositu_suberi : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_suberi(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 23> check1_{};
    std::array<QLineEdit*, 19> text1_{};
    std::array<QLineEdit*, 2> text2_{};
    std::array<QLineEdit*, 4> text3_{};
    std::array<QLineEdit*, 5> text4_{};
    std::array<QLabel*, 4> label3_{};
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
};

}  // namespace valkaro::dositu
