/*
 * Turns English failure texts into Japanese by looking up fixed phrases in constant tables, and
 * builds the notices shown after a write. Read_Detail_Text takes the line number from a reader's
 * detail, then tries three ways in turn: the form with a quoted value, a search for a reader's
 * phrase, and Japanese_Reason for the system's phrases. A text that matches nothing comes back
 * unchanged, so an unknown failure still reaches the user in its own words.
 */
#include "common/file_report.h"

#include <array>
#include <string_view>
#include <utility>

namespace common {

// Finds a phrase anywhere in the text, so a path or other words around it do not hinder the match,
// but they are dropped from the answer. Case counts, and the first entry found wins.
std::string Japanese_Reason(const std::string& reason) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> Reasons{{
        {"Permission denied", "書き込みまたは読み込みの権限がありません"},
        {"Read-only file system", "読み取り専用の場所です"},
        {"No space left on device", "ディスクの空きが足りません"},
        {"Disk quota exceeded", "ディスクの割り当てを超えました"},
        {"File name too long", "ファイル名が長すぎます"},
        {"No such file or directory", "フォルダまたはファイルがありません"},
        {"Not a directory", "フォルダがありません"},
        {"Is a directory", "フォルダです"},
        {"no such file", "ファイルがありません"},
        {"File too large", "ファイルが大きすぎます"},
        {"Input/output error", "読み書きの途中で装置のエラーが起きました"},
        {"not a Shift-JIS text", "Shift-JIS でない文字があります"},
    }};
    for (const auto& [system, words] : Reasons)
        if (reason.find(system) != std::string::npos) return std::string(words);
    // Read_Detail_Text compares this result with its input to learn that no phrase matched, so the
    // text must come back unaltered.
    return reason;
}

namespace {

// Why the estimate reader stopped, in its words and in the user's.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> Read_Reasons{{
    {"the file ends inside a record", "ファイルが項目の途中で終わっています"},
    {"a count beyond the end of the file", "件数がファイルの残りより多くなっています"},
    {"a negative count", "件数が負の数です"},
    {"the number does not fit its field", "数値が大きすぎます"},
    {"the number is out of range", "数値が範囲外です"},
    {"not a number", "数値ではありません"},
    {"text where a number belongs", "数値の欄に文字があります"},
    {"no table tag", "表の区分（$K）で始まらない項目があります"},
    {"more records than the progress scale can count", "項目の数が多すぎて読めません"},
    {"no such table", "表の番号が正しくありません"},
    {"no such row", "行の番号が正しくありません"},
    {"no such item", "項目の番号が正しくありません"},
    {"division by zero", "０で割る計算があります"},
    {"overflow", "金額が大きすぎます"},
    {"more than 10 content lines", "内容の行が10行を超えています"},
    {"more than 10 heads", "職種が10を超えています"},
    {"call for more lists than memory allows", "件数が大きすぎて読めません"},
    {"cannot be opened", "ファイルを開けません"},
    {"read error", "読み込みの途中でエラーが起きました"},
}};

// The fields of the result file whose value the estimate reader may refuse, as the user knows them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> Read_Fields{{
    {"table number", "表の番号"},
    {"row number", "行の番号"},
    {"item number", "項目の番号"},
    {"line flag", "補正欄の区分"},
    {"line count", "明細の行数"},
    {"line quantity", "明細の数量"},
    {"line unit price", "明細の単価"},
    {"line amount", "明細の金額"},
    {"base quantity", "基準数量"},
    {"field 16", "数量"},
    {"correction rate", "補正の値"},
    {"field 48", "補正率"},
    {"field 50", "補正欄の値"},
    {"field 51", "金額"},
    {"head count", "職種の数"},
    {"head value", "職種の単価"},
    {"breakdown row count", "内訳の行数"},
    {"breakdown value", "内訳の人工"},
    {"content count", "内容の行数"},
    {"comment field 5", "コメントの値"},
    {"comment line count", "コメントの行数"},
    {"labour subtotal flag", "人件費小計の設定"},
    {"reference flag", "参照表示の設定"},
    {"decimals option", "小数の設定"},
    {"adjustment", "調整額"},
}};

// Compares the whole key, not a part of it, so the caller must cut the phrase out exactly. The
// result views either the table or the caller's text, which must outlive it.
template <std::size_t N>
std::string_view Words_For(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                           std::string_view english) {
    for (const auto& [key, words] : table)
        if (key == english) return words;
    return english;
}

}  // namespace

std::string Read_Detail_Text(const std::string& detail) {
    // "line N, what: why" from the reader.
    std::string where;
    if (detail.starts_with("line ")) {
        const std::size_t comma = detail.find(',');
        if (comma != std::string::npos) {
            where = detail.substr(5, comma - 5) + " 行目：";
            // "line N, field: why: "text"": a value of the field that is not what its place holds, shown.
            const std::size_t field = comma + 2;
            const std::size_t why = detail.find(": ", field);
            const std::size_t text = why == std::string::npos ? why : detail.find(": \"", why + 2);
            // The colon, the blank and two quotes take four characters; with fewer, one quote
            // would pass for both ends and the length of the shown value would wrap below zero.
            if (text != std::string::npos && detail.size() >= text + 4 && detail.back() == '"') {
                const std::string_view view(detail);
                return where + std::string(Words_For(Read_Reasons, view.substr(why + 2, text - why - 2))) +
                       "（" + std::string(Words_For(Read_Fields, view.substr(field, why - field))) + "「" +
                       std::string(view.substr(text + 3, detail.size() - text - 4)) + "」）";
            }
        }
    }
    for (const auto& [english, words] : Read_Reasons)
        if (detail.find(english) != std::string::npos) return where + std::string(words);
    const std::string reason = Japanese_Reason(detail);
    // An unmatched detail goes back without `where`, since a line number it began with is still in
    // it.
    return reason == detail ? detail : where + reason;
}

std::string Replaced_Characters_Notice(const std::filesystem::path& path) {
    return path.string() + ": Shift-JIS で表せない文字を \"?\" として書きました。";
}

void Add_Notice(std::string& notice, const std::string& said) {
    // An empty sentence would otherwise add a stray line break to a notice that already has text.
    if (said.empty()) return;
    notice += (notice.empty() ? "" : "\n") + said;
}

}  // namespace common
