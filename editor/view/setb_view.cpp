/*
 * Turns the heading lines of the breakdown grid and the heading values of the selected item into a
 * Class_Sheet of plain strings, and turns an edited sheet back into item values. Class_Sheet_Load
 * fills the sheet; Class_Sheet_Commit hands Class_Sheet_Take, wrapped in a lambda, to
 * Edit_Checked. Take parses every number before it writes the first field, so a sheet it refuses
 * leaves the item as it was.
 */
#include "editor/view/setb_view.h"

#include <algorithm>

#include "common/numbers.h"

namespace editor {

namespace {

Edit_Outcome Refused(std::string message) {
    Edit_Outcome outcome;
    outcome.message = std::move(message);
    outcome.title = Not_Editable_Title;
    return outcome;
}

}  // namespace

Class_Sheet Class_Sheet_Load(Estimate_Model& model, const Edit_Grid& breakdown_grid) {
    Class_Sheet sheet;
    for (int l = 0; l < Class_Grid_Lines; ++l)
        for (int c = 0; c < Class_Grid_Columns; ++c)
            sheet.cells[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)] = breakdown_grid.Text(l, c);
    sheet.Table_Label = "第 " + std::to_string(model.Current_Item) + " 表";
    const Estimate_Item* item = Current_Item_Of(model);
    // Without a selected item the sheet still carries the grid's cells and the table label; only
    // title, base quantity and unit stay empty.
    if (!item) return sheet;
    sheet.Title = item->Sheet_Title.Str();
    sheet.Base_Qty = common::Plain_Number_Text(item->Base_Qty);
    sheet.Base_Unit = item->Base_Unit.Str();
    // The breakdown editor draws the classes only above breakdown rows. Without rows its heading lines are
    // empty, and "OK" on them would take every class away: the dialog then shows the item's own.
    bool drawn = false;
    for (int j = First_Class_Column; j <= Last_Class_Column; ++j)
        drawn = drawn || !sheet.cells[0][static_cast<std::size_t>(j)].empty() ||
                !sheet.cells[1][static_cast<std::size_t>(j)].empty();
    if (!drawn) {
        // The upper limit keeps j on the class columns: a Head_Count of 12 is cut to 8, so columns
        // 9 and 10 keep the grid's text. With 0 the loop does not run and the class cells stay
        // empty.
        const int count = std::clamp<int>(item->Head_Count, 0, Last_Class_Column);
        for (int j = First_Class_Column; j <= count; ++j) {
            sheet.cells[0][static_cast<std::size_t>(j)] =
                item->Heads.Names(static_cast<std::size_t>(j)).Str();
            sheet.cells[1][static_cast<std::size_t>(j)] =
                common::Plain_Number_Text(item->Heads.Values(static_cast<std::size_t>(j)));
        }
    }
    return sheet;
}

namespace {

// "OK" taken back into the model; the statement is not yet recalculated.
Edit_Outcome Class_Sheet_Take(Estimate_Model& model, const Class_Sheet& sheet) {
    const auto& names = sheet.cells[0];
    const auto& prices = sheet.cells[1];
    std::int32_t count = 0;
    for (int j = First_Class_Column; j <= Last_Class_Column; ++j)
        if (!prices[static_cast<std::size_t>(j)].empty()) ++count;
    // Every price stands within the counted columns unless one of them is empty: that gap is refused below.
    std::array<double, Last_Class_Column + 1> values{};
    // Prices in columns 1, 2 and 4 give a count of 3, so the loop meets the empty column 3 and
    // refuses. The price in column 4 is therefore not dropped silently.
    for (int j = First_Class_Column; j <= count; ++j) {
        const std::string& price = prices[static_cast<std::size_t>(j)];
        const std::string column = std::to_string(j) + " 列目";
        if (price.empty())
            return Refused(column + "の単価が空です。単価は 1 列目から空けずに入力して下さい。");
        const std::optional<double> value = common::Typed_Number(price);
        if (!value) return Refused(column + "の単価「" + price + "」は数値ではありません。");
        values[static_cast<std::size_t>(j)] = *value;
    }
    const std::optional<double> base_qty = common::Typed_Number(sheet.Base_Qty);
    if (!base_qty) return Refused("基準数量「" + sheet.Base_Qty + "」は数値ではありません。");
    if (*base_qty == 0) return Refused("基準数量は 0 にできません。");

    Edit_Outcome outcome;
    outcome.redraw = true;
    Estimate_Item* item = Current_Item_Of(model);
    // Tested only after the input checks, so a bad number is refused even when nothing is
    // selected. With good input and no item the outcome asks for a redraw but does not report a
    // change.
    if (!item) return outcome;
    item->Head_Count = count;
    for (int j = First_Class_Column; j <= count; ++j) {
        item->Heads.Set_Name(static_cast<std::size_t>(j), names[static_cast<std::size_t>(j)]);
        item->Heads.Set_Value(static_cast<std::size_t>(j), values[static_cast<std::size_t>(j)]);
    }
    item->Sheet_Title = sheet.Title;
    item->Base_Qty = *base_qty;
    item->Base_Unit = sheet.Base_Unit;
    outcome.changed = true;
    return outcome;
}

}  // namespace

Edit_Outcome Class_Sheet_Commit(Editor_Session& session, const Class_Sheet& sheet) {
    return Edit_Checked(session, [&](Estimate_Model& model) { return Class_Sheet_Take(model, sheet); });
}

}  // namespace editor
