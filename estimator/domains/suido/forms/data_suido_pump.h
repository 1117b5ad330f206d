// Data_suido_pump: the basic and the detailed design of a pump station (water volume, work steps, kinds
// of facility, trades, separate building, in the detailed design also the excavation depth, the ground
// correction and simple yard work; meetings, site survey and the technical-expense rate of each).
#pragma once

#include <array>
#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::suido {

class Data_suido_pump : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_suido_pump(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    // The controls of one design's frame; the detailed design alone has the depth, ground and yard controls.
    struct Section_Controls {
        std::array<QCheckBox*, 3> flags{};  // design, meetings, site survey
        QLineEdit* volume = nullptr;
        std::vector<QCheckBox*> steps, kinds;
        std::array<QCheckBox*, 4> trades{};
        QCheckBox* separate = nullptr;      // "ポンプ施設が分棟"
        std::array<QLineEdit*, 4> boxes{};  // meetings, rate, ground rate, reduction rate
        std::array<QRadioButton*, 2> depth{};
        QCheckBox* ground = nullptr;
        QCheckBox* simple_yard = nullptr;
        // Carried hidden: the reservoir-type frame that "ポンプ施設が分棟" enables, and two tick boxes.
        QGroupBox* reservoir_type = nullptr;
    };

    std::array<Section_Controls, 2> sections_{};
};

}  // namespace valkaro::suido
