#include "common/file_report.h"

#include <array>
#include <string_view>
#include <utility>

namespace common {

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
    return reason;
}

std::string Read_Detail_Text(const std::string& detail) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> Reasons{{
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
    // "line N, what: why" from the reader.
    std::string where;
    if (detail.starts_with("line ")) {
        const std::size_t comma = detail.find(',');
        if (comma != std::string::npos) where = detail.substr(5, comma - 5) + " 行目：";
    }
    for (const auto& [english, words] : Reasons)
        if (detail.find(english) != std::string::npos) return where + std::string(words);
    const std::string reason = Japanese_Reason(detail);
    return reason == detail ? detail : where + reason;
}

}  // namespace common
