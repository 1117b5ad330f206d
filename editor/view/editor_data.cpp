/*
 * Recalculates the statement the session holds and words what the user is told about it. After a
 * successful recalculation the row amounts of each table are compared with those kept from the one
 * before. A difference in a table that holds calculation figures adds a notice, which waits in the
 * session until it is taken. Statement_Opened must run when another statement replaces the model,
 * or its rows would be compared with the old statement's.
 */
#include "editor/view/editor_data.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/paths.h"
#include "editor/model/closing_lines.h"
#include "editor/view/result_file.h"

namespace editor {

std::filesystem::path Editor_Session::Data_File() const {
    return common::Resolve_In(Program_Folder / "data", Result_File_Name);
}

namespace {

// The amounts of the table's rows that closing lines are worked out from: every row but the closing rows with
// figures of the calculation's, whose amounts follow those figures.
std::vector<double> Closing_Rows(const Estimate_Table& table) {
    std::vector<double> amounts;
    // Rows count from 1 and entry 0 is skipped. The smaller limit keeps the loop inside the
    // vector: Row_Count 12 with 10 entries reads rows 1 to 9, and an empty vector gives -1, so no
    // row is read.
    const std::int32_t rows =
        std::min<std::int32_t>(table.Row_Count, static_cast<std::int32_t>(table.Rows.size()) - 1);
    for (std::int32_t r = 1; r <= rows; ++r) {
        const Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        if (!Holds_Calculation_Figures(table, row)) amounts.push_back(row.Row_Amount);
    }
    return amounts;
}

}  // namespace

void Editor_Session::Statement_Opened() {
    Closing_Notice.clear();
    Closing_Rows_Seen.clear();
    Closing_Told.clear();
}

std::string Editor_Session::Take_Closing_Notice() {
    std::string notice;
    notice.swap(Closing_Notice);
    return notice;
}

Recalc_Report Editor_Session::Recalc() {
    Recalc_Report report = Recalc(model);
    Recalc_Message = report.ok ? std::string() : report.message;
    // A failed recalculation leaves the kept amounts alone, so the edit still counts as a change
    // at the next one that succeeds.
    if (!report.ok) return report;
    // With nothing kept yet, this pass only records the amounts to compare with later; no table
    // counts as changed.
    const bool first = Closing_Rows_Seen.empty();
    Closing_Rows_Seen.resize(std::max(Closing_Rows_Seen.size(), model.Estimate_Tables.size()));
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        const Estimate_Table& table = model.Estimate_Tables[t];
        std::vector<double> rows = Closing_Rows(table);
        // Both the number of rows and their exact amounts are compared, so an added row with
        // amount 0 is a change too.
        const bool changed = !first && rows != Closing_Rows_Seen[t];
        Closing_Rows_Seen[t] = std::move(rows);
        const auto number = static_cast<std::int32_t>(t);
        // The amounts were stored above even for a table skipped here, so the next comparison is
        // with this state.
        if (!changed || std::find(Closing_Told.begin(), Closing_Told.end(), number) != Closing_Told.end())
            continue;
        const std::vector<std::string> figures = Calculation_Figures(table);
        if (figures.empty()) continue;
        Closing_Told.push_back(number);
        if (!Closing_Notice.empty()) Closing_Notice += "\n\n";
        Closing_Notice += Closing_Notice_Text(table, figures);
    }
    return report;
}

Recalc_Report Editor_Session::Recalc(Estimate_Model& other) {
    return Estimate_Recalc(other, calc, settings.Opt_Round_Mode, Data_File().string());
}

std::optional<std::string> Workbook_Refusal(const Editor_Session& session) {
    // Totals_Valid alone decides; Recalc_Message only adds the reason when there is one.
    if (session.model.Totals_Valid) return std::nullopt;
    std::string text =
        "最後の再計算ができなかったため、計算書を作成できません。金額を直してから実行して下さい。";
    if (!session.Recalc_Message.empty()) text += "\n" + session.Recalc_Message;
    return text;
}

std::string Closing_Notice_Text(const Estimate_Table& table, const std::vector<std::string>& figures) {
    std::string names;
    for (const std::string& figure : figures) names += (names.empty() ? "" : "、") + figure;
    // A calculation in Valkaro would give these figures anew, but from the data-entry forms: it rebuilds the
    // statement and drops every edit made here, so it is told as what it does, not advised as a remedy.
    return "「" + table.Domain_Name +
           "」の締めの行のうち、次の金額や率は Valkaro で計算した時のままで、この編集では求め直して"
           "いません。\n　" +
           names +
           "\n項目の金額と合計は、編集に合わせて求め直しています。Valkaro で計算し直すと、計算書は"
           "入力画面の内容から作り直され、nimboEdit で編集した内容は失われます。";
}

std::string Changed_File_Question_Text(const std::filesystem::path& path) {
    return path.string() +
           "\nは、nimboEditが読み込んだ後に別のプログラム（新しい計算など）が書き換えています。"
           "\n編集した内容で上書きすると、書き換えられた内容は失われます。";
}

std::string Changed_File_Kept_Text(const std::filesystem::path& path) {
    return path.string() +
           "\nは、nimboEditが読み込んだ後に別のプログラム（新しい計算など）が書き換えています。"
           "\n編集した内容はこのファイルに書き込んでいません。終了するときに別名で保存できます。";
}

}  // namespace editor
