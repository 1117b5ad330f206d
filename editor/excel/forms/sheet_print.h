// Printing the statement sheet 計算書 of a built workbook on the default printer; on a machine without a
// printer the pages go to a PDF file instead.
#pragma once

#include <filesystem>

#include "editor/excel/block_operations.h"

namespace editor_excel {

// Prints 計算書; without a printer writes it to `pdf` instead. The status says what failed.
workbook::Status Statement_Print(Excel_Context& ctx, const std::filesystem::path& pdf);

}  // namespace editor_excel
