// Data_dositu_sijyou1: boring in soil and in rock, sampling, sounding and in-situ tests and site transport
// priced at market unit prices; no button row, and each section is stored only while its box is ticked.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::dositu {

class Data_dositu_sijyou1 : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_sijyou1(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check2(int i) const { return check2_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check3(int i) const { return check3_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check4(int i) const { return check4_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo2(int i) const { return combo2_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo3(int i) const { return combo3_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo4(int i) const { return combo4_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo5(int i) const { return combo5_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo6(int i) const { return combo6_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text4(int i) const { return text4_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text5(int i) const { return text5_[static_cast<std::size_t>(i)]; }

    // The depth classes of permeability row `row` (0-4) rebuilt for the method its Combo3 shows; nothing
    // chosen afterwards. Runs when that method list loses the focus.
    void Rebuild_Depth_Classes(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    std::array<QCheckBox*, 2> check1_{};
    std::array<QCheckBox*, 3> check2_{};
    std::array<QCheckBox*, 10> check3_{};
    std::array<QCheckBox*, 4> check4_{};
    std::array<QComboBox*, 27> combo1_{};
    std::array<QComboBox*, 5> combo2_{};
    std::array<QComboBox*, 5> combo3_{};
    std::array<QComboBox*, 27> combo4_{};
    std::array<QComboBox*, 4> combo5_{};
    std::array<QComboBox*, 5> combo6_{};
    std::array<QLineEdit*, 9> text1_{};
    std::array<QLineEdit*, 3> text2_{};
    std::array<QLineEdit*, 18> text3_{};
    std::array<QLineEdit*, 6> text4_{};
    std::array<QLineEdit*, 9> text5_{};
};

}  // namespace valkaro::dositu
