/*
 * Matches the rows of a design table with the overhead blocks that rate them, and names the
 * closing-line figures an edit leaves as calculated. Design_Overhead_Ranks first gathers the ranks
 * of a table's blocks; Item_Post and Lump_Post then look a row's rate up in them through Rated.
 * Calculation_Figures goes over the rows twice, for the lines kept in closing rows and then for
 * rates no block takes. The table is only read and no result is kept between calls, so ranks
 * gathered before a change to the blocks must be gathered again.
 */
#include "editor/model/closing_lines.h"

#include <algorithm>
#include <functional>

#include "common/numbers.h"

namespace editor {

namespace {

constexpr const char* Subtotal_Name = "直接・間接調査費";
constexpr const char* Rate_Suffix = "の率";

// Calls `figure` with the name of each figure of the closing row that keeps the calculation's value.
void Row_Figures(const Estimate_Table& table, const Estimate_Row& row,
                 const std::function<void(std::string)>& figure) {
    if (row.Item_Count != 0) return;
    const bool design = table.Domain_Name == Design_Work;
    for (const auto& [o, block] : row.Base_Items) {
        if (o < 1 || o > row.Base_Item_Count) continue;
        // Lines are numbered from 1, so the last usable index is size - 1; an empty list gives -1
        // and the loop does not run.
        const int lines = std::min<int>(block.Line_Count, static_cast<int>(block.Lines.size()) - 1);
        // Stays set over a run of "％" lines and is cleared by the next line of another unit. After
        // a subtotal, "％" A, "％" B, a "式" line and "％" C, the rates of A and B are named and that
        // of C is not.
        bool after_subtotal = false;
        for (int j = 1; j <= lines; ++j) {
            const Estimate_Line& line = block.Lines[static_cast<std::size_t>(j)];
            const std::string name(line.Name.View());
            if (Subtotal_Line(line)) {
                after_subtotal = true;
                continue;
            }
            if (line.Unit == "％") {
                // The rate of the overheads on a subtotal slides with it by a rule of the calculation's.
                if (after_subtotal) figure(name + Rate_Suffix);
                continue;
            }
            after_subtotal = false;
            // Must come before the unit tests below, which would otherwise name these lines by
            // their unit; Unrated_Figures reports the overheads that no block rates.
            if (design && (name == Labour_Line || name == Overheads_Line || name == Technical_Expenses_Line))
                continue;
            if (design && row.Row_Name == Direct_Expenses_Line) {
                // The items' computer use and draughtsman amounts, however the lines show them.
                if (line.Qty != 0) figure(name);
            } else if (line.Unit == "単") {
                figure(name);
            } else if (line.Unit == "式" && !line.Remark.empty()) {
                // A lump worked out from a base, which its remark shows.
                figure(name);
            }
        }
    }
}

// Calls `figure` with the overheads of a ranked design table that keep the calculation's figure of nothing:
// those of each rate its rows carry that no block rates.
void Unrated_Figures(const Estimate_Table& table, const std::function<void(std::string)>& figure) {
    if (table.Domain_Name != Design_Work) return;
    const Design_Ranks ranks = Design_Overhead_Ranks(table);
    if (!ranks.Ranked()) return;
    auto unrated = [&](const Design_Post& post) {
        if (post.ranked && !post.block)
            figure(std::string(Technical_Expenses_Line) + "率 " + common::Plain_Number_Text(post.rate) +
                   "％の" + Overheads_Line);
    };
    const std::int32_t rows =
        std::min<std::int32_t>(table.Row_Count, static_cast<std::int32_t>(table.Rows.size()) - 1);
    for (std::int32_t r = 1; r <= rows; ++r) {
        const Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        if (row.Item_Count == 0) {
            if (row.Base_Item_Count != 0) unrated(Lump_Post(ranks, row));
            continue;
        }
        // Items with a breakdown of 1 or without lines are passed over, so their rates are not
        // reported.
        for (const auto& [o, item] : row.Items)
            if (o >= 1 && o <= row.Item_Count && item.Has_Breakdown != 1 && item.Line_Count > 0)
                unrated(Item_Post(ranks, row, item));
    }
}

}  // namespace

// Where two blocks share a rank, the earlier one is found.
std::optional<std::size_t> Design_Ranks::Of_Rank(double rank) const {
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (blocks[b] == rank) return b;
    return std::nullopt;
}

// With blocks of ranks 2 and 3, a rate of 30 gives place 1, 40 gives nothing and 0 gives place 0.
// The rank is looked up first, so a block of rank 0 takes a rate of 0 even when it is not the
// first. The fallback tests the rate, not the rank: a rate of 4 has rank 0 but does not fall to
// the first block.
std::optional<std::size_t> Design_Ranks::Rating(double rate) const {
    if (blocks.empty()) return std::nullopt;
    if (const std::optional<std::size_t> own = Of_Rank(Rate_Rank(rate))) return own;
    if (rate == 0) return 0;
    return std::nullopt;
}

Design_Ranks Design_Overhead_Ranks(const Estimate_Table& table) {
    Design_Ranks ranks;
    const std::int32_t rows =
        std::min<std::int32_t>(table.Row_Count, static_cast<std::int32_t>(table.Rows.size()) - 1);
    for (std::int32_t r = 1; r <= rows; ++r) {
        const Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        if (row.Item_Count != 0) continue;
        for (const auto& [o, base] : row.Base_Items)
            if (o >= 1 && o <= row.Base_Item_Count && Overhead_Block(base))
                ranks.blocks.push_back(Block_Rank(base));
    }
    return ranks;
}

// The compared prefix ends in the blank, so the bare "直接経費" does not match it: that row is
// counted, with the sign '-'.
Design_Post Row_Post(const Estimate_Row& row) {
    static const std::string named = std::string(Direct_Expenses_Line) + " ";
    Design_Post post;
    post.counted = row.Row_Name.compare(0, named.size(), named) != 0;
    post.sign = row.Row_Name == Direct_Expenses_Line ? '-' : '+';
    return post;
}

namespace {

// `post` with the rate the row carries and, if it `goes` to a block of its rate, the block.
Design_Post Rated(Design_Post post, const Design_Ranks& ranks, double rate, bool goes) {
    // The block is sought only for a ranked post, so an empty `block` means "no block of this
    // rank" only where `ranked` is true.
    post.ranked = goes && post.counted && ranks.Ranked();
    post.rate = rate;
    post.rank = Rate_Rank(rate);
    if (post.ranked) post.block = ranks.Rating(rate);
    return post;
}

}  // namespace

Design_Post Item_Post(const Design_Ranks& ranks, const Estimate_Row& row, const Estimate_Item& item) {
    return Rated(Row_Post(row), ranks, item.Value_50, true);
}

Design_Post Lump_Post(const Design_Ranks& ranks, const Estimate_Row& row) {
    // A block rates no other block.
    return Rated(Row_Post(row), ranks, Lump_Rate(row), !Overhead_Row(row));
}

// The result is a whole number, which lets ranks be compared with ==. A rate of 25 gives 2 and 35
// gives 4.
double Rate_Rank(double rate) {
    return common::Round_Half_Even(rate / 10);
}

bool Overhead_Block(const Estimate_Item& base) {
    return base.Line_Count >= 1 && base.Lines.size() > 1 && base.Lines[1].Name == Labour_Line;
}

double Block_Rank(const Estimate_Item& block) {
    return block.Line_Count >= 3 && block.Lines.size() > 3 ? Rate_Rank(block.Lines[3].Qty) : 0;
}

bool Overhead_Row(const Estimate_Row& row) {
    if (row.Item_Count != 0) return false;
    for (const auto& [o, base] : row.Base_Items)
        if (o >= 1 && o <= row.Base_Item_Count && Overhead_Block(base)) return true;
    return false;
}

double Lump_Rate(const Estimate_Row& row) {
    // The reader keeps a lump's field 50 on the row's item of the lump's number.
    for (const auto& [o, base] : row.Base_Items) {
        // The first base item in range that has lines decides the rate; later ones are not looked
        // at, even when its entry is not found and the result is 0.
        if (o < 1 || o > row.Base_Item_Count || base.Line_Count <= 0) continue;
        const Estimate_Item* head = row.Items.Find(base.Block_Mode);
        return head ? head->Value_50 : 0;
    }
    return 0;
}

bool Subtotal_Line(const Estimate_Line& line) {
    return line.Name == Subtotal_Name && line.Unit == "単";
}

std::vector<std::string> Calculation_Figures(const Estimate_Table& table) {
    std::vector<std::string> names;
    const std::int32_t rows =
        std::min<std::int32_t>(table.Row_Count, static_cast<std::int32_t>(table.Rows.size()) - 1);
    auto named = [&](std::string name) {
        // A repeated name keeps its first place, so the list follows the order of the table.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    };
    for (std::int32_t r = 1; r <= rows; ++r)
        Row_Figures(table, table.Rows[static_cast<std::size_t>(r)], named);
    Unrated_Figures(table, named);
    return names;
}

// Shares Row_Figures with Calculation_Figures, so both judge a row's lines alike; the overheads
// found by Unrated_Figures do not count here.
bool Holds_Calculation_Figures(const Estimate_Table& table, const Estimate_Row& row) {
    bool held = false;
    Row_Figures(table, row, [&](std::string) { held = true; });
    return held;
}

}  // namespace editor
