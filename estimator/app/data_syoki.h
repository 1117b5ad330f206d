// Data_syoki: the initial-settings form. Moves Initial_Settings to its lists and boxes and back; OK stores
// them in memory and, after a question, in "syoki.ini".
#pragma once

#include <QWidget>
#include <array>

#include "estimator/project/global_block.h"

class QComboBox;
class QCheckBox;
class QRadioButton;
class QPushButton;

namespace valkaro::app {

class Dialogs;

class Data_syoki : public QWidget {
    Q_OBJECT
  public:
    Data_syoki(Global_Block& g, Dialogs& dialogs, QWidget* parent = nullptr);

    void Exit_Data();
    void Save_Data();
    void Command1_Click(int index);

    QComboBox* Combo(int n) const { return combo_[n]; }         // 1 to 11
    QCheckBox* Check(int n) const { return check_[n]; }         // 1 to 6
    QRadioButton* Option1(int i) const { return option1_[i]; }  // 0 to 2

  private:
    Global_Block& g_;
    Dialogs& dialogs_;
    std::array<QComboBox*, 12> combo_{};
    std::array<QCheckBox*, 7> check_{};
    std::array<QRadioButton*, 3> option1_{};
};

}  // namespace valkaro::app
