// The row class of the farmland consolidation and upland irrigation forms: each work step is a row of a tick,
// a quantity, its unit and a correction factor, framed in numbered groups standing in three columns. A form
// is a table of its rows in screen order, written once, with the condition and option boxes among them and
// an optional slope box; this class builds the window from it, moves the values between the rows and the
// record, and chains the boxes on Enter.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valkaro::norin_sekkei {

enum class Row_Kind : std::uint8_t {
    Step,       // step k: Check/Text arrays by the form's naming, elements Sel(k), Val(k), Val2(k)
    Further,    // a further or later step n: Check2, Text3, Label3, Text4 (n − 1) and elements of its own
    Condition,  // condition box n of the form's condition array, stored in Sel
    Option,     // option box of the form's condition array, stored in Val
};

struct Step_Row {
    Row_Kind kind = Row_Kind::Step;
    int number = 0;  // k, n, or the box index of an option
    std::string_view caption;
    std::string_view unit;
    int sel = 0, val = 0, val2 = 0;  // record elements; 0: none
    std::string_view heading;        // the row opens a frame with this heading...
    int column = 0;                  // ...in this column (0 left, 1 middle, 2 right)

    constexpr Step_Row In(std::string_view frame_heading, int frame_column) const {
        Step_Row r = *this;
        r.heading = frame_heading;
        r.column = frame_column;
        return r;
    }
};

constexpr Step_Row Make_Row(Row_Kind kind, int number, std::string_view caption, std::string_view unit,
                            int sel, int val, int val2) {
    Step_Row r;
    r.kind = kind;
    r.number = number;
    r.caption = caption;
    r.unit = unit;
    r.sel = sel;
    r.val = val;
    r.val2 = val2;
    return r;
}
constexpr Step_Row S(int k, std::string_view caption, std::string_view unit) {
    return Make_Row(Row_Kind::Step, k, caption, unit, k, k, k);
}
constexpr Step_Row F(int n, int sel, int val, int val2, std::string_view caption, std::string_view unit) {
    return Make_Row(Row_Kind::Further, n, caption, unit, sel, val, val2);
}
constexpr Step_Row C(int n, int sel, std::string_view caption) {
    return Make_Row(Row_Kind::Condition, n, caption, {}, sel, 0, 0);
}
constexpr Step_Row O(int index, int val, std::string_view caption) {
    return Make_Row(Row_Kind::Option, index, caption, {}, 0, val, 0);
}

// The tick and quantity arrays of the steps from step `first` on (index k − first).
struct Name_Range {
    int first;
    std::string_view tick;
    std::string_view quantity;
};

// The record's three runs, indexed from 1 as the forms count them (element 0 unused).
struct Row_Record {
    std::span<std::int16_t> sel;
    std::span<double> val;
    std::span<double> val2;
};

enum class Chain : std::uint8_t { None, Open, Ring };

// The slope box x of the slope 1/x: its own frame, last in the right column.
struct Slope_Box {
    std::string_view array;  // empty: the form has none
    int index = 0;
    int val = 0;
    std::string_view label;
};

struct Row_Form_Def {
    app::Data_Form_Spec spec;
    std::string_view title;
    std::span<const Step_Row> rows;  // in screen order
    std::span<const Name_Range> step_names;
    std::string_view step_correction;  // the correction array of the steps, index k − 1
    std::string_view condition_array;  // the array of the condition and option boxes
    Row_Record (*record)(Global_Block&) = nullptr;
    Slope_Box slope{};
    Chain quantity_chain = Chain::Open;  // the quantity boxes in screen order, then the slope box
    Chain correction_chain = Chain::Open;
};

class Norin_Row_Form : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    Norin_Row_Form(Global_Block& g, const Row_Form_Def& def, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    struct Row_Controls {
        const Step_Row* row = nullptr;
        QCheckBox* tick = nullptr;
        QLineEdit* quantity = nullptr;
        QLabel* unit = nullptr;
        QLineEdit* correction = nullptr;
    };
    // The controls of a row of the table by kind and number, or nullptr.
    const Row_Controls* Row(Row_Kind kind, int number) const;
    QPushButton* Command2() const { return command2_; }
    // "全チェック": ticks boxes and nothing else.
    virtual void Check_All();

  protected:
    // Ticks the boxes of every row of `kind`.
    void Tick_All(Row_Kind kind, int up_to = 0);
    // Enables or disables every control of the rows of `kind` (tick, quantity, unit and correction).
    void Enable_Rows(Row_Kind kind, bool enabled);
    QLineEdit* Slope() const { return slope_; }
    QGroupBox* Slope_Frame() const { return slope_frame_; }
    QLabel* Option_Label() const { return option_label_; }

  private:
    const Row_Form_Def& def_;
    std::vector<Row_Controls> rows_;
    QPushButton* command2_ = nullptr;
    QLineEdit* slope_ = nullptr;
    QGroupBox* slope_frame_ = nullptr;
    QLabel* option_label_ = nullptr;
};

}  // namespace valkaro::norin_sekkei
