// Data_syoki_drive ("ドライブ設定"): the three folder paths of "Drive.ini" (only the first row is shown; the
// hidden rows keep their values and are written back unchanged).
#pragma once

#include <QWidget>
#include <array>

#include "estimator/project/global_block.h"

class QLineEdit;
class QPushButton;

namespace valkaro::app {

class Dialogs;

class Data_syoki_drive : public QWidget {
    Q_OBJECT
  public:
    Data_syoki_drive(Global_Block& g, Dialogs& dialogs, QWidget* parent = nullptr);
    void Command1_Click(int index);  // 0 OK, 1 cancel
    void Command2_Click(int row);    // browse
    QLineEdit* Text1(int i) const { return text1_[i]; }
    QPushButton* Command2(int i) const { return command2_[i]; }

  private:
    void Unload();
    void Copy_Boxes_To_Block();
    Global_Block& g_;
    Dialogs& dialogs_;
    std::array<QLineEdit*, 3> text1_{};
    std::array<QPushButton*, 3> command2_{};
};

}  // namespace valkaro::app
