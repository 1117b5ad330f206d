// Evaluation of a parsed formula against the cells of a workbook, reached through a small interface.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/workbook/formula.h"
#include "platform/workbook/value.h"

namespace workbook {

// What the evaluator needs of the workbook. `sheet` is null for the sheet that holds the formula.
class Cell_Source {
  public:
    virtual ~Cell_Source() = default;
    // False when a named sheet does not exist.
    virtual bool Has_Sheet(const std::string* sheet) const = 0;
    // The value of one cell (its computed value when it holds a formula); Empty for an empty cell.
    virtual Value Cell_Value(const std::string* sheet, int row, int col) const = 0;
    // Calls `visit` for every non-empty cell of the range, row by row.
    virtual void For_Each_Value(const std::string* sheet, const Range& range,
                                const std::function<void(const Value&)>& visit) const = 0;
    // The sum of the numbers of a range and the first error in it, as SUM takes a range; by default
    // through For_Each_Value. A source may keep it for ranges met again.
    struct Range_Total {
        double total = 0;
        std::optional<Error_Code> error;
    };
    virtual Range_Total Sum_Range(const std::string* sheet, const Range& range) const;
};

// Evaluates a formula. Errors of the spreadsheet come back as error values, never as exceptions:
// #DIV/0! for a division by zero, #VALUE! for a text that is no number, #REF! for a lost reference or a
// missing sheet, #NUM! for an overflow.
Value Evaluate(const Formula& formula, const Cell_Source& cells);

// Text to number as arithmetic converts it ("12", " 1.5e3 ", "-3"); nothing for other texts.
std::optional<double> Text_To_Number(std::string_view text);

// The spreadsheet's rounding functions. `digits` may be negative (ROUND(1234,-2) is 1200). The value is
// first cut to 15 significant digits, so ROUNDDOWN(0.29*100,0) is 29.
double Round_Half_Away_Digits(double value, int digits);
double Round_Down_Digits(double value, int digits);
double Round_Up_Digits(double value, int digits);

}  // namespace workbook
