#include "tools/check/format_upgrade.h"

#include <string>
#include <string_view>

#include "common/consumption_tax.h"
#include "common/regular_file.h"
#include "editor/excel/template_rate.h"
#include "platform/workbook/xlsx.h"

namespace check {

namespace {

constexpr std::string_view Portrait_Cover = "表書";
constexpr std::string_view Landscape_Cover = "新表書横";
constexpr std::string_view Free_Portrait = "フリータイプ縦";
constexpr std::string_view Free_Landscape = "フリータイプ横";
constexpr std::string_view Statement_Sheet = "新積算書横";
constexpr std::string_view Section_Head = "　 brevak.org ： ";

// Whether a worksheet has exactly this name (every position is looked at; a trailing blank counts).
bool Has_Sheet_Named(const workbook::Workbook& book, std::string_view name) {
    bool found = false;
    for (int i = 0; i < book.Sheet_Count(); ++i) {
        if (book.Sheet_At(i)->Name() == name) found = true;
    }
    return found;
}

workbook::Status Missing_Sheet(std::string_view name) {
    return workbook::Status::Fail("シート［" + std::string(name) + "］がありません");
}

// Copies `model` right after itself and names the copy `name`.
workbook::Status Add_Copy(workbook::Workbook& book, std::string_view model, std::string_view name) {
    if (!book.Find_Sheet(model) || book.Find_Sheet(model)->Name() != model) return Missing_Sheet(model);
    std::string copy;
    workbook::Status status = book.Copy_Sheet_After(model, &copy);
    if (!status.ok) return status;
    return book.Rename_Sheet(copy, name);
}

void Append_Failure(Report& report, const std::filesystem::path& path, std::string_view cause) {
    report.Append_Section(std::string(Section_Head) + "\n　 出力書式ファイル「" + path.string() + "」を更新できませんでした（" +
                          std::string(cause) + "）。");
}

}  // namespace

std::string Rate_Section(const std::vector<editor_excel::Rate_Change>& changes) {
    std::string section = std::string(Section_Head) + "\n　 出力書式ファイルの\n　 消費税率を" +
                          common::Consumption_Tax_Percent_Text() + "％に改めました。";
    for (const editor_excel::Rate_Change& change : changes)
        section += "\n　 ［" + change.sheet + "］" + editor_excel::Rate_Place_Text(change) + "：\n　 　" +
                   change.before + " → " + change.after;
    return section;
}

workbook::Status Add_Free_Sheets(workbook::Workbook& book, bool& added) {
    added = false;
    if (!Has_Sheet_Named(book, Free_Portrait)) {
        workbook::Status status = Add_Copy(book, Portrait_Cover, Free_Portrait);
        if (!status.ok) return status;
        added = true;
    }
    if (!Has_Sheet_Named(book, Free_Landscape)) {
        workbook::Status status = Add_Copy(book, Landscape_Cover, Free_Landscape);
        if (!status.ok) return status;
        added = true;
    }
    return workbook::Status::Ok();
}

workbook::Status Has_Adjustment_Rows(const workbook::Workbook& book, bool& present) {
    const workbook::Sheet* sheet = book.Find_Sheet(Statement_Sheet);
    if (!sheet) return Missing_Sheet(Statement_Sheet);
    present = sheet->Find("改め計").has_value();
    return workbook::Status::Ok();
}

workbook::Status Add_Adjustment_Rows(workbook::Workbook& book) {
    workbook::Sheet* sheet = book.Find_Sheet(Statement_Sheet);
    if (!sheet) return Missing_Sheet(Statement_Sheet);
    // Row 23 (B to J) repeated in row 24: values, formulas and formats.
    workbook::Status status =
        book.Copy_Range(*sheet, workbook::Range{23, 2, 23, 10}, *sheet, workbook::Cell_Pos{24, 2}, workbook::Paste_Kind::All);
    if (!status.ok) return status;
    struct Entry {
        int row, col;
        std::string input;
    };
    // B10 is the amount before tax, as the cover's layout takes it: 改め計, not 改め計 plus its tax.
    const Entry entries[] = {
        {10, 2, "=J22"},           {20, 2, "小　計"},
        {20, 10, "=SUM(J14:J19)"}, {21, 2, "調整額"},
        {22, 2, "改め計"},         {22, 10, "=SUM(J20-J21)"},
        {23, 2, "消費税"},         {23, 10, common::Consumption_Tax_Row_Formula("J22")},
        {24, 2, "合　計"},         {24, 10, "=SUM(J22:J23)"},
    };
    for (const Entry& e : entries) {
        status = sheet->Set_Formula(e.row, e.col, e.input);
        if (!status.ok) return status;
    }
    for (int row = 20; row <= 24; ++row) {
        status = sheet->Set_Horizontal_Alignment(workbook::Range{row, 2, row, 2}, workbook::H_Align::Center);
        if (!status.ok) return status;
    }
    return workbook::Status::Ok();
}

std::string Format_Upgrade(const std::filesystem::path& path, Report& report) {
    // Looked at as every program looks at a template: what stands there is told by its own reason.
    const common::File_Check template_file = common::Check_Readable_File(path);
    if (!template_file.Readable()) {
        Append_Failure(report, path, template_file.reason);
        return {};
    }
    workbook::Read_Result read = workbook::Read_Xlsx_File(path);
    if (!read.ok()) {
        Append_Failure(report, path, "読み込めません：" + read.message);
        return {};
    }
    workbook::Workbook& book = *read.book;

    std::string notice;  // of the first write: the one that replaced the template as it was
    bool added = false;
    workbook::Status status = Add_Free_Sheets(book, added);
    if (!status.ok) {
        Append_Failure(report, path, status.message);
        return {};
    }
    bool present = false;
    status = Has_Adjustment_Rows(book, present);
    if (!status.ok) {
        Append_Failure(report, path, status.message);
        return {};
    }
    if (added) {
        status = workbook::Write_Xlsx_File(book, path);
        if (!status.ok) {
            Append_Failure(report, path, "書き込めません：" + status.message);
            return {};
        }
        notice = std::move(status.notice);
        report.Append_Section(std::string(Section_Head) +
                              "\n　 出力書式ファイルに\n　 ［フリータイプ縦］と\n　 ［フリータイプ横］を追加しました。");
    }
    if (!present) {
        status = Add_Adjustment_Rows(book);
        if (status.ok) status = workbook::Write_Xlsx_File(book, path);
        if (!status.ok) {
            Append_Failure(report, path, "書き込めません：" + status.message);
            return notice;  // of the sheets added before, which stay
        }
        // After a first write the template is this user's: a second one leaves nobody out.
        if (notice.empty()) notice = std::move(status.notice);
        report.Append_Section(
            std::string(Section_Head) +
            "\n　 出力書式ファイルの\n　 ［新積算書横］に\n　 調整金額計算式を追加しました。");
    }
    // A template of another consumption tax rate is not up to date, whatever rows it holds.
    const std::vector<editor_excel::Rate_Change> changes = editor_excel::Tax_Rate_Bring_Up(book);
    if (changes.empty()) {
        if (present) report.Append_Section(std::string(Section_Head) + "出力書式ファイルは最新の状態です。");
        return notice;
    }
    status = workbook::Write_Xlsx_File(book, path);
    if (!status.ok) {
        Append_Failure(report, path, "書き込めません：" + status.message);
        return notice;
    }
    if (notice.empty()) notice = std::move(status.notice);
    report.Append_Section(Rate_Section(changes));
    return notice;
}

}  // namespace check
