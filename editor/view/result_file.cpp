#include "editor/view/result_file.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "common/file_limits.h"
#include "common/file_report.h"
#include "common/file_version.h"
#include "common/regular_file.h"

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

// A reading that failed because the file ends inside an entry is done again on the entries before that
// one (`read` reads the text: decoded or the file's bytes, whose lines begin alike).
template <class Read>
Statement_Read Read_Again_If_Cut_Short(Statement_Read result, std::string_view text,
                                       const std::string& path_text, Estimate_Model& model, Read&& read) {
    if (result.report.ok || !result.report.ends_early) return result;
    // A file cut short: the entries before the one it ends in.
    const auto start = Last_Entry_Start(text);
    if (!start) return result;
    Read_Report shorter = read(text.substr(0, *start), path_text, model, Reader_Settings{});
    if (!shorter.ok) return result;
    result.report = shorter;
    result.cut_short = true;
    result.notice = path_text + " は途中で切れています。読み込めたところまでを表示します。";
    return result;
}

std::function<void(const std::filesystem::path&)>& Statement_Read_Hook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

}  // namespace

void Set_Statement_Read_Hook(std::function<void(const std::filesystem::path&)> hook) {
    Statement_Read_Hook() = std::move(hook);
}

Statement_Bytes Read_Statement_Bytes(const std::filesystem::path& path, const common::File_Version* handed) {
    if (const auto& hook = Statement_Read_Hook()) hook(path);
    Statement_Bytes file;
    file.path_text = path.string();
    if (auto problem = common::Whole_File_Problem(path, Max_Statement_Bytes)) {
        file.failure = {false, file.path_text + "にエラーがありました。終了します。", "入力データチェック",
                        *problem};
        return file;
    }
    // The file's own bytes are parsed: only its texts are decoded, as they are taken.
    common::Read_Result read = common::Read_File_Bytes(path, Max_Statement_Bytes, handed);
    if (read.replaced) {
        file.failure = Handed_Replaced_Report(std::move(read.message));
        return file;
    }
    if (!read.ok) {
        file.failure = {false, file.path_text + "にエラーがありました。終了します。", "入力データチェック",
                        read.message};
        return file;
    }
    file.bytes = std::move(read.text);
    file.version = read.version;
    return file;
}

Statement_Read Read_Statement(const Statement_Bytes& file, Estimate_Model& model) {
    Statement_Read result;
    if (!file.failure.ok) {
        result.report = file.failure;
        return result;
    }
    result.report = Estimate_Bytes_Read(file.bytes, file.path_text, model);
    return Read_Again_If_Cut_Short(std::move(result), file.bytes, file.path_text, model, Estimate_Bytes_Read);
}

Statement_Read Read_Statement(const std::filesystem::path& path, Estimate_Model& model) {
    return Read_Statement(Read_Statement_Bytes(path), model);
}

Statement_Read Read_Statement_Text(std::string_view text, const std::string& path_text,
                                   Estimate_Model& model) {
    Statement_Read result;
    result.report = Estimate_Text_Read(text, path_text, model);
    return Read_Again_If_Cut_Short(std::move(result), text, path_text, model, Estimate_Text_Read);
}

std::string Write_Failure_Text(const std::filesystem::path& path, const Write_Report& report) {
    return path.string() + " に書き込めませんでした。\n" + common::Japanese_Reason(report.message);
}

}  // namespace editor
