// Data_suido_shild: pipeline design by the shield method (locations, length, nine work steps, five
// difficulty choices, planned projects, shaft kind and class, standard drawings, secondary lining, large
// segments, meetings and the technical-expense rate).
#pragma once

#include <array>

#include "estimator/domains/suido/forms/pipe_design_form.h"

class QRadioButton;

namespace valkaro::suido {

class Data_suido_shild : public Pipe_Design_Form {
    Q_OBJECT
  public:
    explicit Data_suido_shild(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 2> check2_{};
    // Option1 (shaft kind), Option2 (shaft class), Option3 (secondary lining): two buttons each.
    std::array<std::array<QRadioButton*, 2>, 3> options_{};
};

}  // namespace valkaro::suido
