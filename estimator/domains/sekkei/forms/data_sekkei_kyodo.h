// Data_sekkei_kyodo: detailed design of mountain tunnels and design of utility tunnels, two records on one
// screen.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_kyodo : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_kyodo(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    // Tunnel.
    std::vector<QCheckBox*> check7_;
    std::vector<QLineEdit*> text5_;
    QLineEdit *text6_ = nullptr, *text7_ = nullptr;
    QCheckBox* check8_ = nullptr;
    QComboBox *combo2_ = nullptr, *combo3_ = nullptr;
    // Utility tunnel.
    QCheckBox *check1_ = nullptr, *check4_ = nullptr, *check5_ = nullptr;
    std::vector<QCheckBox*> check2_, check3_, check6_;
    std::vector<QLineEdit*> text1_, text2_, text3_, text4_;
    std::vector<QComboBox*> combo1_;
};

}  // namespace valkaro::sekkei
