// Data_buka_mente: the labour-table set copy window. Copies every table of a standard edition or an own
// set into one of the three own sets.
#pragma once

#include <QWidget>
#include <array>

#include "estimator/project/global_block.h"

class QComboBox;
class QRadioButton;

namespace valkaro::app {

class Dialogs;

class Data_buka_mente : public QWidget {
    Q_OBJECT
  public:
    Data_buka_mente(Global_Block& g, Dialogs& dialogs, QWidget* parent = nullptr);
    void Command1_Click(int index);

    QComboBox* Combo1() const { return combo1_; }
    QRadioButton* Option1(int i) const { return option1_[i]; }  // source 0 to 3
    QRadioButton* Option2(int i) const { return option2_[i]; }  // target 0 to 2

    // The choice at the last command: source 0 standard tables or 1 to 3, its edition, target 1 to 3.
    int moto_no = 0, nendo = 0, saki_no = 0;

  private:
    Global_Block& g_;
    Dialogs& dialogs_;
    QComboBox* combo1_;
    std::array<QRadioButton*, 4> option1_{};
    std::array<QRadioButton*, 3> option2_{};
};

}  // namespace valkaro::app
