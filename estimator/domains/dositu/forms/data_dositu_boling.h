// Data_dositu_boling: boring, sampling, site transport and the sounding and in-situ tests priced from the
// labour tables; each group is stored and shown only while its box is ticked.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::dositu {

// Ten boring rows share the flat arrays: row r starts at 3 * (r - 1) in combo1_ (soil class,
// direction, diameter) and at 2 * (r - 1) in text1_ (depth, holes), so row 4 uses Combo1(9) to
// Combo1(11) and Text1(6), Text1(7).
class Data_dositu_boling : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_boling(Global_Block& g, QWidget* parent = nullptr);
    // Copies the widgets to the global block; an unticked group writes only its flag, so its
    // earlier values stay there.
    void Save_Data() override;
    // Fills the widgets from the global block, the reverse of Save_Data.
    void Exit_Data() override;

    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2(int i) const { return check2_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check3(int i) const { return check3_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check4(int i) const { return check4_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo2(int i) const { return combo2_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo3(int i) const { return combo3_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo4(int i) const { return combo4_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo5(int i) const { return combo5_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text4(int i) const { return text4_[static_cast<std::size_t>(i)]; }

  private:
    QCheckBox* check1_ = nullptr;
    std::array<QCheckBox*, 3> check2_{};
    // 0 is the penetration table, 1 to 6 the single tests, 7 the permeability table.
    std::array<QCheckBox*, 8> check3_{};
    std::array<QCheckBox*, 2> check4_{};
    std::array<QComboBox*, 30> combo1_{};
    std::array<QComboBox*, 5> combo2_{};
    std::array<QComboBox*, 5> combo3_{};
    std::array<QComboBox*, 10> combo4_{};
    std::array<QComboBox*, 2> combo5_{};
    std::array<QLineEdit*, 20> text1_{};
    std::array<QLineEdit*, 3> text2_{};
    // 0 to 4 are penetration counts, 5 to 10 the single tests, 11 to 15 permeability counts.
    std::array<QLineEdit*, 16> text3_{};
    std::array<QLineEdit*, 2> text4_{};
};

}  // namespace valkaro::dositu
