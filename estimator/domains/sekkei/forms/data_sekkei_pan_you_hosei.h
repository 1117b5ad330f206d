// Data_sekkei_pan_you_hosei1 to Data_sekkei_pan_you_hosei6: the corrections of one row of one retaining-wall
// item, one family on one class with a table per member (title, boxes and row elements, load straight from
// the row, scratch elements, combination rules). A dialog keeps the row (and, for the leaning, crib and block
// walls, the item) it shows; it stores nothing until OK, which refuses contradictory combinations, else
// writes the work row and the row and rebuilds that row's button while the form is open.
#pragma once

#include <QWidget>
#include <string_view>
#include <vector>

#include "estimator/project/global_block.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace valkaro::app {
class Dialogs;
}

namespace valkaro::sekkei {

inline constexpr std::string_view Wall_Dialog_Names[] = {
    "Data_sekkei_pan_you_hosei1", "Data_sekkei_pan_you_hosei2", "Data_sekkei_pan_you_hosei3",
    "Data_sekkei_pan_you_hosei4", "Data_sekkei_pan_you_hosei5", "Data_sekkei_pan_you_hosei6"};

class Data_sekkei_pan_you_hosei : public QWidget {
    Q_OBJECT
  public:
    // `member` 1 to 6.
    Data_sekkei_pan_you_hosei(Global_Block& g, int member, QWidget* parent = nullptr);
    ~Data_sekkei_pan_you_hosei() override;

    // The open dialog of that name, if any.
    static Data_sekkei_pan_you_hosei* Open_Instance(std::string_view name);
    void Set_Dialogs(app::Dialogs* dialogs) { dialogs_ = dialogs; }

    // Shows the row of the button `index` as stored; ticks not yet stored are dropped.
    void Load_Row(int index);
    int Row_Index() const { return index_; }
    QCheckBox* Check2(int i) const { return check2_[static_cast<std::size_t>(i)]; }
    int Check2_Count() const { return static_cast<int>(check2_.size()); }
    QComboBox* Combo1() const { return combo1_; }
    // OK: true when the row was stored and the dialog closed.
    bool Ok();
    void Cancel();

  private:
    Global_Block& g_;
    int member_;
    int index_ = 0;
    app::Dialogs* dialogs_ = nullptr;
    std::vector<QCheckBox*> check2_;
    QComboBox* combo1_ = nullptr;
    std::vector<QPushButton*> command1_;
};

}  // namespace valkaro::sekkei
