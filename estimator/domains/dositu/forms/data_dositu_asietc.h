// Data_dositu_asietc: scaffolding, the other indirect survey costs and the analysis work priced from the
// labour tables; a scaffolding count and the meetings are stored only while their box is ticked.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::dositu {

class Data_dositu_asietc : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_asietc(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check2(int i) const { return check2_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check3(int i) const { return check3_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check4() const { return check4_; }
    QCheckBox* Check5() const { return check5_; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3() const { return text3_; }
    QLineEdit* Text4() const { return text4_; }

  private:
    std::array<QCheckBox*, 5> check1_{};
    std::array<QCheckBox*, 4> check2_{};
    std::array<QCheckBox*, 5> check3_{};
    QCheckBox* check4_ = nullptr;
    QCheckBox* check5_ = nullptr;
    std::array<QLineEdit*, 5> text1_{};
    std::array<QLineEdit*, 3> text2_{};
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
};

}  // namespace valkaro::dositu
