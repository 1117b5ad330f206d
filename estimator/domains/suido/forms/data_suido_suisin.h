// Data_suido_suisin: pipeline design by pipe jacking (locations, shafts, work steps, difficulty choices,
// planned projects, no earthwork, meetings and the technical-expense rate).
#pragma once

#include "estimator/domains/suido/forms/pipe_design_form.h"

namespace valkaro::suido {

class Data_suido_suisin : public Pipe_Design_Form {
    Q_OBJECT
  public:
    explicit Data_suido_suisin(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    QCheckBox* check2_ = nullptr;
};

}  // namespace valkaro::suido
