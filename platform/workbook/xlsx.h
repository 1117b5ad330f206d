// Office Open XML (.xlsx) files of a workbook: write (every formula with its computed value) and read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/workbook/workbook.h"

namespace workbook {

// Result of reading a file: the workbook, or why it was refused (naming the file part and what was wrong).
struct Read_Result {
    std::unique_ptr<Workbook> book;
    std::string message;
    bool ok() const { return book != nullptr; }
};

// When the cells of a file's sheets are made.
enum class Sheet_Cells : std::uint8_t {
    At_Once,  // as the file is read
    // When each sheet is first reached (Workbook::Fill_On_Use): a template of many sheets of which a build
    // uses a few. Every sheet is read and checked as the file is opened all the same, and the file is kept
    // to read each sheet's part again.
    On_Use,
};

// Reads an .xlsx file. A file that is not a zip archive, lacks a required part, holds malformed XML or
// cells beyond the sheet limits is refused; nothing is half-read.
Read_Result Read_Xlsx_File(const std::filesystem::path& path, Sheet_Cells cells = Sheet_Cells::At_Once);
// The same from the bytes of a file (kept in a copy of their own when the cells are made on use).
Read_Result Read_Xlsx_Bytes(std::string_view bytes, Sheet_Cells cells = Sheet_Cells::At_Once);

// The bytes of the .xlsx file of a workbook; formulas are recalculated first. Fails only when the
// archive cannot be made (or the workbook has no sheet); `bytes` is then left empty.
Status Write_Xlsx_Bytes(Workbook& book, std::string& bytes);
// Writes the workbook to a file, whole or not at all (an existing file stays whole when writing fails). A
// file replaced keeps who may write it where it can (common::Replace_File_Whole); where it cannot, the write
// goes through and `notice` says who can no longer write the file.
Status Write_Xlsx_File(Workbook& book, const std::filesystem::path& path);

}  // namespace workbook
