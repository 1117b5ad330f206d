// The closing lines of the statement (the lines of a row without items) after an edit: which of them
// nimboEdit works out again from the statement and which keep the figures of the calculation until Valkaro
// calculates again. Where the statement holds what a closing line is made of, it follows an edit at once: the
// design overheads (the printed design rows less the direct expenses), a subtotal of the rows above, and the
// "％" lines rated on the lines above them in their block. A figure whose rule is not in the statement (a
// direct personnel cost from the labour tables, a sliding rate, a lump worked out from a base) stays as the
// calculation left it, and the estimator is told so.
#pragma once

#include <cstddef>
#include <optional>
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

// The overhead blocks that close a design table (rows of the lines 直接人件費, 諸経費 and 技術経費) and the
// rows each rates. The calculation closes the design statement with one block on every design row, or, with
// the technical expenses posted by rank (ランク別計上), with one block per rank, each on the rows of that
// rank at its rank's rate: an item carries its technical-expense rate (20, 30 or 40 %) in its field 50, and
// so does an extra item of direct personnel cost (20 %). So a table of more than one block is ranked: each
// block rates the rows of its own rate, never the blocks before it, and a row without a rate of its own (an
// item the estimator inserted, the direct expenses taken off) goes with the first block, the one on the
// conditions' rate. The calculation closes a rank only when its rows come to more than 0: a row of a rank the
// table has no block for bears no overhead (its rank came to nothing when the table was calculated), and
// after an edit that figure is the calculation's until Valkaro calculates again. The editor's recalculation
// and every workbook rate the blocks by this rule.
struct Design_Ranks {
    std::vector<double> blocks;  // the rank of each overhead block (Block_Rank), in the table's order
    bool Ranked() const { return blocks.size() > 1; }
    // The block (its place in `blocks`) that rates a row of technical-expense rate `rate`: the block of its
    // rank, the first block for a row without a rate; nothing (no block rates it) when the table has no block
    // of its rank.
    std::optional<std::size_t> Rating(double rate) const;
    // The block of rank `rank`, or nothing.
    std::optional<std::size_t> Of_Rank(double rank) const;
};
Design_Ranks Design_Overhead_Ranks(const Estimate_Table& table);

// How a design row's amount goes into the base of the overheads: every row adds to it but one named
// "直接経費 …" (half-width blank), the direct expenses ("直接経費") taken off; with the blocks ranked, an
// item goes to the block of its own rate and a closing row (not itself an overhead block) whole to that of
// its lump's rate. The recalculation and every workbook post the rows by this rule and word their refusals
// their own way.
struct Design_Post {
    bool counted = false;  // the row adds to the base
    char sign = '+';       // '-' for the direct expenses
    bool ranked = false;   // it goes to a block of its rate (counted, the blocks ranked, no overhead block)
    double rate = 0;       // the technical-expense rate it carries
    double rank = 0;       // Rate_Rank(rate)
    std::optional<std::size_t> block;  // the block that rates it; nothing when the table has none of its rank
};
// The row with items `row`, as a whole (counted and sign only).
Design_Post Row_Post(const Estimate_Row& row);
// The item `item` of the row with items `row`.
Design_Post Item_Post(const Design_Ranks& ranks, const Estimate_Row& row, const Estimate_Item& item);
// The closing row `row`, with its lump's rate.
Design_Post Lump_Post(const Design_Ranks& ranks, const Estimate_Row& row);

// The rank of a technical-expense rate, as the statement numbers its 直接人件費 lines: the rate / 10, halves
// to the even neighbour (20 % is rank 2).
double Rate_Rank(double rate);
// Whether a base item is an overhead block: its first line is 直接人件費.
bool Overhead_Block(const Estimate_Item& base);
// The rank of an overhead block: that of its third line's rate (技術経費), 0 without a third line.
double Block_Rank(const Estimate_Item& block);
// Whether the row is a closing row holding an overhead block.
bool Overhead_Row(const Estimate_Row& row);
// The technical-expense rate a closing row's lump carries (its entry's field 50), 0 when it carries none.
double Lump_Rate(const Estimate_Row& row);

// A line that shows the subtotal of the rows above it in its table, the base of the overheads under it (soil
// investigation's 直接・間接調査費): the recalculation sets it to their amounts, and the "％" lines right
// after it in its block rate it.
bool Subtotal_Line(const Estimate_Line& line);

// The figures of the table's closing lines that keep the calculation's values, each named once in the order
// of the table: a line's name, or the name and "の率" for a sliding rate kept; then, in a ranked design
// table, the overheads of each rate its rows carry that no block rates ("技術経費率 30％の諸経費").
std::vector<std::string> Calculation_Figures(const Estimate_Table& table);
// Whether the row is a closing row with such a figure.
bool Holds_Calculation_Figures(const Estimate_Table& table, const Estimate_Row& row);

}  // namespace editor
