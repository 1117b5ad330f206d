// What a sheet's page setup makes of its cells on paper, in points (1/72 inch): the paper, the part of it
// the margins leave, the rows and the scale the sheet prints at. The renderers and the builders measure
// with these alike.
#pragma once

#include "platform/workbook/workbook.h"

namespace workbook {

struct Points_Size {
    double width = 0, height = 0;
};

// Paper of a page setup, orientation applied. A paper this layer does not know prints on A4, as the
// spreadsheet falls back to its default paper.
Points_Size Paper_Of_Page(const Page_Setup& page);
// The paper less the margins (never less than half an inch each way).
Points_Size Printable_Of_Page(const Page_Setup& page);
// Height of a row on the sheet (before the page's scale): 0 when hidden.
double Printed_Row_Height(const Sheet& sheet, int row);
// The print area, or the used range (A1 on an empty sheet).
Range Print_Area_Of(const Sheet& sheet);
// The scale the page setup prints at (1 = 100 %), fit-to-pages applied.
double Page_Scale(const Sheet& sheet);

}  // namespace workbook
