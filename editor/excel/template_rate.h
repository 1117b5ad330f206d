// A template brought to the consumption tax in force. A template made while another rate was in force (a
// user's "brevak.go" of the 5 % days, a "brevak.org" shipped then) carries that rate in the formulas of its
// tax rows and covers and in the texts that name it, on sheets a layout uses and on those it does not. Every
// program that writes a workbook from a template (nimboEdit's build and its template copy, brevak's layouts
// and its full save, nimboCheck's upgrade) reads it through Read_Template, so whatever sheet it writes
// carries the one rate of common/consumption_tax.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx.h"

namespace editor_excel {

// One place of a template where another rate stood, and what it holds now.
struct Rate_Change {
    enum class Place : std::uint8_t { Cell, Comment, Header, Footer };
    std::string sheet;
    Place place = Place::Cell;
    int row = 0, col = 0;       // of a cell or its comment
    std::string before, after;  // as the cell's Formula reads (a number in plain decimal), the comment or the
                                // header or footer code
};

// "J23", "J23のコメント", "ヘッダー", "フッター": where a change stands on its sheet, as a report names it.
std::string Rate_Place_Text(const Rate_Change& change);

// Writes the rate in force into every place of every sheet of `book` where a consumption tax rate stands at
// another rate, and returns those places, sheet by sheet in the book's order, row by row. A rate is a whole
// percent from 1 to 25; one of another size is some other figure and stays. Where a rate stands:
// - the tax places: a row that holds a text naming the tax (消費税, 税率, 税込; blanks of either width left
//   out, editor::Space_Strip), and every cell of a cover sheet, whose figures are the amount, its tax and
//   their total;
// - a formula in a tax place: a factor written into it, whatever the form: "*0.05" (and "0.05*"), "*5%",
//   "*5/100", "/100*5", and the amount with its tax "*1.05"; each is rewritten in its own form ("*0.1",
//   "*10%", "*10/100", "/100*10", "*1.1"), the rest of the formula as it was written;
// - a number in a tax row between 0 and 1 (the rate a formula of the row multiplies by, or shows);
// - a text that names the tax, in a cell, a formula's quotes, a comment, the page header or footer: its first
//   percentage ("5％", "5%", "５％", "５ ％"); a text in a tax place that is a percentage alone ("（5％）");
//   the digits keep their width and the sign its own.
std::vector<Rate_Change> Tax_Rate_Bring_Up(workbook::Workbook& book);

// A template file read and brought up: the workbook (or why it could not be read) and what was brought up.
struct Template_Read {
    workbook::Read_Result read;
    std::vector<Rate_Change> changes;
};
// Reads the template at `path` (workbook::Read_Xlsx_File with `cells`) and brings every sheet of it up as
// Tax_Rate_Bring_Up does: those whose cells are read at once as it is read, with their changes listed; with
// workbook::Sheet_Cells::On_Use each other sheet as a build first reaches it, or as the workbook is written.
Template_Read Read_Template(const std::filesystem::path& path,
                            workbook::Sheet_Cells cells = workbook::Sheet_Cells::At_Once);

}  // namespace editor_excel
