// The work-item step that every design generator repeats: an entry's correction list, its switches for
// the labour engine, the filling of Calc_Item with its codes and rank label, the engine call and the rank
// sum; and the section-table form the generators walk. Shared by Sekkei_Generate, Sekkei_Generate2 and
// Sekkei_Generate1.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/entry_check.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"

namespace valkaro::sekkei {

struct Correction {
    std::string label;
    double rate = 0;
};

// Up to 15 numbered (label, rate) slots with the next free one. A slot's number is the number of the
// correction pair it goes to; a slot of rate 0 or without a label leaves its pair empty.
class Corrections {
  public:
    static constexpr int Max = 15;
    // Takes the next free slot; a sixteenth correction is not kept.
    void Add(std::string label, double rate);
    // Puts the correction in slot `at` (1 to 15); the slot after it becomes the next free one.
    void Put(int at, std::string label, double rate);
    int Next() const { return next_; }
    int Count() const { return next_ - 1; }
    Correction& operator[](int at) { return slots_[static_cast<std::size_t>(at)]; }
    const Correction& operator[](int at) const { return slots_[static_cast<std::size_t>(at)]; }

  private:
    std::array<Correction, Max + 1> slots_{};
    int next_ = 1;
};

// The formula terms of slots `from` to the last taken one, appended to `text`: each nonzero rate after "+"
// when positive and with its sign when negative, formatted "##0.0###"; a slot whose label holds "×" turns
// the text so far into "(" text ")×" rate, and its "×" becomes a blank.
void Append_Formula_Terms(std::string& text, Corrections& list, int from);

// "##0.0###": a rate as the formula texts show it.
std::string Rate_Text(double rate);

// One entry as a section sets it up for the engine.
struct Entry {
    std::string_view row_name;
    std::string title;
    std::string table;  // labour table file
    int mode = 0;       // the engine's mode code
    double qty = 0;
    std::string_view unit;
    int rank = 1;
    double factor = 1;
    Corrections corrections;
    std::vector<std::string> omitted;  // crew rows the engine leaves out
    int design_calc_cut = 0;
    bool own_formula = false;  // the entry carries its own formula: Calc_Item_Write adds none
    // The rates typed into the form that its corrections were made of.
    std::vector<calc::Typed_Rate> typed_rates{};
    // The lists of the item left unchosen that its corrections took a rate for, told once it is written.
    std::vector<calc::Unchosen_List> unchosen{};
};

// The state a design generator works on: the block, the engine and the rank rule.
class Design_Frame {
  public:
    Design_Frame(Global_Block& g, Sekkei_Engine& engine);

    Global_Block& g;
    Sekkei_Engine& engine;
    // The form of the section being priced, as the work-item tree names it: a quantity that cannot be priced
    // is named with it.
    std::string_view form;

    // A rank switch of the design conditions ("ランク別計上" or "自動計算") is exactly 1.
    bool Ranks_Apply() const;
    // The rank of an item of rank `when_on`: 1 unless a rank switch is on.
    int Rank(int when_on) const { return Ranks_Apply() ? when_on : 1; }
    // Filling and pricing one entry: codes, Calc_Item, correction pairs, the rank's technical-expense label,
    // the engine's switches, the item number, the engine call and the rank sum. An entry whose quantity or
    // typed rate cannot be priced (below 0, not a number, too large) is named instead and not priced. An entry the
    // engine could not write (its table missing or short) adds nothing to the rank sums and leaves nothing
    // of itself behind for the next entry. Returns whether the entry was written.
    bool Price(const Entry& e);
    // The row number advances once after a section with a ticked item.
    void Next_Row();
};

// The technical-expense rate (%) of a rank (1 to 3).
double Technical_Rate(int rank);

// One item of a section table.
struct Section_Item {
    int gate;  // the selection (or switch value) that ticks the item
    std::string_view title;
    std::string_view table;  // labour table file
    int qty;                 // the value that holds the quantity; 0: the quantity is 1
    std::string_view unit;
    int rank = 1;  // the rank when a rank switch is on
    int mode = 0;
};

// A section's row name (the 工種 of its entries) and its items in order.
struct Section_Table {
    std::string_view row_name;
    std::span<const Section_Item> items;
};

// An entry of the item `item` with quantity `qty`: its name, table, mode, unit and rank (by the rank rule),
// factor 1 and no corrections.
Entry Start_Entry(const Design_Frame& frame, std::string_view row_name, const Section_Item& item, double qty);

// The work-item step over a section table. For each item (index i from 1) whose gate is on, the entry is
// started with the quantity `value(qty)`; an item of quantity 0 gives no entry; otherwise `step(i, entry)`
// adds the item's corrections and prices it, with whatever extra entries the item has. Returns whether any
// item was ticked, after which the caller advances the row.
template <class Gate, class Value, class Step>
bool Walk_Section(Design_Frame& frame, const Section_Table& section, Gate gate, Value value, Step step) {
    bool ticked = false;
    int index = 0;
    for (const Section_Item& item : section.items) {
        ++index;
        if (!gate(item.gate)) continue;
        ticked = true;
        const double qty = item.qty == 0 ? 1.0 : static_cast<double>(value(item.qty));
        if (qty == 0) continue;
        Entry e = Start_Entry(frame, section.row_name, item, qty);
        step(index, e);
    }
    return ticked;
}

}  // namespace valkaro::sekkei
