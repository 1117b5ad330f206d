// Data_norin_sekkei_kangai, Data_norin_sekkei_kangai1 and DAta_norin_sekkei_kangai2: upland irrigation,
// concept, basic and detailed design, on the row class with the four condition boxes; the detailed form
// switches its later steps and its condition boxes by the agricultural labour-table edition.
#pragma once

#include "estimator/domains/norin_sekkei/forms/norin_sekkei_row_form.h"

namespace valkaro::norin_sekkei {

// The concept and the basic design form.
class Data_norin_sekkei_kangai : public Norin_Row_Form {
    Q_OBJECT
  public:
    Data_norin_sekkei_kangai(Global_Block& g, const Row_Form_Def& def, QWidget* parent = nullptr);
    static const Row_Form_Def& Concept();
    static const Row_Form_Def& Basic();
    // The steps and condition boxes 1 to 3: "自動化施設なし" keeps its state.
    void Check_All() override;
};

class DAta_norin_sekkei_kangai2 : public Norin_Row_Form {
    Q_OBJECT
  public:
    explicit DAta_norin_sekkei_kangai2(Global_Block& g, QWidget* parent = nullptr);
    // The steps, then the boxes the edition enables: the condition boxes or the later steps.
    void Check_All() override;

  private:
    bool later_steps_;
};

}  // namespace valkaro::norin_sekkei
