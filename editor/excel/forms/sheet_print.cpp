// The statement sheet printed through the workbook view.
#include "editor/excel/forms/sheet_print.h"

#include <QPrinterInfo>

#include "editor/excel/template_sheet_list.h"
#include "platform/workbook_view/sheet_view.h"

namespace editor_excel {

// Checks the book and then the sheet before choosing the output, so a missing one comes back as a
// message and nothing is printed.
workbook::Status Statement_Print(Excel_Context& ctx, const std::filesystem::path& pdf) {
    if (!ctx.book) return workbook::Status::Fail("印刷する計算書がありません");
    const std::vector<std::string> sheets{std::string(Statement_Sheet_Name)};
    if (!ctx.book->Find_Sheet(Statement_Sheet_Name))
        return workbook::Status::Fail("シート「計算書」がありません");
    // One printer is enough to rule out the PDF, whether it is the default or merely installed.
    if (QPrinterInfo::defaultPrinter().isNull() && QPrinterInfo::availablePrinters().isEmpty())
        return workbook_view::Print_To_Pdf(*ctx.book, sheets, pdf.string());
    return workbook_view::Print_To_Default_Printer(*ctx.book, sheets);
}

}  // namespace editor_excel
