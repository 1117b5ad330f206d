/*
 * Fills one of the three own table sets with the "*.bug" files of another table folder. The
 * request is checked first and the source listed completely before the target folder is created,
 * so a refused request or an empty source leaves nothing new on disk. The files are then copied
 * one by one, and a file that fails is reported by name while the rest still go across.
 */
#include "estimator/app/core/table_set_copy.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "common/file_replace.h"
#include "common/paths.h"
#include "common/steady_read.h"

namespace valkaro::app {

namespace fs = std::filesystem;

fs::path Table_Set_Folder(const fs::path& program_folder, int set, int edition) {
    if (set >= 1 && set <= 3) return program_folder / ("roro" + std::to_string(set));
    char buf[16];
    // Two digits keep edition 1 ("roro01") apart from own set 1 ("roro1").
    std::snprintf(buf, sizeof buf, "roro%02d", edition);
    return program_folder / buf;
}

Set_Copy_Result Copy_Table_Set(const fs::path& program_folder, int source_set, int edition, int target_set) {
    Set_Copy_Result r;
    if (target_set < 1 || target_set > 3) {
        r.message = "コピー先の歩掛番号が正しくありません。";
        return r;
    }
    if (source_set == target_set) {
        r.message = "コピー元とコピー先が同じです。";
        return r;
    }
    const fs::path wanted_source = Table_Set_Folder(program_folder, source_set, edition);
    auto source = common::Find_Existing(wanted_source);
    std::error_code ec;
    if (!source || !fs::is_directory(*source, ec)) {
        r.message = "コピー元のフォルダがありません。\n" + wanted_source.string();
        return r;
    }
    std::vector<fs::path> files;
    // A folder that cannot be opened gives an empty walk through `ec`, which ends in the message
    // for no data below.
    for (const auto& e : fs::directory_iterator(*source, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".bug" && e.is_regular_file(ec)) files.push_back(e.path());
    }
    if (files.empty()) {
        r.message = "コピー元に歩掛データがありません。\n" + source->string();
        return r;
    }
    const fs::path wanted_target = Table_Set_Folder(program_folder, target_set, 0);
    fs::path target = common::Find_Existing(wanted_target).value_or(wanted_target);
    if (!fs::is_directory(target, ec)) fs::create_directories(target, ec);
    // Looks at the disk again rather than at `ec`: what counts is that a folder stands there now.
    if (!fs::is_directory(target, ec)) {
        r.message = "コピー先のフォルダを作成できません。\n" + target.string();
        return r;
    }
    // A directory walk has no fixed order; sorting gives the copies and the failure list a stable
    // one.
    std::sort(files.begin(), files.end());
    std::string failed;
    for (const auto& f : files) {
        // A file of the same name in another letter case is replaced, as the copy did on the original system.
        const fs::path to = common::Resolve_In(target, f.filename().string());
        common::Write_Result w = common::Copy_File_Whole(f, to);
        if (w.ok) {
            // The calculation that follows reads the copies at once: they were put in place whole.
            common::Note_Own_Version(to, w.version);
            ++r.copied;
            if (!w.notice.empty()) r.notice += (r.notice.empty() ? "" : "\n") + w.notice;
        } else
            failed += "\n" + f.filename().string() + ": " + w.message;
    }
    // `copied` can be above 0 while `ok` is false: of five files with one failure, four are in
    // place.
    r.ok = failed.empty();
    if (!r.ok) r.message = "コピーできなかった歩掛データがあります。" + failed;
    return r;
}

}  // namespace valkaro::app
