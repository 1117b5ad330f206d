// The conditions form that compensation and site technical work share: job title, labour-table set,
// contractor kind, technical-expense rate, travel amount, two "直接人件費等" and two "直接経費等" items, and a
// meeting row that is never shown. Each domain names its record, captions and whether the rate box is
// filled when the rate is 0.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::hosyou {

struct Expense_Conditions_Setup {
    const app::Data_Form_Spec* spec;
    Conditions_Record<5, 4, 10, 4> Global_Block::*record;
    const char* heading;    // the label across the top
    const char* rate_hint;  // beside the rate box
    bool rate_always;       // the rate box shows the rate even when it is not above 0
};

class Expense_Conditions_Form : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    Expense_Conditions_Form(Global_Block& g, const Expense_Conditions_Setup& setup, QWidget* parent);
    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1() const { return combo1_; }  // contractor kind
    QComboBox* Combo2() const { return combo2_; }  // labour-table set

  private:
    Conditions_Record<5, 4, 10, 4>& Record() const { return g_.*(setup_.record); }

    Expense_Conditions_Setup setup_;
    std::array<QLineEdit*, 12> text1_{};  // 2, the meeting count, is never shown
    std::array<QCheckBox*, 2> check1_{};  // 0, the meeting switch, is never shown
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
};

// Data_hosyou_jyoken: the compensation conditions.
class Data_hosyou_jyoken : public Expense_Conditions_Form {
    Q_OBJECT
  public:
    explicit Data_hosyou_jyoken(Global_Block& g, QWidget* parent = nullptr);
};

}  // namespace valkaro::hosyou
