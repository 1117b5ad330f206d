// Data_sekkei_mon1_hosei (portal frames) and Data_sekkei_mon1_hose1 (box culverts): the corrections of one
// detailed-design row of the portal frame and box culvert form, one class driven by a table of their
// differences. A dialog keeps the row it shows; OK refuses contradictory combinations, else stores straight
// into the record and rebuilds that row's button while the form is open.
#pragma once

#include <QWidget>
#include <array>

#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"
#include "estimator/project/global_block.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace valkaro::app {
class Dialogs;
}

namespace valkaro::sekkei {

class Data_sekkei_mon1_hosei : public QWidget {
    Q_OBJECT
  public:
    Data_sekkei_mon1_hosei(Global_Block& g, Mon_Row_Kind kind, QWidget* parent = nullptr);
    ~Data_sekkei_mon1_hosei() override;

    // The open dialog of a kind, if any.
    static Data_sekkei_mon1_hosei* Open_Instance(Mon_Row_Kind kind);
    // Where the refusal of a combination is shown (the standard message box unless a test sets its own).
    void Set_Dialogs(app::Dialogs* dialogs) { dialogs_ = dialogs; }

    // Shows row `index` (0-based) as stored; ticks not yet stored are dropped.
    void Load_Row(int index);
    int Row_Index() const { return index_; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QPushButton* Command1(int i) const { return command1_[static_cast<std::size_t>(i)]; }
    // OK: true when the row was stored and the dialog closed.
    bool Ok();
    void Cancel();

  private:
    Global_Block& g_;
    Mon_Row_Kind kind_;
    int index_ = 0;
    app::Dialogs* dialogs_ = nullptr;
    std::array<QCheckBox*, 5> check1_{};
    std::array<QComboBox*, 3> combo1_{};
    std::array<QPushButton*, 2> command1_{};
};

}  // namespace valkaro::sekkei
