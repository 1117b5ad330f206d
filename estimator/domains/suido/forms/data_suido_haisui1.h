// Data_suido_haisui1: the detailed designs of ＲＣ, ＰＣ and steel distribution reservoirs, one frame of
// like controls per structure (capacity, five work steps, kinds, trades, excavation depth, ground
// correction, simple yard work, the level-2 earthquake tick of editions above 16, meetings, site survey and
// the technical-expense rate).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::suido {

class Data_suido_haisui1 : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_suido_haisui1(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    // The controls of one structure's frame.
    struct Section_Controls {
        std::array<QCheckBox*, 3> flags{};  // detailed design, meetings, site survey
        QLineEdit* capacity = nullptr;
        std::array<QLineEdit*, 4> boxes{};  // meetings, rate, ground rate, reduction rate
        std::array<QCheckBox*, 5> steps{};
        std::array<QCheckBox*, 3> kinds{};
        std::array<QCheckBox*, 3> trades{};
        std::array<QRadioButton*, 2> depth{};
        QCheckBox* ground = nullptr;
        QCheckBox* simple_yard = nullptr;
        QCheckBox* level2 = nullptr;
    };
    bool Level2_Edition() const;

    std::array<Section_Controls, 3> sections_{};
};

}  // namespace valkaro::suido
