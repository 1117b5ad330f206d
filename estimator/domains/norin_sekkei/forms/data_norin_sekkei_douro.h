// Data_norin_sekkei_douro: farm road planning (whether it is estimated, its stage, terrain, lanes and length,
// the previous-stage correction and the 19 work steps). The record's tunnel half and its spare elements are
// carried as the project file gave them.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::norin_sekkei {

class Data_norin_sekkei_douro : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    static constexpr int Step_Count = 19;
    // Step 1-18 (特別仕様書作成), enabled only at the detailed design stage.
    static constexpr int Stage_Step = 17;

    explicit Data_norin_sekkei_douro(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check2(int i) const { return check2_[static_cast<std::size_t>(i)]; }
    QPushButton* Command2() const { return command2_; }

  private:
    void Stage_Click(int index);

    QCheckBox* check1_ = nullptr;  // "１）道路計画"
    QCheckBox* check4_ = nullptr;  // the previous-stage correction
    std::array<QCheckBox*, Step_Count> check2_{};
    QComboBox* terrain_ = nullptr;  // Combo1(0)
    QComboBox* lanes_ = nullptr;    // Combo2(0)
    QComboBox* stage_ = nullptr;    // Combo3(0)
    QLineEdit* length_ = nullptr;   // Text1(0)
    QPushButton* command2_ = nullptr;
};

}  // namespace valkaro::norin_sekkei
