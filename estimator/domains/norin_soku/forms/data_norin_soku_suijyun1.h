// Data_norin_soku_suijyun1: agricultural benchmark installation: benchmarks with and without permanent
// markers, each up to three lines of road, region, terrain and points, with the burial of the first line.
// A third group and the shape flags stay in the record, hidden.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace valkaro::norin_soku {

class Data_norin_soku_suijyun1 : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_soku_suijyun1(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }  // 4-6 and 11-13
    // Line r (0-8): burial Combo1(4r) on the first line of a group, road Combo1(4r+1), region Combo1(4r+2),
    // terrain Combo1(4r+3).
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 14> check1_{};
    std::array<QComboBox*, 36> combo1_{};
    std::array<QLineEdit*, 9> text1_{};
};

}  // namespace valkaro::norin_soku
