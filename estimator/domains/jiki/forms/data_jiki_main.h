// Data_jiki_main: the magnetic-exploration work items of the four standards side by side (horizontal after
// the agriculture ministry, vertical, horizontal after the land ministry, horizontal after Okinawa), with
// the button that shows the terrain change-rate chart. No buttons of its own besides.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace valkaro::jiki {

class Data_jiki_main : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_jiki_main(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    // The click of either type option: the points box shows with the land-ministry type only.
    void Option1_Click();

    std::array<QCheckBox*, 7> Check1{};
    std::array<QLineEdit*, 7> Text1{};
    std::array<QComboBox*, 2> Combo1{};  // land use, terrain
    std::array<QCheckBox*, 11> Check2{};
    std::array<QLineEdit*, 8> Text2{};
    std::array<QRadioButton*, 2> Option1{};  // 農水省タイプ, 国交省タイプ
    QLineEdit* Text4 = nullptr;              // measuring points, land-ministry type only
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr;  // soil
    std::array<QCheckBox*, 7> Check3{};
    std::array<QLineEdit*, 6> Text3{};
    std::array<QCheckBox*, 6> Check4{};
    std::array<QLineEdit*, 12> Text5{};
    QPushButton* Command2 = nullptr;
};

// The chart window of terrain change rates ("地形変化率"), modeless.
class Help_jiki_main_tikei : public QWidget {
    Q_OBJECT
  public:
    explicit Help_jiki_main_tikei(QWidget* parent = nullptr);
    QLabel* Picture1() const { return picture1_; }
    QPushButton* Command1() const { return command1_; }

  private:
    QLabel* picture1_;
    QPushButton* command1_;
};

}  // namespace valkaro::jiki
