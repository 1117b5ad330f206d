/*
 * Adds new items to the estimate statement, empty or loaded from a registered breakdown, and new
 * lines to the current item. A new item first gets a number unused in the whole statement, then a
 * row, chosen by its key or newly made, and last its place and codes in that row; Current_Row and
 * Current_Item are left pointing at it. Tables, rows, items and lines count from 1, so the lists
 * hold one place more than their count, with place 0 left out. Insert_Row_List writes the keys
 * that Keyed_Row takes apart.
 */
#include "editor/view/data_insert.h"

#include <algorithm>
#include <cstdio>

#include "editor/view/editor_grid.h"

namespace editor {

namespace {

// "$M0" or "$TT0" followed by the number in at least two digits: 7 gives "07", 123 gives "123".
std::string Two_Digits(std::int32_t number) {
    // Holds any 32-bit number: at most 11 characters with the sign, and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(number));
    return text;
}

// Null for table 0, a negative number or one past the end.
Estimate_Table* Table_Of(Estimate_Model& model, std::int32_t t) {
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return nullptr;
    return &model.Estimate_Tables[static_cast<std::size_t>(t)];
}

// Rows (0 To Row_Count), whatever the list held before.
void Fit_Rows(Estimate_Table& table) {
    // Keeps Rows one longer than Row_Count: a count of 3 gives 4 places, and a negative count
    // becomes 0 with place 0 alone. Rows beyond the count are cut off. New_Row relies on this when
    // it inserts at Row_Count + 1, which is then the end of the list.
    table.Row_Count = std::max<std::int32_t>(table.Row_Count, 0);
    table.Rows.resize(static_cast<std::size_t>(table.Row_Count) + 1);
}

// The table and row a list line's key names ("Meisai=name=table=row"; a name holding "=" still leaves
// the two numbers last). False for an empty key or one naming no row.
bool Keyed_Row(const Estimate_Model& model, const std::string& key, std::int32_t& t, std::int32_t& r) {
    const std::vector<std::string> parts = Key_Parts(key);
    if (parts.size() < 4 || parts[0].empty()) return false;
    t = Key_Number(parts, parts.size() - 2);
    r = Key_Number(parts, parts.size() - 1);
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return false;
    const Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    // Checked against both the count and the list, as the two can differ until Fit_Rows has run.
    return r >= 1 && r <= table.Row_Count && static_cast<std::size_t>(r) < table.Rows.size();
}

// A new row "新規内容" holding places for items up to `n`: at the end, or at `position` with the rows from
// there on moving one place down, each taking its new row number with the part of its lump item that the
// file keys by the row number. Returns the new row's number.
std::int32_t New_Row(Estimate_Table& table, std::int32_t n, bool before, std::int32_t position) {
    Fit_Rows(table);
    // In a table of 3 rows, position 2 makes the new row 2 and the old rows 2 and 3 become 3 and
    // 4; position 0 or 4 appends it as row 4.
    if (!before || position < 1 || position > table.Row_Count) position = table.Row_Count + 1;
    Estimate_Row row;
    row.Row_Code = "$M0" + Two_Digits(position);
    row.Row_No = position;
    row.Row_Name = New_Content_Text;
    row.Item_Count = n;
    row.Items.Reset(n);
    table.Rows.insert(table.Rows.begin() + position, std::move(row));
    table.Row_Count += 1;
    // The rows from here on have already moved, so the row now at R was R - 1 before.
    for (std::int32_t R = position + 1; R <= table.Row_Count; ++R) {
        Estimate_Row& moved = table.Rows[static_cast<std::size_t>(R)];
        const std::int32_t old = R - 1;
        moved.Row_No += 1;
        // Only a count equal to the old row number marks an item kept under that number; other
        // rows' base items stay where they are.
        if (moved.Base_Item_Count == old) {
            if (Estimate_Item* lines = moved.Base_Items.Find(old)) {
                // Moved out before Erase, which destroys the item that the pointer refers to.
                Estimate_Item keep = std::move(*lines);
                moved.Base_Items.Erase(old);
                // Widened only when too short, so that places above R are not cut off.
                if (moved.Base_Items.Upper() < R) moved.Base_Items.Resize(R);
                moved.Base_Items[R] = std::move(keep);
            }
            moved.Base_Item_Count = R;
        }
    }
    return position;
}

// Steps 1-3 of a new item: the item N of the row, its codes and titles, the table's index lists widened.
Estimate_Item& New_Item(Estimate_Model& model, Estimate_Table& table, std::int32_t r, std::int32_t n,
                        const std::string& title) {
    Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
    // The highest item number, not how many items there are: a row with items 1 and 2 that
    // receives item 7 has a count of 7.
    row.Item_Count = n;
    row.Items.Resize(n);
    model.Current_Row = r;
    model.Current_Item = n;
    Estimate_Item& item = row.Items[n];
    // Clears the place before it is filled, so nothing carries over from what Resize left there.
    item = Estimate_Item{};
    item.Label_13 = New_Content_Text;
    item.Sheet_Title = title;
    item.Type_Code = "$TT0" + Two_Digits(n);
    item.Line_Flag = 1;
    item.Block_Mode = n;
    std::int32_t widest = 0;
    for (std::int32_t R = 1; R <= table.Row_Count; ++R)
        widest = std::max(widest, table.Rows[static_cast<std::size_t>(R)].Item_Count);
    // Both lists must reach the highest item number of any row: with 7 as the widest they get 8
    // places, added ones holding 0.
    table.Breakdown_Row_Index.resize(static_cast<std::size_t>(widest) + 1, 0);
    table.Breakdown_Item_Index.resize(static_cast<std::size_t>(widest) + 1, 0);
    return item;
}

// The row the new item goes into (chosen, or made), with Current_Table and Current_Row set.
std::int32_t Target_Row(Estimate_Model& model, Estimate_Table*& table, const Insert_Choice& choice,
                        std::int32_t n) {
    std::int32_t t = 0, r = 0;
    // A key may name a row of another table than the current one. The caller's table pointer is
    // therefore changed along with Current_Table; without that the item would go into the wrong
    // table.
    if (Keyed_Row(model, choice.Key, t, r)) {
        model.Current_Table = t;
        table = &model.Estimate_Tables[static_cast<std::size_t>(t)];
        Fit_Rows(*table);
        return r;
    }
    return New_Row(*table, n, choice.Direct_Cost, choice.Insert_Position);
}

// The labour classes of the table's first item that has any, rows and items in order.
const Estimate_Item* Classes_Of(const Estimate_Table& table) {
    // Gives a pointer into the table, or null when no item has a first class name; it holds only
    // until rows or items are added.
    for (std::size_t R = 1; R < table.Rows.size(); ++R)
        for (const auto& [n, item] : table.Rows[R].Items)
            if (n >= 1 && !item.Heads.Names(1).empty()) return &item;
    return nullptr;
}

}  // namespace

std::vector<Insert_List_Line> Insert_Row_List(const Estimate_Model& model, std::int32_t t) {
    // The first line has an empty key, which Keyed_Row refuses, so choosing it leads to a new row.
    std::vector<Insert_List_Line> lines{{New_Content_Text, ""}};
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return lines;
    const Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    for (std::size_t j = 1; j < table.Rows.size(); ++j) {
        const Estimate_Row& row = table.Rows[j];
        // Rows without items are not offered, nor are rows in which one item has either of the two
        // codes below.
        if (row.Item_Count == 0) continue;
        bool lump_sheet = false;
        for (const auto& [n, item] : row.Items)
            if (n >= 1 && n <= row.Item_Count && (item.Type_Code == "$TT999" || item.Type_Code == "$T999"))
                lump_sheet = true;
        if (lump_sheet) continue;
        // The row's place in the list is written, not its Row_No: a row "A" at place 2 of table 1
        // gives "Meisai=A=1=2".
        lines.push_back(
            {row.Row_Name, "Meisai=" + row.Row_Name + "=" + std::to_string(t) + "=" + std::to_string(j)});
    }
    return lines;
}

// Gives the last row whose base item has a line of the name Direct_Labour_Name, as later matches
// overwrite earlier ones, or 0 when there is none.
std::int32_t Direct_Cost_Position(const Estimate_Model& model, std::int32_t t) {
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return 0;
    const Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    std::int32_t position = 0;
    for (std::size_t j = 1; j < table.Rows.size(); ++j) {
        // The base item is looked up under the row's own number, which is why New_Row moves it to
        // a new key when rows shift.
        const Estimate_Item* base = table.Rows[j].Base_Items.Find(static_cast<std::int32_t>(j));
        if (!base || base->Lines.empty()) continue;
        // Stays within both the count and the list: a Line_Count of 5 with 4 places gives 3, a
        // negative one gives 0. The list is not empty here, so the subtraction cannot wrap.
        const std::size_t lines =
            std::min<std::size_t>(std::max(base->Line_Count, 0), base->Lines.size() - 1);
        for (std::size_t k = 1; k <= lines; ++k)
            if (base->Lines[k].Name == Direct_Labour_Name) position = static_cast<std::int32_t>(j);
    }
    return position;
}

// Looks through all tables, so an item number is not used twice in the statement: highest places
// of 4 and 6 give 7, and a statement without items gives 1.
std::int32_t New_Item_No(const Estimate_Model& model) {
    std::int32_t highest = 0;
    for (const Estimate_Table& table : model.Estimate_Tables)
        for (std::size_t j = 1; j < table.Rows.size(); ++j)
            highest = std::max(highest, table.Rows[j].Items.Upper());
    return highest + 1;
}

bool Insert_Summary_Item(Estimate_Model& model, const Insert_Choice& choice) {
    Estimate_Table* table = Table_Of(model, model.Current_Table);
    if (!table) return false;
    // Taken before the row is made: New_Row gives its row places up to n, and counting afterwards
    // would go past them.
    const std::int32_t n = New_Item_No(model);
    const std::int32_t r = Target_Row(model, table, choice, n);
    Estimate_Item& item = New_Item(model, *table, r, n, choice.Title);
    // Looked up after the row and item are in place, since inserting them can move the table's
    // items and leave an earlier pointer dangling.
    const Estimate_Item* classes = Classes_Of(*table);
    if (classes) {
        // The ten class names and values are copied, so the new item has the same columns as the
        // table's other items.
        for (std::size_t k = 1; k <= 10; ++k) {
            item.Heads.Set_Name(k, classes->Heads.Names(k).View());
            item.Heads.Set_Value(k, classes->Heads.Values(k));
        }
        item.Head_Count = classes->Head_Count;
    }
    item.Value_48 = 1;
    item.Base_Qty = 1;
    item.Base_Unit = "式";
    item.Value_16 = 1;
    item.Line_Count = 1;
    // Two places: the unused place 0 and the one line that Line_Count announces. The other lists
    // below are sized the same way.
    item.Lines.assign(2, Estimate_Line{});
    // A breakdown row is made only when there are classes to spread it over; the expense line
    // below is made in both cases.
    if (classes) {
        item.Breakdown_Count = 1;
        item.Breakdown_Rows.assign(2, Breakdown_Row{});
        item.Breakdown_Rows[1].Name = New_Content_Text;
    }
    item.TT_Line_Count = 1;
    item.TT_Lines.assign(2, Estimate_Line{});
    item.TT_Lines[1].Spec = New_Content_Text;
    return true;
}

Daika_Load_Result Insert_Registered_Item(Estimate_Model& model, const Insert_Choice& choice,
                                         const Daika_Read& registered, int position,
                                         const std::string& file_name) {
    Estimate_Table* table = Table_Of(model, model.Current_Table);
    if (!table) return {false, Not_Editable_Text};
    const std::int32_t n = New_Item_No(model);
    // Loaded first into the item as it will be made, so a refusal leaves the statement alone.
    Estimate_Item loaded;
    loaded.Label_13 = New_Content_Text;
    loaded.Sheet_Title = choice.Title;
    // Has to match what New_Item writes, because the loaded item replaces that one whole.
    loaded.Type_Code = "$TT0" + Two_Digits(n);
    loaded.Line_Flag = 1;
    loaded.Block_Mode = n;
    Daika_Load_Result result = Breakdown_Load(registered, position, loaded, file_name);
    if (!result.ok) return result;
    const std::int32_t r = Target_Row(model, table, choice, n);
    // New_Item is still needed although its item is overwritten: it sets the row's count and the
    // current row and item, and widens the index lists.
    New_Item(model, *table, r, n, choice.Title) = std::move(loaded);
    return result;
}

// Appends to the item that Current_Table, Current_Row and Current_Item select; false, with nothing
// changed, when they name none.
bool Insert_Breakdown_Line(Estimate_Model& model, Breakdown_Insert_Kind kind, const std::string& text) {
    Estimate_Table* table = Table_Of(model, model.Current_Table);
    if (!table || model.Current_Row < 1 || static_cast<std::size_t>(model.Current_Row) >= table->Rows.size())
        return false;
    Estimate_Item* item =
        table->Rows[static_cast<std::size_t>(model.Current_Row)].Items.Find(model.Current_Item);
    if (!item) return false;
    if (kind == Breakdown_Insert_Kind::Work) {
        const std::size_t count = static_cast<std::size_t>(std::max(item->Breakdown_Count, 0));
        // Cutting or filling both lists to the count first puts the new entry at the same number
        // in each: with a count of 3 they get 4 places and the entry becomes number 4.
        item->Breakdown_Rows.resize(count + 1);
        item->Lines.resize(count + 1);
        Breakdown_Row row;
        row.Name = text;
        item->Breakdown_Rows.push_back(std::move(row));
        item->Lines.emplace_back();
        item->Breakdown_Count = static_cast<std::int32_t>(count) + 1;
        // Breakdown rows and lines run in pairs, so their counts are kept equal.
        item->Line_Count = item->Breakdown_Count;
    } else {
        const std::size_t count = static_cast<std::size_t>(std::max(item->TT_Line_Count, 0));
        // Places beyond the count are dropped here too, so the appended line gets the number count
        // + 1.
        item->TT_Lines.resize(count + 1);
        Estimate_Line line;
        line.Spec = text;
        line.Unit = "式";
        item->TT_Lines.push_back(std::move(line));
        item->TT_Line_Count = static_cast<std::int32_t>(count) + 1;
        // Without breakdown rows the item's lines are its expense lines.
        if (item->Breakdown_Count == 0) item->Line_Count = item->TT_Line_Count;
    }
    return true;
}

}  // namespace editor
