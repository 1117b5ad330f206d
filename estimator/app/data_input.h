// Data_input ("データ登録"): the project properties with the contract data: job number, contract method,
// client office and department from code lists, the briefing and bid dates, amounts, remarks and up to
// fifteen nominated contractors with the successful one marked. No command of the main window shows it.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "estimator/project/global_block.h"
#include "platform/desktop/date_picker.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace valkaro::app {

class Data_input : public QWidget {
    Q_OBJECT
  public:
    // `enable_project` runs what the OK button enables (tree, menus, toolbar).
    Data_input(Global_Block& g, std::function<void()> enable_project, QWidget* parent = nullptr);
    void Save_Data();
    void Exit_Data();
    void Command1_Click(int index);  // 0 OK, 1 cancel
    void List1_DblClick();

    std::array<QLineEdit*, 7> Text1{};
    std::array<QRadioButton*, 5> Option1{};
    std::array<QComboBox*, 4> Combo1{};  // client office, department, briefing and bidding parties
    QComboBox* Combo3 = nullptr;         // the contractors the rows look up (hidden)
    std::array<platform::Date_Picker*, 4> DTPicker1{};
    std::array<QCheckBox*, 15> Check1{};
    std::array<QLineEdit*, 15> Text2{};
    std::array<QPushButton*, 2> Command1{};
    QListWidget* List1 = nullptr;
    int Current_Row() const { return current_row_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Contractor_Key(int row, int key);
    Global_Block& g_;
    std::function<void()> enable_project_;
    int current_row_ = 0;
};

}  // namespace valkaro::app
