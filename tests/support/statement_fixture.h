// Small estimate models for the statement tests of nimboEdit's workbook and brevak, built as the reader
// would leave them: appended table by table and item by item (Add_*), or placed at given table and row
// numbers (Model_Maker); a whole build on the shipped template; and cell dumps compared with golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"
#include "platform/workbook/cell_ref.h"
#include "support/temp_folder.h"

namespace statement_fixture {

namespace fs = std::filesystem;
using namespace editor_excel;

inline fs::path Shipped() {
    return fs::path(VALKARO_PROGRAM_DIR) / "brevak.org";
}

struct Recording_Window : Build_Window {
    std::vector<std::string> messages;  // "title|text"
    bool buttons = false;
    void Buttons_Visible(bool v) override { buttons = v; }
    void Progress_Bar(bool, double) override {}
    void Label_Text(const std::string&) override {}
    void Busy(bool) override {}
    void Message(const std::string& text, const std::string& title, Message_Icon) override {
        messages.push_back(title + "|" + text);
    }
    void Form_Visible(bool) override {}
};

// ---- models appended table by table

struct Line_Spec {
    std::string name;
    double qty;
    std::string unit;
    double price;
    double amount;
    std::string spec = {};
    std::string remark = {};
};

inline editor::Estimate_Table& Add_Table(editor::Estimate_Model& model, const std::string& name) {
    model.Estimate_Tables.emplace_back();
    editor::Estimate_Table& table = model.Estimate_Tables.back();
    table.Domain_Name = name;
    return table;
}

inline editor::Estimate_Row& Add_Row(editor::Estimate_Table& table, const std::string& name) {
    table.Rows.emplace_back();
    table.Row_Count = static_cast<int>(table.Rows.size()) - 1;
    editor::Estimate_Row& row = table.Rows.back();
    row.Row_Name = name;
    row.Row_No = table.Row_Count;
    return row;
}

inline void Fill_Lines(std::vector<editor::Estimate_Line>& into, const std::vector<Line_Spec>& lines) {
    into.resize(lines.size() + 1);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        editor::Estimate_Line& line = into[k + 1];
        line.Name = lines[k].name;
        line.Spec = lines[k].spec;
        line.Qty = lines[k].qty;
        line.Unit = lines[k].unit;
        line.Unit_Price = lines[k].price;
        line.Amount = lines[k].amount;
        line.Remark = lines[k].remark;
    }
}

// The row's next item, of this type and title.
inline editor::Estimate_Item& Append_Item(editor::Estimate_Row& row, const char* code,
                                          const std::string& title) {
    row.Item_Count += 1;
    row.Items.Resize(row.Item_Count);
    editor::Estimate_Item& item = row.Items[row.Item_Count];
    item.Type_Code = code;
    item.Sheet_Title = title;
    return item;
}

// An item with a breakdown table of its own (one line), printed as a reference line.
inline editor::Estimate_Item& Add_Item(editor::Estimate_Row& row, const std::string& title,
                                       double value_16 = 0, const std::string& base_unit = {}) {
    editor::Estimate_Item& item = Append_Item(row, "$K001", title);
    item.Line_Count = 1;
    item.Lines.resize(2);
    item.Lines[1].Name = title;
    item.Value_16 = value_16;
    item.Base_Unit = base_unit;
    return item;
}

// A base item (a lump of lines printed on the statement itself).
inline editor::Estimate_Item& Add_Base(editor::Estimate_Row& row, const std::vector<Line_Spec>& lines) {
    row.Base_Item_Count += 1;
    row.Base_Items.Resize(row.Base_Item_Count);
    editor::Estimate_Item& item = row.Base_Items[row.Base_Item_Count];
    item.Type_Code = "$T000";
    item.Line_Count = static_cast<int>(lines.size());
    Fill_Lines(item.Lines, lines);
    return item;
}

// An ordinary item with its lines (a 代価表), shown on the statement as a reference line.
inline editor::Estimate_Item& Add_Unit_Item(editor::Estimate_Row& row, const std::string& title,
                                            const std::vector<Line_Spec>& lines, double base_qty = 1,
                                            const std::string& base_unit = "式", double value_16 = 1) {
    editor::Estimate_Item& item = Append_Item(row, "$T001", title);
    item.Line_Count = static_cast<int>(lines.size());
    Fill_Lines(item.Lines, lines);
    item.Base_Qty = base_qty;
    item.Base_Unit = base_unit;
    item.Value_16 = value_16;
    return item;
}

struct Class_Spec {
    std::string name;
    double price;
};
struct Grid_Row {
    std::string name;
    std::vector<double> values;  // per class 1..
};

// A detail item ("$TT") with its labour classes, breakdown rows and own lines; an own line without a
// 規格 takes its name as its 規格.
inline editor::Estimate_Item& Add_Detail_Item(editor::Estimate_Row& row, const std::string& title,
                                              const std::vector<Class_Spec>& classes,
                                              const std::vector<Grid_Row>& grid,
                                              const std::vector<Line_Spec>& own = {}) {
    editor::Estimate_Item& item = Append_Item(row, "$TT001", title);
    item.Head_Count = static_cast<int>(classes.size());
    for (std::size_t j = 0; j < classes.size(); ++j) {
        item.Heads.Set_Name(j + 1, classes[j].name);
        item.Heads.Set_Value(j + 1, classes[j].price);
    }
    item.Breakdown_Count = static_cast<int>(grid.size());
    item.Breakdown_Rows.assign(grid.size() + 1, editor::Breakdown_Row{});
    item.Lines.assign(grid.size() + 1, editor::Estimate_Line{});
    for (std::size_t q = 0; q < grid.size(); ++q) {
        editor::Breakdown_Row& b = item.Breakdown_Rows[q + 1];
        b.Code = "直接人件費";
        b.Name = grid[q].name;
        for (std::size_t j = 0; j < grid[q].values.size() && j < 10; ++j) b.Values[j + 1] = grid[q].values[j];
        item.Lines[q + 1].Name = b.Code;
    }
    item.TT_Line_Count = static_cast<int>(own.size());
    std::vector<Line_Spec> named = own;
    for (Line_Spec& line : named)
        if (line.spec.empty()) line.spec = line.name;
    item.TT_Lines.clear();
    Fill_Lines(item.TT_Lines, named);
    item.Line_Count = item.Breakdown_Count != 0 ? item.Breakdown_Count : item.TT_Line_Count;
    item.Base_Qty = 1;
    item.Base_Unit = "式";
    item.Value_16 = 1;
    item.Value_48 = 1;
    return item;
}

inline editor::Estimate_Model Base_Model() {
    editor::Estimate_Model model;
    model.Head_Blocks[1].Title = "○○地区測量業務";
    model.Head_Blocks[1].Amount_Text = "";
    model.Progress_Scale = 40;
    return model;
}

// ---- models placed at given table and row numbers, sized as the reader sizes them

inline editor::Estimate_Line Line(const std::string& name, double qty, const char* unit, double price,
                                  double amount = 0, const char* remark = "") {
    editor::Estimate_Line line;
    line.Name = name;
    line.Qty = qty;
    line.Unit = unit;
    line.Unit_Price = price;
    line.Amount = amount;
    line.Remark = remark;
    return line;
}

// A line whose 規格 is its name followed by "  規格".
inline editor::Estimate_Line Spec_Line(const std::string& name, double qty, const char* unit, double price,
                                       double amount = 0) {
    editor::Estimate_Line line = Line(name, qty, unit, price, amount);
    line.Spec = name + "  規格";
    return line;
}

struct Model_Maker {
    editor::Estimate_Model model;
    std::size_t index_size;
    Model_Maker(const char* title, std::size_t index_size) : index_size(index_size) {
        model.Estimate_Tables.resize(1);
        model.Head_Blocks[1].Title = title;
        model.Progress_Scale = 10;
    }
    // Table t named `name` with rows 1..rows.
    editor::Estimate_Table& Table(int t, const char* name, int rows) {
        if (model.Estimate_Tables.size() <= static_cast<std::size_t>(t))
            model.Estimate_Tables.resize(static_cast<std::size_t>(t) + 1);
        editor::Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
        table.Domain_Name = name;
        table.Domain_No = t;
        table.Row_Count = rows;
        table.Rows.assign(static_cast<std::size_t>(rows) + 1, editor::Estimate_Row{});
        table.Breakdown_Row_Index.assign(index_size, 0);
        table.Breakdown_Item_Index.assign(index_size, 0);
        return table;
    }
    static void Set_Lines(editor::Estimate_Item& item, const std::vector<editor::Estimate_Line>& lines) {
        item.Line_Count = static_cast<std::int32_t>(lines.size());
        item.Lines.assign(1, editor::Estimate_Line{});
        item.Lines.insert(item.Lines.end(), lines.begin(), lines.end());
    }
    // Row r with items 1..n each of one empty line.
    static void Items(editor::Estimate_Table& table, int r, const char* row_name, int n) {
        editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        row.Row_Name = row_name;
        row.Row_No = r;
        row.Item_Count = n;
        row.Items.Reset(n);
        for (int k = 1; k <= n; ++k) {
            editor::Estimate_Item& item = row.Items[k];
            item.Type_Code = "$T001";
            item.Sheet_Title = "項目" + std::to_string(k);
            item.Line_Count = 1;
            item.Lines.assign(2, editor::Estimate_Line{});
        }
    }
    // Item n of row r, the row's only one; ordinary lines.
    static editor::Estimate_Item& Item(editor::Estimate_Table& table, int r, int n, const char* code,
                                       const std::vector<editor::Estimate_Line>& lines = {
                                           Spec_Line("a", 1, "式", 0, 100)}) {
        editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        row.Row_Name = "行" + std::to_string(r);
        row.Row_No = r;
        row.Item_Count = n;
        row.Items.Reset(n);
        editor::Estimate_Item& item = row.Items[n];
        item.Type_Code = code;
        item.Sheet_Title = "項目" + std::to_string(n);
        item.Base_Qty = 1;
        item.Value_16 = 1;
        item.Base_Unit = "式";
        Set_Lines(item, lines);
        return item;
    }
    // A "$TT" item: `heads` classes valued 1000, 2000, ...; breakdown rows of the given class quantities;
    // `lines` item lines of quantity 2 and price 100.
    static editor::Estimate_Item& TT(editor::Estimate_Table& table, int r, int n, int heads,
                                     const std::vector<std::vector<double>>& rows, int lines,
                                     double v48 = 1) {
        editor::Estimate_Item& item = Item(table, r, n, "$TT001", {});
        item.Head_Count = heads;
        for (int k = 1; k <= heads; ++k) {
            item.Heads.Set_Name(static_cast<std::size_t>(k), "職" + std::to_string(k));
            item.Heads.Set_Value(static_cast<std::size_t>(k), 1000.0 * k);
        }
        item.Breakdown_Count = static_cast<std::int32_t>(rows.size());
        item.Breakdown_Rows.assign(rows.size() + 1, editor::Breakdown_Row{});
        item.Lines.assign(rows.size() + 1, editor::Estimate_Line{});
        for (std::size_t p = 1; p <= rows.size(); ++p) {
            item.Breakdown_Rows[p].Code = "R" + std::to_string(p);
            item.Breakdown_Rows[p].Name = "作業" + std::to_string(p);
            for (std::size_t k = 0; k < rows[p - 1].size(); ++k)
                item.Breakdown_Rows[p].Values[k + 1] = rows[p - 1][k];
            item.Lines[p].Name = item.Breakdown_Rows[p].Code;
        }
        item.TT_Line_Count = lines;
        item.TT_Lines.assign(static_cast<std::size_t>(lines) + 1, editor::Estimate_Line{});
        for (int p = 1; p <= lines; ++p)
            item.TT_Lines[static_cast<std::size_t>(p)] = Spec_Line("品" + std::to_string(p), 2, "個", 100);
        item.Line_Count = rows.empty() ? lines : static_cast<std::int32_t>(rows.size());
        item.Value_48 = v48;
        return item;
    }
    // Row r with one lump-sum item of these lines.
    static void Lump(editor::Estimate_Table& table, int r, const std::string& row_name,
                     const std::vector<editor::Estimate_Line>& lines) {
        editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        row.Row_Name = row_name;
        row.Row_No = r;
        row.Base_Item_Count = 1;
        row.Items.Reset(0);
        row.Base_Items.Reset(1);
        editor::Estimate_Item& item = row.Base_Items[1];
        Set_Lines(item, lines);
    }
    // The same, the row named "一式" and its number.
    static void Lump(editor::Estimate_Table& table, int r, const std::vector<editor::Estimate_Line>& lines) {
        Lump(table, r, "一式" + std::to_string(r), lines);
    }
};

// ---- a whole build on a copy of the shipped template

struct Built {
    test_support::Temp_Folder folder;
    Recording_Window window;
    Excel_Context ctx;
    editor::Estimate_Model model = Base_Model();
    editor::Output_Settings settings;
    std::function<void(Workbook_Builder&)> breakdown;
    bool ok = false;
    // `breakdown` is the pass that writes the breakdown blocks; none leaves the statement and closing only.
    explicit Built(std::function<void(Workbook_Builder&)> breakdown = {}) : breakdown(std::move(breakdown)) {
        fs::copy_file(Shipped(), folder.Path() / "brevak.org");
        ctx.window = &window;
        ctx.program_folder = folder.Path();
        settings.Opt_Cover_Type = 2;
        settings.Opt_Print_Adjust = 0;
        settings.Opt_Print_Tax = 1;
    }
    bool Run(bool separate = false) {
        ctx.Separate_Flag = separate ? "F" : "";
        ok = Workbook_Build(ctx, model, settings, Statement_Passes(breakdown));
        return ok;
    }
    std::string Message() const { return window.messages.empty() ? std::string() : window.messages[0]; }
    workbook::Sheet& Sheet(std::string_view name = "計算書") { return *ctx.book->Find_Sheet(name); }
    std::string Formula(const char* cell, std::string_view sheet = "計算書") {
        auto at = workbook::Parse_Range(cell);
        return Sheet(sheet).Get_Formula(at->first_row, at->first_col);
    }
    std::string Formula(int row, int col, std::string_view sheet = "計算書") {
        return Sheet(sheet).Get_Formula(row, col);
    }
    workbook::Value Value(const char* cell, std::string_view sheet = "計算書") {
        auto at = workbook::Parse_Range(cell);
        return Sheet(sheet).Get_Value(at->first_row, at->first_col);
    }
    std::string Format(int row, int col) { return Sheet().Style_Of(row, col).number_format; }
    // The first row at or below `from` whose cell in `col` reads `text` exactly; 0 when none.
    int Row_Of(const std::string& text, int col = 1, int from = 1) {
        for (const auto& [row, line] : Sheet().Rows())
            if (row >= from && Sheet().Get_Formula(row, col) == text) return row;
        return 0;
    }
};

// ---- golden dumps

inline const char* Align_Name(workbook::H_Align align) {
    switch (align) {
        case workbook::H_Align::Left:
            return "left";
        case workbook::H_Align::Center:
            return "center";
        case workbook::H_Align::Right:
            return "right";
        default:
            return "";
    }
}

// Whether a cell with a comment and no content has its line in a dump.
enum class Comment_Cells { Skipped, Listed };

// One line per written cell of rows first..last: cell, formula or value, and the number format, alignment
// and comment where the cell has them.
inline std::string Dump(workbook::Sheet& sheet, int first, int last,
                        Comment_Cells comment_cells = Comment_Cells::Skipped) {
    const bool listed = comment_cells == Comment_Cells::Listed;
    std::string out;
    for (const auto& [row, line] : sheet.Rows()) {
        if (row < first || row > last) continue;
        for (const auto& [col, cell] : line.cells) {
            std::string content = sheet.Get_Formula(row, col);
            if (content.empty() && (!listed || cell.comment.empty())) continue;
            const workbook::Style& style = sheet.Style_Of(row, col);
            out += workbook::Cell_Name(row, col) + " " + content;
            if (style.number_format != "General" && !content.empty()) out += " [" + style.number_format + "]";
            if (*Align_Name(style.h_align)) out += std::string(" <") + Align_Name(style.h_align) + ">";
            if (!cell.comment.empty()) out += " {" + cell.comment + "}";
            out += "\n";
        }
    }
    return out;
}

// Compares a dump with its golden file tests/fixtures/<folder>/<name>.txt; with VALKARO_GOLDEN_WRITE set
// the file is written instead (review the difference before committing it).
inline void Expect_Golden(const std::string& dump, const std::string& folder, const std::string& name) {
    fs::path file = fs::path(VALKARO_FIXTURES_DIR) / folder / (name + ".txt");
    if (std::getenv("VALKARO_GOLDEN_WRITE")) {
        fs::create_directories(file.parent_path());
        test_support::Write_Bytes(file, dump);
        return;
    }
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string golden = test_support::Read_Bytes(file);
    if (dump == golden) return;
    // The first line that differs, rather than the whole dump.
    std::size_t at = 0;
    while (at < dump.size() && at < golden.size() && dump[at] == golden[at]) ++at;
    std::size_t start = dump.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    auto line_at = [start](const std::string& text) {
        return text.substr(start, text.find('\n', start) - start);
    };
    ADD_FAILURE() << name << ": built \"" << line_at(dump) << "\", golden \"" << line_at(golden) << "\"";
}

}  // namespace statement_fixture
