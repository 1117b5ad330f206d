#include "editor/view/result_file.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "common/file_io.h"
#include "common/file_limits.h"

namespace editor {

namespace {

// The largest result file read, as the reader itself allows.
constexpr std::uintmax_t Max_Statement_Bytes = 256u << 20;

// Where the last entry of the text begins: the start of the last line whose field is a domain code
// ("$K…", quoted or not). Nothing when no entry begins in the text.
std::optional<std::size_t> Last_Entry_Start(std::string_view text) {
    std::optional<std::size_t> last;
    for (std::size_t start = 0; start < text.size();) {
        const std::string_view rest = text.substr(start);
        if (rest.starts_with("\"$K") || rest.starts_with("$K")) last = start;
        const std::size_t line_end = text.find('\n', start);
        if (line_end == std::string_view::npos) break;
        start = line_end + 1;
    }
    return last;
}

}  // namespace

Statement_Read Read_Statement(const std::filesystem::path& path, Estimate_Model& model) {
    Statement_Read result;
    const std::string path_text = path.string();
    if (auto problem = common::Whole_File_Problem(path, Max_Statement_Bytes)) {
        result.report = {false, path_text + "にエラーがありました。終了します。", "入力データチェック",
                         *problem};
        return result;
    }
    common::Read_Result file = common::Read_Cp932_File(path);
    if (!file.ok) {
        result.report = {false, path_text + "にエラーがありました。終了します。", "入力データチェック",
                         file.message};
        return result;
    }
    return Read_Statement_Text(file.text, path_text, model);
}

Statement_Read Read_Statement_Text(std::string_view text, const std::string& path_text,
                                   Estimate_Model& model) {
    Statement_Read result;
    result.report = Estimate_Text_Read(text, path_text, model);
    if (result.report.ok || !result.report.ends_early) return result;
    // A file cut short: the entries before the one it ends in.
    const auto start = Last_Entry_Start(text);
    if (!start) return result;
    Read_Report shorter = Estimate_Text_Read(text.substr(0, *start), path_text, model);
    if (!shorter.ok) return result;
    result.report = shorter;
    result.cut_short = true;
    result.notice = path_text + " は途中で切れています。読み込めたところまでを表示します。";
    return result;
}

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
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> Reasons{{
        {"the file ends inside a record", "ファイルが項目の途中で終わっています"},
        {"a count beyond the end of the file", "件数がファイルの残りより多くなっています"},
        {"a negative count", "件数が負の数です"},
        {"the number does not fit its field", "数値が大きすぎます"},
        {"the number is out of range", "数値が範囲外です"},
        {"not a number", "数値ではありません"},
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

std::string Write_Failure_Text(const std::filesystem::path& path, const Write_Report& report) {
    return path.string() + " に書き込めませんでした。\n" + Japanese_Reason(report.message);
}

}  // namespace editor
