#include "editor/model/estimate_recalc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "common/consumption_tax.h"
#include "common/numbers.h"
#include "editor/model/closing_lines.h"
#include "editor/model/editor_utils.h"
#include "editor/model/item_amount.h"
#include "editor/model/overhead_rate.h"

namespace editor {

namespace {

constexpr const char* Stack_Empty = "スタックの中身がありません";
constexpr int Max_Table = 10;
constexpr int Lines_Per_Page = 25;
constexpr int Statement_Lines = Lines_Per_Page - 4;

double Floor(double value) {
    return Round_Digits(value, 0, 0);
}

struct Recalc_Failure {
    std::string reason;
};

// A whole number with halves to the even neighbour, as the totals are kept. Totals are kept in 64 bits;
// only what the result file's number text cannot carry is refused.
std::int64_t To_Whole(double value, const char* what) {
    const double rounded = common::Round_Half_Even(value);
    if (!(std::fabs(rounded) <= static_cast<double>(Max_Amount)))
        throw Recalc_Failure{std::string(what) + "が" +
                             common::Format_Comma_0(static_cast<double>(Max_Amount)) + "円を超えました"};
    return static_cast<std::int64_t>(rounded);
}

// The statement numbering that the printed statement's pages follow.
struct Numbering {
    std::int32_t page = 1;
    std::int32_t counter = 0;
    std::int32_t base = 30;
    std::int32_t Current() const { return counter + base; }
    void Advance() {
        if (++counter == Statement_Lines) {
            base += Lines_Per_Page;
            counter = 0;
            ++page;
        }
    }
};

class Recalculation {
  public:
    Recalculation(Estimate_Model& model, nimboCalc& calc) : model_(model), calc_(calc) {}

    void Run() {
        const std::size_t last = model_.Estimate_Tables.size() - 1;
        if (last > static_cast<std::size_t>(Max_Table))
            throw Recalc_Failure{"表番号が" + std::to_string(Max_Table) + "を超えています"};
        for (std::size_t t = 1; t <= last; ++t) Table_Pass(t, t == last);
        for (std::size_t t = 1; t <= last; ++t) Breakdown_Pass(model_.Estimate_Tables[t]);
        for (std::size_t t = 1; t <= last; ++t) Totals_Pass(t);
        // Sums past the last one of this statement belong to none.
        model_.Recalc_Sums.resize(std::min(model_.Recalc_Sums.size(), sum_turn_));
    }

    std::int32_t Page() const { return numbering_.page; }

  private:
    // The value of a sum text: "+" or "-" and an amount for each term. The text is a function of its terms
    // and its value a function of the text, so a sum whose terms are those of the sum evaluated in the same
    // turn of the statement's last recalculation has that sum's value: after an edit most sums are so, and
    // only the others are written out and evaluated.
    double Value(const std::vector<Sum_Term>& terms) {
        std::vector<Recalc_Sum>& sums = model_.Recalc_Sums;
        const std::size_t turn = sum_turn_++;
        if (turn < sums.size() && Same_Terms(sums[turn].terms, terms)) return sums[turn].value;
        std::string text;
        for (const Sum_Term& term : terms) Append(text, term.sign, term.value);
        Sum_Value sum = Evaluate_Sum(calc_, text);
        if (!sum.ok) throw Recalc_Failure{"計算式「" + text + "」を評価できません：" + calc_.ErrorMessage()};
        if (turn >= sums.size()) sums.resize(turn + 1);
        sums[turn].terms = terms;
        sums[turn].value = sum.value;
        return sum.value;
    }
    // Terms that write the same text: the same signs and the same amounts, bit for bit.
    static bool Same_Terms(const std::vector<Sum_Term>& a, const std::vector<Sum_Term>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k].sign != b[k].sign ||
                std::bit_cast<std::uint64_t>(a[k].value) != std::bit_cast<std::uint64_t>(b[k].value))
                return false;
        return true;
    }

    // The index lists as the row pass leaves them. A row with items writes every place 1..Item_Count:
    // (row, item) for an item that is breakdown or priced, (0, 0) for every other place, so a later row
    // clears what an earlier one set below its own count; a row with a "$TT999" item writes that place
    // alone. The writes are noted as the rows come and settled once at the end of the table, latest first,
    // so each place is written once and the cost does not grow with rows times items.
    struct Index_Write {
        std::int32_t upto;  // a row's places 1..upto, or 0 for a single place
        std::int32_t place;
        std::int32_t row;
    };
    void Note_Row_Places(std::int32_t upto) { index_writes_.push_back({upto, 0, 0}); }
    void Note_Index(std::int32_t place, std::int32_t row) { index_writes_.push_back({0, place, row}); }

    void Settle_Index(Estimate_Table& table) {
        std::int32_t highest = 0;
        for (const Index_Write& w : index_writes_) highest = std::max({highest, w.upto, w.place});
        if (static_cast<std::size_t>(highest) >= table.Breakdown_Row_Index.size()) {
            table.Breakdown_Row_Index.resize(static_cast<std::size_t>(highest) + 1, 0);
            table.Breakdown_Item_Index.resize(static_cast<std::size_t>(highest) + 1, 0);
        }
        settled_.assign(static_cast<std::size_t>(highest) + 1, 0);
        std::int32_t covered = 0;  // places 1..covered are settled by a later row's writes
        for (std::size_t k = index_writes_.size(); k-- > 0;) {
            const Index_Write& w = index_writes_[k];
            if (w.upto == 0) {
                // A single place, or one of the places of the row noted after it (its Note_Row_Places).
                const auto place = static_cast<std::size_t>(w.place);
                if (w.place < 0 || w.place <= covered || settled_[place]) continue;
                settled_[place] = 1;
                table.Breakdown_Row_Index[place] = w.row;
                table.Breakdown_Item_Index[place] = w.row == 0 ? 0 : w.place;
                continue;
            }
            for (std::int32_t place = covered + 1; place <= w.upto; ++place) {
                const auto p = static_cast<std::size_t>(place);
                if (settled_[p]) continue;
                settled_[p] = 1;
                table.Breakdown_Row_Index[p] = 0;
                table.Breakdown_Item_Index[p] = 0;
            }
            covered = std::max(covered, w.upto);
        }
        index_writes_.clear();
    }

    // A term in decimals without an exponent: the calculator would read the "E" of "1E-05" as a name.
    void Append(std::string& text, char sign, double value) {
        text += sign;
        const std::size_t at = text.size();
        text += common::Plain_Number_Text(value);
        if (text.find('E', at) == std::string::npos) return;
        text.resize(at);
        char buffer[400];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        text.append(buffer, written.ptr);
    }

    // Pass 1 on one table: row amounts, closing blocks, index lists, statement lines.
    void Table_Pass(std::size_t t, bool last_table) {
        Estimate_Table& table = model_.Estimate_Tables[t];
        table.Total_1 = table.Total_3 = table.Total_4 = table.Total_5 = 0;
        table.Total_Flag = 0;
        if (table.Row_Count == 0) return;
        if (numbering_.counter >= Statement_Lines || numbering_.page == 1) {
            if (numbering_.page != 1) numbering_.base += Lines_Per_Page;
            numbering_.counter = 0;
            ++numbering_.page;
        }
        const bool design = table.Domain_Name == Design_Work;
        if (design)
            Ranks_Start(table);
        else
            ranks_.blocks.clear();
        bool heading_done = false;
        const std::int32_t rows =
            std::min<std::int32_t>(table.Row_Count, static_cast<std::int32_t>(table.Rows.size()) - 1);
        for (std::int32_t r = 1; r <= rows; ++r) {
            Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            if (r + 1 < rows) table.Rows[static_cast<std::size_t>(r) + 2].Items.Prefetch_Places();
            if (r < rows) Prefetch_Items(table.Rows[static_cast<std::size_t>(r) + 1]);
            if (row.Item_Count != 0 || row.Base_Item_Count != 0)
                Row_Pass(table, row, r, design, heading_done);
            table.Total_1 += row.Row_Amount;
        }
        Settle_Index(table);
        if (t == 1)
            for (int k = 0; k < 3; ++k) numbering_.Advance();
        table_line_[t] = numbering_.Current();
        if (!last_table) {
            numbering_.Advance();
            numbering_.Advance();
        }
    }

    // A large statement does not stay in the processor's caches from one recalculation to the next, and
    // the items of a row lie wherever the reading put them: the next row's first items are asked for while
    // this one is worked out, and each item a few places ahead as the row's items go by, so that the
    // passes seldom wait for memory.
    static constexpr int Items_Ahead = 4;
    static void Prefetch_Item(const Index_List<Estimate_Item>::value_type& entry) {
        const char* at = reinterpret_cast<const char*>(&entry);
        const char* hot = reinterpret_cast<const char*>(&entry.second.Type_Code);
        const char* hot_end = reinterpret_cast<const char*>(&entry.second.Block_Mode);
        __builtin_prefetch(at);
        for (const char* line = hot; line < hot_end; line += 64) __builtin_prefetch(line);
        __builtin_prefetch(hot_end);
    }
    static void Prefetch_Items(const Estimate_Row& row) {
        int ahead = 0;
        for (auto it = row.Items.begin(); it != row.Items.end() && ahead < Items_Ahead; ++it, ++ahead)
            Prefetch_Item(*it);
    }

    void Row_Pass(Estimate_Table& table, Estimate_Row& row, std::int32_t r, bool design, bool& heading_done) {
        if (!heading_done) {
            heading_done = true;
            if (design) table_terms_.clear();
            ++numbering_.counter;
        }
        auto ahead = row.Items.begin();
        for (int k = 0; k < Items_Ahead && ahead != row.Items.end(); ++k) ++ahead;
        for (auto& [o, item] : row.Items) {
            if (ahead != row.Items.end()) Prefetch_Item(*ahead++);
            if (o < 1 || o > row.Item_Count) continue;
            if (item.Type_Code == "$TT999" || item.Type_Code == "$T999") {
                Note_Index(o, r);
                return;
            }
        }
        if (row.Item_Count > 0) {
            row.Out_Line = numbering_.Current();
            numbering_.Advance();
        }
        row.Row_Amount = 0;
        if (row.Item_Count > 0) {
            // The row's places first: its own items, noted after, are settled before them.
            Note_Row_Places(row.Item_Count);
            for (auto& [o, item] : row.Items) {
                if (o < 1 || o > row.Item_Count) continue;
                if (item.Has_Breakdown == 1) {
                    Note_Index(o, r);
                } else if (item.Line_Count > 0) {
                    Note_Index(o, r);
                    Price(item);
                    row_terms_.push_back({item.Item_Amount, '+'});
                    if (design && ranks_.Ranked()) row_items_.push_back(&item);
                    row.Row_Amount += item.Item_Amount;
                    Store(item.Out_Page, numbering_.page);
                    Store(item.Out_Line, numbering_.Current());
                    numbering_.Advance();
                }
            }
        } else {
            Closing_Block(row, design, table.Total_1);
        }
        if (!row_terms_.empty()) {
            const double value = Value(row_terms_);
            if (row.Item_Count > 0 && !design) {
                table_terms_.push_back({value, '+'});
            } else if (row.Item_Count > 0) {
                const Design_Post post = Row_Post(row);
                if (post.counted) {
                    table_terms_.push_back({value, post.sign});
                    table.Total_4 += row.Row_Amount;
                    if (ranks_.Ranked()) Items_To_Ranks(row, post.sign);
                }
            } else if (design) {
                const Design_Post post = Lump_Post(ranks_, row);
                if (post.counted) {
                    table_terms_.push_back({value, post.sign});
                    if (post.ranked) Lump_To_Rank(post);
                }
            }
            numbering_.Advance();
            Calc_State_Reset(scratch_, 0);
            row_terms_.clear();
        }
        row_items_.clear();
    }

    // The design table's overhead blocks, and the terms of the rows each rates when they are ranked.
    void Ranks_Start(const Estimate_Table& table) {
        ranks_ = Design_Overhead_Ranks(table);
        if (rank_terms_.size() < ranks_.blocks.size()) rank_terms_.resize(ranks_.blocks.size());
        for (std::vector<Sum_Term>& terms : rank_terms_) terms.clear();
    }
    static char Signed(char sign, char term) { return (sign == '-') != (term == '-') ? '-' : '+'; }
    // The row's items, each to the block of its rate; an item of a rate no block has bears no overhead.
    void Items_To_Ranks(const Estimate_Row& row, char sign) {
        for (std::size_t k = 0; k < row_items_.size(); ++k) {
            const Design_Post post = Item_Post(ranks_, row, *row_items_[k]);
            if (post.block)
                rank_terms_[*post.block].push_back({row_terms_[k].value, Signed(sign, row_terms_[k].sign)});
        }
    }
    // A closing row (an extra item of direct personnel cost, the direct expenses), whole to its lump's block.
    void Lump_To_Rank(const Design_Post& post) {
        if (!post.block) return;
        std::vector<Sum_Term>& terms = rank_terms_[*post.block];
        for (const Sum_Term& term : row_terms_) terms.push_back({term.value, Signed(post.sign, term.sign)});
    }
    // The base of the overhead block `block`: the rows it rates less the direct expenses, which go with the
    // first block when the blocks are ranked.
    double Overhead_Base(const Estimate_Item& block) {
        if (!ranks_.Ranked()) return Value(table_terms_) - static_cast<double>(direct_expense_);
        const std::size_t place = ranks_.Of_Rank(Block_Rank(block)).value_or(0);
        return Value(rank_terms_[place]) - (place == 0 ? static_cast<double>(direct_expense_) : 0);
    }

    // A value stored only where it changes: after an edit most items come out as they were, and an item left
    // unwritten is not written back to memory, which a large statement waits for.
    template <class T>
    static void Store(T& field, T value) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::bit_cast<std::uint64_t>(field) != std::bit_cast<std::uint64_t>(value)) field = value;
        } else {
            if (field != value) field = value;
        }
    }

    // The item's amount as the statement prints it: a breakdown item's is the reader's (its field 51
    // worked out again), an ordinary item's is its quantity times its block's per-unit amount.
    static void Price(Estimate_Item& item) {
        if (Is_Breakdown_Code(item.Type_Code)) {
            Store(item.Item_Amount, item.Value_51);
        } else {
            const Item_Price price = Ordinary_Item_Price(item);
            Store(item.Unit_Amount, price.Unit);
            Store(item.Item_Amount, price.Amount);
        }
        if (!std::isfinite(item.Item_Amount) || std::fabs(item.Item_Amount) > static_cast<double>(Max_Amount))
            throw Recalc_Failure{"「" + std::string(item.Sheet_Title) + "」の金額が大きすぎます"};
    }

    // A row with closing items only: rate lines, and in design work the overhead and technical-expense
    // lines priced from the table's sum. `rows_above` is the amount of the table's rows before this one.
    void Closing_Block(Estimate_Row& row, bool design, double rows_above) {
        for (auto& [o, base] : row.Base_Items) {
            if (o < 1 || o > row.Base_Item_Count || base.Line_Count <= 0) continue;
            base.Out_Page = numbering_.page;
            base.Out_Line = numbering_.Current();
            numbering_.Advance();
            scratch_.Previous_Name = No_Previous_Name;
            scratch_.First_Line = 1;
            const std::int32_t lines =
                std::min<std::int32_t>(base.Line_Count, static_cast<std::int32_t>(base.Lines.size()) - 1);
            bool rating_subtotal = false;  // the "％" lines right after a subtotal rate it
            for (std::int32_t j = 1; j <= lines; ++j) {
                Estimate_Line& line = base.Lines[static_cast<std::size_t>(j)];
                if (Subtotal_Line(line)) {
                    // It follows an edit of the rows above at once, and the overheads rated on it with it.
                    Store(line.Unit_Price, rows_above);
                    Store(line.Amount, rows_above);
                    rating_subtotal = true;
                } else if (rating_subtotal && line.Unit == "％") {
                    Store(line.Unit_Price, rows_above);
                    Store(line.Amount, common::Closing_Line_Amount(line.Unit, line.Qty, line.Unit_Price));
                } else {
                    rating_subtotal = false;
                }
                if (line.Name != scratch_.Previous_Name && scratch_.First_Line == 0) {
                    if (design && (line.Name == Overheads_Line || line.Name == Technical_Expenses_Line)) {
                        // The direct expenses are out of the base whatever the items' correction labels:
                        // the design items carry their own computer-use line, so leaving them in would
                        // count it twice (the workbooks take them out the same way).
                        line.Unit_Price = Overhead_Base(base);
                        if (line.Name == Overheads_Line) {
                            line.Amount = Floor(line.Unit_Price * line.Qty / 100);
                            overhead_base_ = Floor(line.Unit_Price * line.Qty / 100) + Floor(line.Unit_Price);
                        } else {
                            line.Amount = Floor(overhead_base_ * line.Qty / 100);
                            overhead_base_ = 0;
                        }
                        row_terms_.push_back({line.Amount, '+'});
                    }
                    if (common::Closing_Line_Counts(line.Unit, line.Qty)) row.Row_Amount += line.Amount;
                } else {
                    if (line.Unit == "％")
                        line.Amount = common::Closing_Line_Amount(line.Unit, line.Qty, line.Unit_Price);
                    if (common::Closing_Line_Counts(line.Unit, line.Qty)) {
                        row_terms_.push_back({line.Amount, '+'});
                        row.Row_Amount += line.Amount;
                    }
                }
                if (!std::isfinite(line.Amount) || !std::isfinite(row.Row_Amount))
                    throw Recalc_Failure{"金額が大きすぎます"};
                scratch_.Previous_Name = line.Name;
                scratch_.First_Line = 0;
                if (design && line.Name == Direct_Expenses_Line)
                    direct_expense_ = To_Whole(line.Unit_Price, Direct_Expenses_Line);
                numbering_.Advance();
            }
        }
    }

    // The item the index lists name at place k, or null.
    static Estimate_Item* Indexed_Item(Estimate_Table& table, std::size_t k) {
        const std::int32_t r = table.Breakdown_Row_Index[k];
        const std::int32_t i = table.Breakdown_Item_Index[k];
        if (r < 0 || static_cast<std::size_t>(r) >= table.Rows.size()) return nullptr;
        Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        if (row.Item_Count == 0) return nullptr;
        return row.Items.Find(i);
    }

    // The breakdown rows and lines of an item are short arrays, each where the reading put it: too short for
    // the processor to see a stream in them. They are asked for an item ahead, so that the pass reads them
    // from the cache instead of waiting for memory row by row.
    static void Prefetch_Breakdown(const Estimate_Item* item) {
        if (!item) return;
        auto ahead = [](const void* data, std::size_t bytes) {
            const char* at = static_cast<const char*>(data);
            for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
        };
        ahead(item->Breakdown_Rows.data(), item->Breakdown_Rows.size() * sizeof(Breakdown_Row));
        ahead(item->Lines.data(), item->Lines.size() * sizeof(Estimate_Line));
    }

    // Pass 2: the labour amounts of the breakdown rows of every item in the index lists.
    void Breakdown_Pass(Estimate_Table& table) {
        if (table.Row_Count == 0) return;
        const std::size_t places = table.Breakdown_Row_Index.size();
        Estimate_Item* next = places > 1 ? Indexed_Item(table, 1) : nullptr;
        for (std::size_t k = 1; k < places; ++k) {
            Estimate_Item* const item = next;
            next = k + 1 < places ? Indexed_Item(table, k + 1) : nullptr;
            Prefetch_Breakdown(next);
            if (!item || item->Line_Count == 0) continue;
            const Estimate_Row& row = table.Rows[static_cast<std::size_t>(table.Breakdown_Row_Index[k])];
            ++numbering_.page;
            breakdown_counter_ = 0;
            // The heads are the item's: read once for all of its breakdown rows.
            bool heads_read = false;
            std::array<double, 11> head_values{};
            const std::int32_t rows = std::min<std::int32_t>(
                item->Breakdown_Count, static_cast<std::int32_t>(item->Breakdown_Rows.size()) - 1);
            // The amounts are stored only where they change: after an edit most rows come out as they were,
            // and a row left unwritten is not written back to memory, which a large statement waits for.
            auto store = [](double& field, double value) {
                if (field != value || std::signbit(field) != std::signbit(value)) field = value;
            };
            for (std::int32_t b = 1; b <= rows; ++b) {
                if (static_cast<std::size_t>(b) < item->Lines.size())
                    store(item->Lines[static_cast<std::size_t>(b)].Amount, 0);
                Breakdown_Row& breakdown = item->Breakdown_Rows[static_cast<std::size_t>(b)];
                double labour = 0, drawing = 0;
                if (row.Row_No != 0 && item->Type_Code.compare(0, 3, "$TT") == 0) {
                    if (!heads_read) {
                        heads_read = true;
                        for (std::size_t c = 1; c <= 10; ++c) head_values[c] = item->Heads.Values(c);
                    }
                    const common::Row_Costs costs = common::Breakdown_Row_Costs(
                        [&](int c) { return breakdown.Values[static_cast<std::size_t>(c)]; },
                        [&](int c) { return head_values[static_cast<std::size_t>(c)]; });
                    labour = Floor(costs.Labour);
                    drawing = costs.Drawing;
                }
                store(breakdown.Labour_Amount, labour);
                store(breakdown.Drawing_Amount, drawing);
                if (row.Row_No == 0) continue;
                if (++breakdown_counter_ == 20) {
                    breakdown_counter_ = 25;
                    ++numbering_.page;
                }
            }
        }
    }

    // Pass 3: each table's whole amount, with the overhead of the surveying table.
    void Totals_Pass(std::size_t t) {
        Estimate_Table& table = model_.Estimate_Tables[t];
        if (table_line_[t] != 0) {
            if (t > 1) {
                table.Total_Flag = To_Whole(table.Total_1, "表の金額");
            } else {
                const double header_amount = common::Val(model_.Head_Blocks[1].Amount_Text);
                const Overhead_Result overhead = Survey_Overhead(header_amount, table.Total_1);
                if (!overhead.ok) throw Recalc_Failure{"０で除算しました（直接費が0円です）"};
                model_.Head_Blocks[1].Overhead_Rate = overhead.rate;
                if (overhead.from_formula) table.Total_2 = overhead.rate;
                table.Total_3 =
                    overhead.from_formula ? Floor(table.Total_2 * table.Total_1 / 100) : overhead.amount;
                table.Total_Flag = To_Whole(table.Total_3 + table.Total_1, "表の金額");
            }
        }
        model_.Grand_Total = To_Whole(
            static_cast<double>(model_.Grand_Total) + static_cast<double>(table.Total_Flag), "合計金額");
    }

    Estimate_Model& model_;
    nimboCalc& calc_;
    Calc_Scratch scratch_;
    // The terms of the row's sum and of the table's (the design table's base of its overheads).
    std::vector<Sum_Term> row_terms_, table_terms_;
    // The design table's overhead blocks; when they are ranked, the terms of the rows each rates, and the
    // item that priced each of the row's terms.
    Design_Ranks ranks_;
    std::vector<std::vector<Sum_Term>> rank_terms_;
    std::vector<const Estimate_Item*> row_items_;
    std::size_t sum_turn_ = 0;  // sums evaluated so far in this recalculation
    Numbering numbering_;
    std::array<std::int32_t, Max_Table + 1> table_line_{};
    std::int64_t direct_expense_ = 0;
    double overhead_base_ = 0;
    std::int32_t breakdown_counter_ = 0;
    std::vector<Index_Write> index_writes_;
    std::vector<char> settled_;
};

std::string Amount_Text(double amount) {
    return std::string(Yen_Sign) + common::Format_Comma_0(amount);
}

}  // namespace

Sum_Value Evaluate_Sum(nimboCalc& calc, const std::string& text) {
    if (text.empty()) return {true, 0};
    const double value = calc.Calculation(text);
    // A sum text begins with a sign, which the calculator takes as an operator without a left
    // operand: that message is expected and the value is right. Any other message means the text
    // could not be evaluated.
    const std::string& message = calc.ErrorMessage();
    return {message.empty() || message == Stack_Empty, value};
}

Recalc_Report Estimate_Recalc(Estimate_Model& model, nimboCalc& calc, std::int16_t round_mode,
                              const std::string& work_path) {
    model.Work_Path = work_path;
    model.Grand_Total = 0;
    model.Totals_Valid = false;
    Recalc_Report report;
    if (model.Estimate_Tables.empty()) model.Estimate_Tables.resize(1);
    try {
        Recalculation recalculation(model, calc);
        recalculation.Run();
        report.Statement_Page = recalculation.Page();
        report.Grid_Line = static_cast<std::int32_t>(model.Estimate_Tables.size()) - 1;
        report.txtGKin = Amount_Text(model.Grand_Total);
        if (round_mode != 0) {
            const std::string digits = std::to_string(model.Grand_Total);
            const int keep = round_mode + 1;
            const std::string tail =
                keep <= 0 ? std::string()
                          : digits.substr(digits.size() - std::min<std::size_t>(
                                                              digits.size(), static_cast<std::size_t>(keep)));
            model.Statement_Head.Adjust_Amount = To_Whole(common::Val(tail), "調整額");
        }
        model.Adjustment = model.Statement_Head.Adjust_Amount;
        report.txtMkin = Amount_Text(model.Adjustment);
        model.Net_Total =
            To_Whole(static_cast<double>(model.Grand_Total) - static_cast<double>(model.Adjustment), "改計");
        report.txtAKin = Amount_Text(model.Net_Total);
        const double tax = common::Consumption_Tax(static_cast<double>(model.Net_Total));
        report.txtGZei = Amount_Text(tax);
        report.txtGKei = Amount_Text(tax + static_cast<double>(model.Net_Total));
        model.Totals_Valid = true;
    } catch (const Recalc_Failure& failure) {
        report = Recalc_Report{};
        report.ok = false;
        report.message = "再計算できませんでした：" + failure.reason;
    }
    return report;
}

}  // namespace editor
