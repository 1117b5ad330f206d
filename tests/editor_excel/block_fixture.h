// What the breakdown-block tests share: a statement model built item by item, a whole build on the shipped
// template with the statement, breakdown and closing passes, and cell dumps compared with golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"
#include "platform/workbook/cell_ref.h"
#include "support/temp_folder.h"

namespace block_fixture {

namespace fs = std::filesystem;
using namespace editor_excel;

inline const fs::path Shipped() {
    return fs::path(VALKARO_PROGRAM_DIR) / "brevak.org";
}

// Stands in for the program window during a build: progress, label and visibility calls do
// nothing, and messages are kept in order instead of shown, so a test can read why a build
// stopped. The icon is dropped.
struct Quiet_Window : Build_Window {
    std::vector<std::string> messages;  // "title|text"
    void Buttons_Visible(bool) override {}
    void Progress_Bar(bool, double) override {}
    void Label_Text(const std::string&) override {}
    void Busy(bool) override {}
    void Message(const std::string& text, const std::string& title, Message_Icon) override {
        messages.push_back(title + "|" + text);
    }
    void Form_Visible(bool) override {}
};

// One line as a test writes it, in brace order. The amount is stated, not computed from quantity
// and price, so a percent line such as 3 ％ of 5000 must give 150 itself.
struct Line_Spec {
    std::string name;
    double qty;
    std::string unit;
    double price;
    double amount;
    std::string spec = {};
    std::string remark = {};
};

// Returns the stored table so that rows can be added to it in place; Domain_Name is the name its
// title line is searched by.
inline editor::Estimate_Table& Add_Table(editor::Estimate_Model& model, const std::string& name) {
    model.Estimate_Tables.emplace_back();
    editor::Estimate_Table& table = model.Estimate_Tables.back();
    table.Domain_Name = name;
    return table;
}

inline editor::Estimate_Row& Add_Row(editor::Estimate_Table& table, const std::string& name) {
    table.Rows.emplace_back();
    // The count is one less than the size because element 0 is a placeholder: with it present, the
    // first added row is element 1 and Row_Count becomes 1, which is also its Row_No.
    table.Row_Count = static_cast<int>(table.Rows.size()) - 1;
    editor::Estimate_Row& row = table.Rows.back();
    row.Row_Name = name;
    row.Row_No = table.Row_Count;
    return row;
}

// An ordinary item with its lines (a 代価表), shown on the statement as a reference line.
inline editor::Estimate_Item& Add_Unit_Item(editor::Estimate_Row& row, const std::string& title,
                                            const std::vector<Line_Spec>& lines, double base_qty = 1,
                                            const std::string& base_unit = "式", double value_16 = 1) {
    row.Item_Count += 1;
    // Items are numbered from 1 and Resize takes the highest number, so the new item is reached at
    // Item_Count itself.
    row.Items.Resize(row.Item_Count);
    editor::Estimate_Item& item = row.Items[row.Item_Count];
    item.Type_Code = "$T001";
    item.Sheet_Title = title;
    item.Line_Count = static_cast<int>(lines.size());
    // Lines are also numbered from 1: two specs need three elements, with element 0 left unused.
    item.Lines.resize(lines.size() + 1);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        editor::Estimate_Line& line = item.Lines[k + 1];
        line.Name = lines[k].name;
        line.Spec = lines[k].spec;
        line.Qty = lines[k].qty;
        line.Unit = lines[k].unit;
        line.Unit_Price = lines[k].price;
        line.Amount = lines[k].amount;
        line.Remark = lines[k].remark;
    }
    item.Base_Qty = base_qty;
    item.Base_Unit = base_unit;
    item.Value_16 = value_16;
    return item;
}

struct Class_Spec {
    std::string name;
    double price;
};
// One grid row of a detail item. A list shorter than the class list leaves the remaining values as
// a new Breakdown_Row has them.
struct Grid_Row {
    std::string name;
    std::vector<double> values;  // per class 1..
};

// A detail item ("$TT") with its labour classes, breakdown rows and own lines.
inline editor::Estimate_Item& Add_Detail_Item(editor::Estimate_Row& row, const std::string& title,
                                              const std::vector<Class_Spec>& classes,
                                              const std::vector<Grid_Row>& grid,
                                              const std::vector<Line_Spec>& own = {}) {
    row.Item_Count += 1;
    row.Items.Resize(row.Item_Count);
    editor::Estimate_Item& item = row.Items[row.Item_Count];
    item.Type_Code = "$TT001";
    item.Sheet_Title = title;
    // The class count is passed on without a cap, so a test can hand the build more classes than a
    // block accepts and check that it refuses.
    item.Head_Count = static_cast<int>(classes.size());
    for (std::size_t j = 0; j < classes.size(); ++j) {
        item.Heads.Set_Name(j + 1, classes[j].name);
        item.Heads.Set_Value(j + 1, classes[j].price);
    }
    item.Breakdown_Count = static_cast<int>(grid.size());
    item.Breakdown_Rows.assign(grid.size() + 1, editor::Breakdown_Row{});
    // Lines runs parallel to Breakdown_Rows: element q + 1 of both belongs to grid row q, and the
    // line's name repeats the row's Code.
    item.Lines.assign(grid.size() + 1, editor::Estimate_Line{});
    for (std::size_t q = 0; q < grid.size(); ++q) {
        editor::Breakdown_Row& b = item.Breakdown_Rows[q + 1];
        b.Code = "直接人件費";
        b.Name = grid[q].name;
        // Values go to places 1 to 10, so {0.2, 0.3} fills Values[1] and Values[2]; an eleventh
        // value is dropped.
        for (std::size_t j = 0; j < grid[q].values.size() && j < 10; ++j) b.Values[j + 1] = grid[q].values[j];
        item.Lines[q + 1].Name = b.Code;
    }
    item.TT_Line_Count = static_cast<int>(own.size());
    item.TT_Lines.assign(own.size() + 1, editor::Estimate_Line{});
    for (std::size_t n = 0; n < own.size(); ++n) {
        editor::Estimate_Line& line = item.TT_Lines[n + 1];
        line.Name = own[n].name;
        // An empty spec falls back to the name here, unlike in Add_Unit_Item, which copies the
        // spec as given.
        line.Spec = own[n].spec.empty() ? own[n].name : own[n].spec;
        line.Qty = own[n].qty;
        line.Unit = own[n].unit;
        line.Unit_Price = own[n].price;
        line.Amount = own[n].amount;
        line.Remark = own[n].remark;
    }
    // Grid rows take precedence in the count: two grid rows with three own lines give 2, and an
    // empty grid with one own line gives 1.
    item.Line_Count = item.Breakdown_Count != 0 ? item.Breakdown_Count : item.TT_Line_Count;
    item.Base_Qty = 1;
    item.Base_Unit = "式";
    item.Value_16 = 1;
    // An overall rate of 1 leaves the total unchanged but keeps the closing lines; with 0 the
    // block has no corrected total and no per-unit line.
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

// One build with all it needs, in a folder of its own. Fill model and settings first, then call
// Run, and read cells only after it succeeded. The context points at this object's own window, so
// a copy would still report to the original's. The folder is declared first and is therefore
// destroyed last, after the context.
struct Built {
    test_support::Temp_Folder folder;
    Quiet_Window window;
    Excel_Context ctx;
    editor::Estimate_Model model = Base_Model();
    editor::Output_Settings settings;
    bool ok = false;
    Built() {
        // The build works in the temporary folder on a copy, which leaves the shipped template
        // unchanged. A missing template throws here, before any build.
        fs::copy_file(Shipped(), folder.Path() / "brevak.org");
        ctx.window = &window;
        ctx.program_folder = folder.Path();
        settings.Opt_Cover_Type = 2;
        settings.Opt_Print_Adjust = 0;
        settings.Opt_Print_Tax = 1;
    }
    bool Run(bool separate = false) {
        ctx.Separate_Flag = separate ? "F" : "";
        ok = Workbook_Build(ctx, model, settings, Statement_Passes(Breakdown_Pass));
        return ok;
    }
    std::string Message() const { return window.messages.empty() ? std::string() : window.messages[0]; }
    // Needs a workbook and an existing sheet name, since neither pointer is checked.
    workbook::Sheet& Sheet(std::string_view name = "計算書") { return *ctx.book->Find_Sheet(name); }
    // Takes a cell name: "J55" reads row 55, column 10. Of a range only the first cell is read,
    // and the text must parse.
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
        // Only rows the sheet holds are visited, so a search for an empty text does not find a row
        // that was never written.
        for (const auto& [row, line] : Sheet().Rows())
            if (row >= from && Sheet().Get_Formula(row, col) == text) return row;
        return 0;
    }
};

// The empty name for other alignments is what makes Dump leave the alignment out.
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

// One line per written cell of rows first..last: cell, formula or value, and the number format and
// alignment where the cell has them.
inline std::string Dump(workbook::Sheet& sheet, int first, int last) {
    std::string out;
    for (const auto& [row, line] : sheet.Rows()) {
        if (row < first || row > last) continue;
        for (const auto& [col, cell] : line.cells) {
            std::string content = sheet.Get_Formula(row, col);
            // A cell without content is skipped together with its format and comment, so a change
            // to styling alone on empty cells does not show in a dump.
            if (content.empty()) continue;
            const workbook::Style& style = sheet.Style_Of(row, col);
            // A full line reads like "J63 =ROUNDDOWN(J62/100,0) [#,##0] <right> {note}", with each
            // part after the content left out when it is General or empty.
            out += workbook::Cell_Name(row, col) + " " + content;
            if (style.number_format != "General") out += " [" + style.number_format + "]";
            if (*Align_Name(style.h_align)) out += std::string(" <") + Align_Name(style.h_align) + ">";
            if (!cell.comment.empty()) out += " {" + cell.comment + "}";
            out += "\n";
        }
    }
    return out;
}

// Compares a dump with its golden file in tests/fixtures/breakdown_blocks; with VALKARO_GOLDEN_WRITE set
// the file is written instead (review the difference before committing it).
inline void Expect_Golden(const std::string& dump, const std::string& name) {
    fs::path file = fs::path(VALKARO_FIXTURES_DIR) / "breakdown_blocks" / (name + ".txt");
    // Being set is enough, even to an empty value. Nothing is compared in this mode, so the test
    // passes whatever the dump holds.
    if (std::getenv("VALKARO_GOLDEN_WRITE")) {
        fs::create_directories(file.parent_path());
        test_support::Write_Bytes(file, dump);
        return;
    }
    // A failed ASSERT leaves only this function; the calling test goes on with its next statement.
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string golden = test_support::Read_Bytes(file);
    if (dump == golden) return;
    std::size_t at = 0;
    while (at < dump.size() && at < golden.size() && dump[at] == golden[at]) ++at;
    // Steps back from the first difference to the start of its line. For "A1 x\nB1 y\n" against
    // "A1 x\nB1 z\n" the difference is at 8, the newline before it at 4, and the line starts at 5,
    // so "B1 y" and "B1 z" are reported.
    std::size_t start = dump.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    // The texts agree up to the difference, so one start serves both. Without a further newline
    // the rest of the text is taken, which is empty for a dump that ends early at a line end.
    auto line_at = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    ADD_FAILURE() << name << ": built \"" << line_at(dump) << "\", golden \"" << line_at(golden) << "\"";
}

}  // namespace block_fixture
