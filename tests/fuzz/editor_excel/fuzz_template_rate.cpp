// Fuzz target: the consumption tax of a template brought to the rate in force, on any text a template may
// hold. The input is laid into a small template in every place a rate is looked for: a text and a formula on
// the tax row of a statement sheet and on a cover, a text elsewhere, a comment, a page header. The bring-up
// never crashes, writes only what a sheet takes (a formula brought up still parses), and a second bring-up
// finds nothing more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/excel/template_rate.h"
#include "platform/workbook/formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    workbook::Workbook book;
    workbook::Sheet* statement = nullptr;
    workbook::Sheet* cover = nullptr;
    book.Add_Sheet("新積算書横", &statement);
    book.Add_Sheet("表書", &cover);
    statement->Set_Text(23, 2, "消費税");
    statement->Set_Text(23, 11, input);
    statement->Set_Text(5, 1, input);
    statement->Add_Comment(5, 1, input);
    statement->Page().header = input;
    // A formula only where it is one: the sheet refuses the others as the spreadsheet does.
    const std::string formula = input.empty() || input[0] != '=' ? "=" + input : input;
    statement->Set_Formula(23, 10, formula);
    cover->Set_Formula(12, 3, formula);
    cover->Set_Text(24, 6, input);

    for (const editor_excel::Rate_Change& change : editor_excel::Tax_Rate_Bring_Up(book)) {
        if (change.place != editor_excel::Rate_Change::Place::Cell) continue;
        const workbook::Cell* cell = book.Find_Sheet(change.sheet)->Find_Cell(change.row, change.col);
        if (cell->Has_Formula() && workbook::Check_Formula(cell->formula)) __builtin_trap();
    }
    if (!editor_excel::Tax_Rate_Bring_Up(book).empty()) __builtin_trap();
    book.Recalculate();
    return 0;
}
