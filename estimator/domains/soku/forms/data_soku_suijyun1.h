// Data_soku_suijyun1: the benchmark installation: permanent and other markers, up to three regional rows each
// (road position, region, terrain, number of points), in the second runs of "$SOKU_SUIJYUN". A third block,
// the burial kinds and the shape flags have no visible control and are carried through a save.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::soku {

class Data_soku_suijyun1 : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_soku_suijyun1(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }  // 4-6, 11-13
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }  // null where none
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }

  private:
    std::array<QCheckBox*, 14> check1_{};
    std::array<QComboBox*, 36> combo1_{};
    std::array<QLineEdit*, 9> text1_{};
};

}  // namespace valkaro::soku
