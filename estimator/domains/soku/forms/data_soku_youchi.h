// Data_soku_youchi: the land survey: 22 work items with per-item areas, the common quantities and change
// rates, and the Kagoshima and Miyagi frames that the price-region marker files show. The regional records
// are saved and restored whether or not their frame is shown.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valkaro::soku {

class Data_soku_youchi : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_soku_youchi(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check2() const { return check2_; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QPushButton* Command2() const { return command2_; }
    QGroupBox* Frame4() const { return frame4_; }
    QGroupBox* Frame5() const { return frame5_; }
    QCheckBox* Check3(int i) const { return check3_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo2(int i) const { return combo2_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check4() const { return check4_; }
    QLineEdit* Text4() const { return text4_; }
    QComboBox* Combo3() const { return combo3_; }

    // "項目別入力" clicked: the per-item boxes appear holding the common area, or hide.
    void Check2_Click();
    // "全チェック": unticks items 1-22 when the first is ticked, else ticks them all.
    void Command2_Click();

  private:
    void Show_Item_Boxes(bool shown);

    std::array<QCheckBox*, 23> check1_{};
    QCheckBox* check2_ = nullptr;
    std::array<QLineEdit*, 5> text1_{};
    std::array<QLineEdit*, 17> text2_{};
    std::array<QComboBox*, 2> combo1_{};
    QPushButton* command2_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    QGroupBox* frame5_ = nullptr;
    QLabel* frame4_heading_ = nullptr;
    QLabel* frame5_heading_ = nullptr;
    std::array<QCheckBox*, 3> check3_{};
    std::array<QLineEdit*, 5> text3_{};
    std::array<QComboBox*, 2> combo2_{};
    QCheckBox* check4_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QComboBox* combo3_ = nullptr;
};

}  // namespace valkaro::soku
