// The older item-list forms of agricultural design, one class driven by a table per form: the estimate
// reference material (Data_norin_sekkei_sankou), farmland development concept design
// (Data_norin_sekkei_zousei) and the farm drinking-water facilities, detailed and basic
// (Data_norin_sekkei_einou, Data_norin_sekkei_einou1). No menu, tree node or sequence reaches them; they
// keep their design size, show their own buttons (farmland development excepted), mark no tree path and keep
// their entries in session records of their own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_row_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace valkaro::norin_sekkei {

struct Item_Record {
    std::span<std::int16_t> sel;
    std::span<double> val;
};

struct Item_List_Def {
    app::Data_Form_Spec spec;
    std::string_view title;
    double width = 0, height = 0;  // the design's client area, twips
    std::span<const Step_Row> steps;
    std::span<const Name_Range> names;
    Item_Record (*record)(Global_Block&) = nullptr;
    bool buttons_shown = true;
    bool check_all = false;     // "全チェック"
    bool numbers_only = false;  // the quantity boxes turn the input method off
    int enter_bound = 0;        // Enter in Text1(i) moves to Text1(i + 1) while i is below it
    bool select_all = false;    // every Text1 box selects its text on focus
    bool farmland = false;      // every quantity shown, 0 included; corrections and the method options
};

class Norin_Item_List_Form : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    Norin_Item_List_Form(Global_Block& g, const Item_List_Def& def, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    static const Item_List_Def& Sankou();
    static const Item_List_Def& Zousei();
    static const Item_List_Def& Einou();
    static const Item_List_Def& Einou1();

  private:
    struct Item {
        QCheckBox* tick = nullptr;
        QLineEdit* quantity = nullptr;
    };
    const Item_List_Def& def_;
    std::vector<Item> items_;
    std::array<QRadioButton*, 3> option1_{};
};

}  // namespace valkaro::norin_sekkei
