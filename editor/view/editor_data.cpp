#include "editor/view/editor_data.h"

#include "common/paths.h"
#include "editor/view/result_file.h"

namespace editor {

std::filesystem::path Editor_Session::Data_File() const {
    return common::Resolve_In(Program_Folder / "data", Result_File_Name);
}

void Editor_Session::Note_Version(const std::filesystem::path& path, const common::File_Version& version) {
    Known_Versions.Note(path, version);
}

bool Editor_Session::Changed_Since_Known(const std::filesystem::path& path) const {
    return Known_Versions.Changed_Since_Known(path);
}

Recalc_Report Editor_Session::Recalc() {
    Recalc_Report report = Recalc(model);
    Recalc_Message = report.ok ? std::string() : report.message;
    return report;
}

Recalc_Report Editor_Session::Recalc(Estimate_Model& other) {
    return Estimate_Recalc(other, calc, settings.Opt_Round_Mode, Data_File().string());
}

std::optional<std::string> Workbook_Refusal(const Editor_Session& session) {
    if (session.model.Totals_Valid) return std::nullopt;
    std::string text =
        "最後の再計算ができなかったため、計算書を作成できません。金額を直してから実行して下さい。";
    if (!session.Recalc_Message.empty()) text += "\n" + session.Recalc_Message;
    return text;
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
