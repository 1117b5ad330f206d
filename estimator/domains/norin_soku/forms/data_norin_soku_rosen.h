// Data_norin_soku_rosen: the agricultural route survey form, built three times (Data_norin_soku_rosen,
// Data_norin_soku_rosen1, Data_norin_soku_rosen2), each on its own record: the nine work items, up to three
// length rows of region and terrain, the felling and traffic lengths, and the change-rate lists.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::norin_soku {

class Data_norin_soku_rosen : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    // Route 1, 2 or 3.
    Data_norin_soku_rosen(Global_Block& g, int route, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }  // 0-8 and 10
    // 0-9; Text1(4) and, on routes 1 and 2, Text1(5) are hidden; route 3 has no Text1(5).
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QPushButton* Command2() const { return command2_; }

  private:
    Record_ID<15, 22>& Record() const;
    int route_;
    std::array<QCheckBox*, 9> check1_{};
    std::array<QComboBox*, 11> combo1_{};
    std::array<QLineEdit*, 10> text1_{};
    QPushButton* command2_ = nullptr;
};

}  // namespace valkaro::norin_soku
