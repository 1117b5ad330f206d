// Data_sekkei_ouhasi: detailed design of up to three pedestrian overpasses, with field survey and design
// meetings.
#pragma once

#include <array>
#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::sekkei {

class Data_sekkei_ouhasi : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_ouhasi(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    // One overpass column.
    struct Column {
        QCheckBox* check1 = nullptr;
        std::array<QCheckBox*, 6> switches{};  // Check2, Check3, Check6, Check7, Check8, Check5
        QLineEdit *text2 = nullptr, *text3 = nullptr, *text4 = nullptr;
        std::array<QRadioButton*, 2> foundation{};  // Option1, Option2
        std::array<QRadioButton*, 2> labour{};      // Option3, Option7
        std::array<QRadioButton*, 3> pile{};        // Option4, Option5, Option6
        QCheckBox* check9 = nullptr;
    };
    std::vector<Column> columns_;
    QCheckBox *survey_ = nullptr, *meetings_ = nullptr;  // Check1(3), Check1(4)
    QLineEdit* text1_ = nullptr;
};

}  // namespace valkaro::sekkei
