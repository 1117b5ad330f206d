// "数量調整" without a window: the man-days of the breakdown rows scaled by a percentage, for the item open
// in the breakdown editor, the table open in the summary-row editor or the whole estimate (the main
// window), each reach with its own recalculation and write of the data folder's result file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/view/editor_grid.h"

namespace editor {

// KPer_Scope: which window opened the dialog, so whose KPer_Calc its OK calls.
inline constexpr std::int16_t KPer_Item = 0;      // the breakdown editor
inline constexpr std::int16_t KPer_Table = 1;     // the summary-row editor
inline constexpr std::int16_t KPer_Estimate = 2;  // the main window

inline constexpr const char* KPer_Caption = "数量調整";
inline constexpr const char* KPer_Start_Text = "100";

// The largest percentage taken, either way: beyond it a man-day could grow past what a number holds.
inline constexpr double KPer_Limit = 1000000;

// The percentage typed in txtPer, or nothing when the text is not a number or lies beyond ±KPer_Limit
// (the dialog then says why with KPer_Refusal_Text and stays open).
std::optional<double> KPer_Percentage(std::string_view text);
std::string KPer_Refusal_Text(const std::string& text);

// One man-day value scaled by P %: 0 stays 0; any other value v becomes v × P / 100 rounded to one
// decimal with halves going up (-0.25 → -0.2).
double KPer_Value(double value, double percentage);

// Values(1) to Values(8) of every breakdown row of the item, element 0 included, scaled; the codes,
// names, Values(0), (9), (10) and everything else stay.
void KPer_Scale_Item(Estimate_Item& item, double percentage);

// What a member did.
struct KPer_Outcome {
    int items = 0;         // items scaled
    bool written = false;  // the member itself wrote the data folder's file and read it back
    Edit_Closing closing;  // that write's outcome (when `written`)
    // Why the scaling was refused, in Japanese, naming the percentage; empty when it was taken. A refused
    // scaling kept nothing: the statement, its totals and the data folder's file are as they were.
    std::string refusal;
};

// KPer_Calc of the window that `scope` names, on the model of `session`:
// - KPer_Estimate: every item whose Breakdown_Count is not 0, of every row of every table; the data
//   folder's file written and read back;
// - KPer_Table: the same within table Current_Table;
// - KPer_Item: the item Current_Table, Current_Row, Current_Item, when it has breakdown rows; no write
//   (the breakdown editor's redraw writes).
// The statement is recalculated once the reach is scaled; `recalc` is the recalculation the window shows,
// run at the end (none: the session's own). Any other scope does nothing.
// The scaling is tried on a copy first, as a value typed into an editor grid is (Edit_Checked): one with
// which the statement could not be recalculated (amounts past what a statement holds) is refused whole,
// and then nothing is recalculated or written.
KPer_Outcome KPer_Calc(Editor_Session& session, std::int16_t scope, double percentage,
                       const std::function<Recalc_Report()>& recalc = {});

}  // namespace editor
