// The estimate workbook saved by the user: the name it gets and the copy that keeps only 鑑, 内訳書 and
// 計算書, written whole or not at all.
#pragma once

#include <filesystem>
#include <string>

#include "editor/excel/block_operations.h"
#include "platform/workbook/workbook.h"

namespace editor_excel {

// The chosen name with ".xlsx" added when it has no extension; a name with an extension is kept.
std::filesystem::path Saved_Workbook_Path(const std::filesystem::path& chosen);

// The question asked before a workbook that another program has open (common::Open_Elsewhere_Lock) is
// replaced.
std::string Open_Elsewhere_Question(const std::filesystem::path& path);
// Whether the workbook at `path` may be replaced: no other program has it open, or the estimator answered OK
// to Open_Elsewhere_Question in `window` (no window: not replaced). Cancel leaves it to be tried again.
bool Replace_Allowed(Build_Window* window, const std::filesystem::path& path);

// Deletes every sheet but 鑑, 内訳書 and 計算書 from `book`, activates 鑑 and writes the workbook to
// Saved_Workbook_Path(chosen), whole or not at all. A failure says so in Japanese with the file name; a save
// that went through carries the notice of who can no longer write the file it replaced (workbook::Status).
workbook::Status Statement_Copy_Save(workbook::Workbook& book, const std::filesystem::path& chosen);

}  // namespace editor_excel
