/*
 * Gets the built workbook ready for the preview, the chosen copy or the fixed file of the program
 * folder, renaming or deleting sheets in the open workbook itself, so that an earlier command
 * decides which sheet names a later one finds.
 */
#include "excel_output/output_commands.h"

#include "editor/excel/output_file.h"
#include "editor/excel/template_sheet_list.h"
#include "platform/workbook/xlsx.h"

namespace brevak {

std::vector<std::string> Preview_Sheets(workbook::Workbook& book, int layout) {
    if (!book.Find_Sheet(Preview_Cover_Name)) {
        // A layout other than 1 and 2 has no cover to rename. Once 表紙 exists, a further call
        // passes this step over.
        const char* cover = layout == 1 ? "表書" : layout == 2 ? "表書横" : nullptr;
        if (cover && book.Find_Sheet(cover)) book.Rename_Sheet(cover, Preview_Cover_Name);
    }
    std::vector<std::string> sheets;
    for (std::string_view name : {std::string_view(Preview_Cover_Name), editor_excel::Statement_Sheet_Name})
        if (book.Find_Sheet(name)) sheets.emplace_back(name);
    return sheets;
}

workbook::Status Copy_Save(workbook::Workbook& book, const std::filesystem::path& chosen) {
    if (book.Find_Sheet(Preview_Cover_Name) && !book.Find_Sheet(editor_excel::Cover_Sheet_Name))
        book.Rename_Sheet(Preview_Cover_Name, editor_excel::Cover_Sheet_Name);
    return editor_excel::Statement_Copy_Save(book, chosen);
}

std::filesystem::path End_Save_Path(const std::filesystem::path& program_folder) {
    return program_folder / "brevak.xls";
}

workbook::Status End_Save(workbook::Workbook& book, const std::filesystem::path& program_folder) {
    // Deleted before the write so that the file goes out without it; the sheet stays gone even
    // when the write fails.
    if (book.Find_Sheet("代価表")) book.Delete_Sheet("代価表");
    const std::filesystem::path path = End_Save_Path(program_folder);
    workbook::Status written = workbook::Write_Xlsx_File(book, path);
    if (!written.ok)
        return workbook::Status::Fail("ブック「" + path.filename().string() + "」を保存できませんでした。" +
                                      written.message);
    return written;
}

}  // namespace brevak
