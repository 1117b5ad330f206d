// The closing lines of the statement (the lines of a row without items) after an edit: which of them
// nimboEdit works out again from the statement and which keep the figures of the calculation until Valkaro
// calculates again. Where the statement holds what a closing line is made of, it follows an edit at once: the
// design overheads (the printed design rows less the direct expenses), a subtotal of the rows above, and the
// "％" lines rated on the lines above them in their block. A figure whose rule is not in the statement (a
// direct personnel cost from the labour tables, a sliding rate, a lump worked out from a base) stays as the
// calculation left it, and the estimator is told so.
#pragma once

#include <string>
#include <vector>

#include "editor/model/estimate_model.h"

namespace editor {

// The names the closing lines and rows are told by.
inline constexpr const char* Design_Work = "設計業務";  // the design table's domain
inline constexpr const char* Labour_Line = "直接人件費";
inline constexpr const char* Overheads_Line = "諸経費";
inline constexpr const char* Technical_Expenses_Line = "技術経費";
inline constexpr const char* Direct_Expenses_Line = "直接経費";  // and the design table's row of them

// A line that shows the subtotal of the rows above it in its table, the base of the overheads under it (soil
// investigation's 直接・間接調査費): the recalculation sets it to their amounts, and the "％" lines right
// after it in its block rate it.
bool Subtotal_Line(const Estimate_Line& line);

// The figures of the table's closing lines that keep the calculation's values, each named once in the order
// of the table: a line's name, or the name and "の率" for a sliding rate kept.
std::vector<std::string> Calculation_Figures(const Estimate_Table& table);
// Whether the row is a closing row with such a figure.
bool Holds_Calculation_Figures(const Estimate_Table& table, const Estimate_Row& row);

}  // namespace editor
