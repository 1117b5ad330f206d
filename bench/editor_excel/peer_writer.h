// libxlsxwriter writing the final cells of a workbook this layer built (values, formulas with the values this
// layer computed, number formats, alignment and borders): the peer the estimate-workbook benches time.
#pragma once

#include <xlsxwriter.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/workbook/workbook.h"

namespace bench_peer {

// Returns one shared format per distinct look: the first cell with a look creates it, later cells
// get the same pointer from `known`. The formats belong to `book`, so a map must never be reused
// with another workbook.
inline lxw_format* Format_For(lxw_workbook* book, std::map<std::string, lxw_format*>& known,
                              const workbook::Style& style) {
    // A left or bottom line is enough to count as bordered; the peer then draws a thin line on all
    // four sides.
    const bool border =
        style.left != workbook::Border_Line::None || style.bottom != workbook::Border_Line::None;
    // The key must hold every property set below, or cells with different looks would share a
    // format. A bordered "0.00" cell whose alignment has the value 2 gives "0.00|2|b".
    const std::string key =
        style.number_format + "|" + std::to_string(static_cast<int>(style.h_align)) + (border ? "|b" : "");
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    lxw_format* format = workbook_add_format(book);
    // General is already the library's default, so it needs no call.
    if (style.number_format != "General") format_set_num_format(format, style.number_format.c_str());
    if (style.h_align == workbook::H_Align::Center) format_set_align(format, LXW_ALIGN_CENTER);
    if (style.h_align == workbook::H_Align::Left) format_set_align(format, LXW_ALIGN_LEFT);
    if (style.h_align == workbook::H_Align::Right) format_set_align(format, LXW_ALIGN_RIGHT);
    if (border) format_set_border(format, LXW_BORDER_THIN);
    known.emplace(key, format);
    return format;
}

// The final cells of the saved sheets, written by libxlsxwriter.
inline bool Build_Peer(workbook::Workbook& built, const std::filesystem::path& path) {
    lxw_workbook* book = workbook_new(path.string().c_str());
    std::map<std::string, lxw_format*> formats;
    for (int s = 0; s < built.Sheet_Count(); ++s) {
        workbook::Sheet& sheet = *built.Sheet_At(s);
        lxw_worksheet* out = workbook_add_worksheet(book, sheet.Name().c_str());
        for (const auto& [row, line] : sheet.Rows()) {
            for (const auto& [col, cell] : line.cells) {
                // Rows and columns count from 1 here and from 0 in libxlsxwriter, so row 1, column
                // 3 becomes 0, 2.
                const auto r = static_cast<lxw_row_t>(row - 1);
                const auto c = static_cast<lxw_col_t>(col - 1);
                lxw_format* format = Format_For(book, formats, sheet.Style_Of(row, col));
                // Formulas are tested first because such a cell also carries its computed value; a
                // result that is not a number is stored as 0.
                if (cell.Has_Formula())
                    worksheet_write_formula_num(out, r, c, cell.formula.c_str(), format,
                                                cell.value.Is_Number() ? cell.value.number : 0);
                else if (cell.value.Is_Number())
                    worksheet_write_number(out, r, c, cell.value.number, format);
                else if (cell.value.Is_Empty())
                    worksheet_write_blank(out, r, c, format);
                else
                    worksheet_write_string(out, r, c, workbook::Value_Text(cell.value).c_str(), format);
            }
        }
    }
    // Closing writes the file and frees the book with its formats, so the pointers in `formats`
    // are dead afterwards.
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace bench_peer
