// Data_norin_soku_youchi: the agricultural land survey form, three sections in one window: the land survey
// (24 work items, their quantities, the common or per-item areas and two change-rate lists), the public-land
// survey and the registration documents, each on its own record.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valkaro::norin_soku {

class Data_norin_soku_youchi : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_soku_youchi(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }  // land survey items
    QCheckBox* Check2() const { return check2_; }                                    // "項目別入力"
    QCheckBox* Check3(int i) const { return check3_[static_cast<std::size_t>(i)]; }  // registration items
    QCheckBox* Check4(int i) const { return check4_[static_cast<std::size_t>(i)]; }  // public-land items
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text4(int i) const { return text4_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QPushButton* Command2() const { return command2_; }

  private:
    // "項目別入力": ticked shows the per-item column filled with the common area; unticked hides it.
    void Check2_Click(bool ticked);

    std::array<QCheckBox*, 24> check1_{};
    QCheckBox* check2_ = nullptr;
    std::array<QCheckBox*, 12> check3_{};
    std::array<QCheckBox*, 6> check4_{};
    std::array<QLineEdit*, 6> text1_{};
    std::array<QLineEdit*, 17> text2_{};
    std::array<QLineEdit*, 12> text3_{};
    std::array<QLineEdit*, 6> text4_{};
    std::array<QComboBox*, 4> combo1_{};
    QLabel* per_item_header_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace valkaro::norin_soku
