// The saved estimate workbook.
#include "editor/excel/output_file.h"

#include <algorithm>
#include <vector>

#include "common/file_replace.h"
#include "editor/excel/template_sheet_list.h"
#include "platform/workbook/xlsx.h"

namespace editor_excel {

// Settles the file name, asks before replacing a workbook that is open elsewhere, and writes the
// reduced copy. Replace_Allowed has to be called before Statement_Copy_Save, which does not ask.
// The save works on the caller's own book, so the deleted sheets are gone from it afterwards.
std::filesystem::path Saved_Workbook_Path(const std::filesystem::path& chosen) {
    std::filesystem::path path = chosen;
    if (!path.has_extension()) path += ".xlsx";
    return path;
}

std::string Open_Elsewhere_Question(const std::filesystem::path& path) {
    return "ブック「" + path.filename().string() +
           "」は、ほかのプログラムで開かれています。\n上書きすると、そちらで開いている内容とは別のものに"
           "なります。上書きしますか？\n（そちらで閉じてからやり直すときは「キャンセル」）\n" +
           path.string();
}

bool Replace_Allowed(Build_Window* window, const std::filesystem::path& path) {
    if (!common::Open_Elsewhere_Lock(path)) return true;
    return window && window->Ask(Open_Elsewhere_Question(path), "ブックの上書き");
}

workbook::Status Statement_Copy_Save(workbook::Workbook& book, const std::filesystem::path& chosen) {
    std::filesystem::path path = Saved_Workbook_Path(chosen);
    const std::string name = path.filename().string();
    auto fail = [&](const std::string& why) {
        return workbook::Status::Fail("ブック「" + name + "」を保存できませんでした。" + why);
    };
    const std::string_view kept[] = {Cover_Sheet_Name, Separate_Sheet_Name, Statement_Sheet_Name};
    std::vector<std::string> others;
    for (const std::string& sheet : book.Sheet_Names())
        if (std::find(std::begin(kept), std::end(kept), sheet) == std::end(kept)) others.push_back(sheet);
    // Equal counts mean that none of the kept sheets exists. The test stands before the deletion,
    // so the book is still whole on this failure; with five sheets, two of them kept, `others`
    // holds three and the save goes on.
    if (static_cast<int>(others.size()) == book.Sheet_Count()) return fail("保存するシートがありません。");
    workbook::Status deleted = book.Delete_Sheets(others);
    if (!deleted.ok) return fail(deleted.message);
    if (book.Find_Sheet(Cover_Sheet_Name)) book.Activate(Cover_Sheet_Name);
    workbook::Status written = workbook::Write_Xlsx_File(book, path);
    if (!written.ok) return fail(written.message);
    // Returning the writer's own status passes its notice on to the caller.
    return written;
}

}  // namespace editor_excel
