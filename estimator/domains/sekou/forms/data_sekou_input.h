// Data_sekou_input: the site-technical-work items (the seconded engineers with their grades, times, months
// and overtime hours; the light van by days or months) and the settings the overtime rate and the
// light-van cost are worked out from. No buttons of its own.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::sekou {

class Data_sekou_input : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekou_input(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    // The unit option: 0 days (the months box greyed and emptied), 1 months (the days box).
    void Option1_Click(int index);
    // The gasoline litres per day from the distance, the speed and the fuel use, to one decimal, and the
    // distance repeated in the formula row. A figure of theirs taken works them out (platform/desktop/
    // worked_figure.h); the load does too.
    void Gasoline_Recompute();

    std::array<QCheckBox*, 4> Check1{};
    std::array<QComboBox*, 2> Combo1{};  // grades of the 管理技術者 and the 現場技術員
    std::array<QLineEdit*, 5> Text1{};
    std::array<QRadioButton*, 2> Option1{};
    QLineEdit* Text4 = nullptr;          // light-van months
    std::array<QLineEdit*, 6> Text2{};   // settings; 5 repeats the distance in the formula row
    std::array<QLineEdit*, 6> Text3{};   // light-van quantities and prices

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace valkaro::sekou
