// What brevak's three buttons do to the built workbook: the sheets the preview shows (the layout's cover
// renamed 表紙 once), the saved copy that keeps 鑑 and 計算書, and the end that writes the workbook over
// "brevak.xls" without 代価表.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/workbook/workbook.h"

namespace brevak {

inline constexpr const char* Preview_Cover_Name = "表紙";

// Layouts 1 and 2: the cover 表書 or 表書横 becomes 表紙 unless the workbook has one; the preview shows
// 表紙 and 計算書 (those of them that exist).
std::vector<std::string> Preview_Sheets(workbook::Workbook& book, int layout);

// 保存: 表紙 becomes 鑑 (a template that has 鑑 keeps its own and 表紙 goes), every other sheet but 計算書 is
// deleted, and the copy is written whole to `chosen` (".xlsx" added to a name without an extension). A
// failure says so in Japanese with the file name; a save that went through carries its notice.
workbook::Status Copy_Save(workbook::Workbook& book, const std::filesystem::path& chosen);

// The workbook 終了 writes: "brevak.xls" in the program folder.
std::filesystem::path End_Save_Path(const std::filesystem::path& program_folder);
// 終了: 代価表 deleted when present and the workbook written whole over "brevak.xls" in the program folder,
// told as Copy_Save tells its copy.
workbook::Status End_Save(workbook::Workbook& book, const std::filesystem::path& program_folder);

}  // namespace brevak
