// Adding data without a window: what the insert dialogs list and what their OK does to the statement. The
// summary-row editor's dialog adds a breakdown item, blank or from a registered breakdown, to an existing row
// or to a new one (at the end, or before the row that holds the direct labour line); the breakdown editor's
// dialog adds a labour row or an expense line to the breakdown shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/daika_file.h"
#include "editor/model/estimate_model.h"

namespace editor {

inline constexpr const char* Insert_Dialog_Title = "データ追加設定";
inline constexpr const char* New_Content_Text = "新規内容";
inline constexpr const char* Direct_Labour_Name = "直接人件費";

// One line of the summary-row dialog's list: its text and its hidden key ("Meisai=name=table=row", empty
// on line 0 "新規内容").
struct Insert_List_Line {
    std::string Text;
    std::string Key;
    bool operator==(const Insert_List_Line&) const = default;
};
// Line 0 "新規内容", then each row of the table that has items and no "$TT999" or "$T999" item.
std::vector<Insert_List_Line> Insert_Row_List(const Estimate_Model& model, std::int32_t table);

// Direct_Cost_Check with line 0 chosen: the number of the last row whose lump item has a line named
// "直接人件費" (where "直接人件費に含む" puts the new row), 0 when no row has one (the box stays hidden).
std::int32_t Direct_Cost_Position(const Estimate_Model& model, std::int32_t table);

// The number of the next new item: one more than the highest item place of any row of any table.
std::int32_t New_Item_No(const Estimate_Model& model);

// What the summary-row dialog was given at its first OK.
struct Insert_Choice {
    std::string Key;                       // key of the chosen list line; empty: a new row
    bool Direct_Cost = false;              // "直接人件費に含む" shown and ticked
    std::int32_t Insert_Position = 0;      // the row the new row goes before when Direct_Cost
    std::string Title = New_Content_Text;  // the text of the line last clicked: the new sheet's title
};

// A new blank breakdown item in table Current_Table, in the chosen row or a new one; Current_Row and
// Current_Item name it afterwards. It takes the labour classes of the table's first item that has them,
// with one breakdown row, or without classes one expense line. False when Current_Table names no table.
bool Insert_Summary_Item(Estimate_Model& model, const Insert_Choice& choice);

// The same with the item filled from the registered breakdown at `position`. When the breakdown cannot be
// loaded nothing is added and the message says why.
Daika_Load_Result Insert_Registered_Item(Estimate_Model& model, const Insert_Choice& choice,
                                         const Daika_Read& registered, int position,
                                         const std::string& file_name);

// The breakdown editor's dialog: a labour row (作業) or an expense line (費目) named `text` added at the end
// of the breakdown Current_Table, Current_Row, Current_Item. False when the selection names no item.
enum class Breakdown_Insert_Kind : std::uint8_t { Work = 0, Expense = 1 };
bool Insert_Breakdown_Line(Estimate_Model& model, Breakdown_Insert_Kind kind, const std::string& text);

}  // namespace editor
