// Data_sekkei_douro_hosei: the correction flags of one row of a road design item. It keeps the row it was
// loaded for, and OK stores there straight into the road record; Cancel and the close box store nothing.
#pragma once

#include <QWidget>
#include <array>

#include "estimator/project/global_block.h"

class QCheckBox;
class QPushButton;

namespace valkaro::sekkei {

// The flags of one road item: how many of the nine show, and where flag n (1-based) is stored.
struct Road_Correction {
    int flags_shown;
    int element_base;  // flag n is element element_base + n of the row's array
};
// The row (0 to 15, the road form's 補正 button) -> its item's flags.
Road_Correction Road_Correction_Of(int row);

class Data_sekkei_douro_hosei : public QWidget {
    Q_OBJECT
  public:
    explicit Data_sekkei_douro_hosei(Global_Block& g, QWidget* parent = nullptr);
    ~Data_sekkei_douro_hosei() override;

    // The open dialog, if any (there is one instance at most).
    static Data_sekkei_douro_hosei* Open_Instance();

    // Shows the flags of `row` as stored; ticks not yet stored are dropped.
    void Load_Row(int row);
    int Row() const { return row_; }
    QCheckBox* Check4(int i) const { return check4_[static_cast<std::size_t>(i)]; }
    QPushButton* Command1(int i) const { return command1_[static_cast<std::size_t>(i)]; }
    void Ok();
    void Cancel();

  private:
    Doubles<77>& Row_Array();

    Global_Block& g_;
    int row_ = 0;
    std::array<QCheckBox*, 9> check4_{};
    std::array<QPushButton*, 2> command1_{};
};

}  // namespace valkaro::sekkei
