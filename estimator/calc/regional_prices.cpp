// Regional price sets.
#include "estimator/calc/regional_prices.h"

#include <algorithm>
#include <cctype>

#include "common/code_page.h"
#include "common/file_replace.h"
#include "common/paths.h"
#include "common/steady_read.h"

namespace valkaro::calc {

const std::vector<Region>& Regions() {
    // Built on the first call and shared afterwards; the views point at string literals, so they
    // stay valid for the program's life.
    static const std::vector<Region> regions = {
        {"東北・北海道", {"北海道", "青森県", "岩手県", "山形県", "秋田県", "宮城県", "福島県"}},
        {"関東・甲信越",
         {"茨城県", "群馬県", "埼玉県", "山梨県", "新潟県", "神奈川県", "千葉県", "長野県", "東京都",
          "栃木県"}},
        {"東海・北陸", {"愛知県", "岐阜県", "三重県", "静岡県", "石川県", "富山県", "福井県"}},
        {"近畿", {"京都府", "滋賀県", "大阪府", "奈良県", "兵庫県", "和歌山県"}},
        {"中国", {"岡山県", "広島県", "山口県", "鳥取県", "島根県"}},
        {"四国", {"愛媛県", "香川県", "高知県", "徳島県"}},
        {"九州・沖縄", {"宮崎県", "熊本県", "佐賀県", "鹿児島県", "大分県", "長崎県", "福岡県", "沖縄県"}},
    };
    return regions;
}

// Cuts by characters rather than bytes, since a kanji takes several bytes: "青森県" gives "青森" and
// "京都府" gives "京都".
std::string Prefecture_Folder_Name(std::string_view prefecture) {
    if (prefecture == "北海道") return std::string(prefecture);
    const std::size_t n = common::Char_Count(prefecture);
    // An empty name is caught first because n - 1 on an unsigned zero would wrap to a huge count.
    return n == 0 ? std::string() : common::Left_Chars(prefecture, n - 1);
}

std::filesystem::path Prefecture_Source_Folder(const std::filesystem::path& program_folder,
                                               std::string_view region, std::string_view prefecture) {
    const std::filesystem::path path =
        program_folder / "単価データ" / std::string(region) / Prefecture_Folder_Name(prefecture);
    // With no match on disk the path is returned as built, so the result may name a folder that
    // does not exist.
    return common::Find_Existing(path).value_or(path);
}

std::vector<std::string> Price_Entries(const std::filesystem::path& source_folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop ends and
    // the names gathered so far are returned.
    for (std::filesystem::directory_iterator it(source_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::string upper = name;
        // Without the cast to unsigned char, a byte of a Japanese name could reach toupper as a
        // negative value, which is undefined.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (upper.find("TAN") != std::string::npos) names.push_back(name);
    }
    // Directory iteration has no specified order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Entries are handled one by one and a failure does not stop the rest, so the data folder can end
// up partly updated. The markers are set for the prefecture even when copies failed.
Install_Result Install_Prefecture_Prices(const std::filesystem::path& program_folder,
                                         const std::filesystem::path& source_folder,
                                         const std::vector<std::string>& entries,
                                         std::string_view prefecture) {
    Install_Result result;
    const std::filesystem::path data = program_folder / "data";
    for (const std::string& name : entries) {
        const std::filesystem::path from = source_folder / name;
        std::error_code ec;
        // Also false for a missing entry or a failed query, so those land in the failed list too.
        if (!std::filesystem::is_regular_file(from, ec)) {
            result.failed.push_back(name + ": ファイルではありません。");
            continue;
        }
        const common::Write_Result w = common::Copy_File_Whole(from, data / name);
        if (w.ok) {
            // Put in place whole by this program: the calculation that follows reads it at once.
            common::Note_Own_Version(data / name, w.version);
            result.copied.push_back(name);
            if (!w.notice.empty()) result.notices.push_back(w.notice);
        } else {
            result.failed.push_back(name + ": " + w.message);
        }
    }
    // A wanted marker is a copy of "syoki.ini", or an empty file when there is none; an unwanted
    // one is deleted, and its absence is no failure.
    const auto marker = [&](const char* file, bool wanted) {
        const std::filesystem::path path = data / file;
        std::error_code ec;
        if (wanted) {
            const auto settings = common::Find_Existing(data / "syoki.ini");
            const common::Write_Result w =
                settings ? common::Copy_File_Whole(*settings, path) : common::Replace_File_Whole(path, "");
            if (!w.ok) result.marker_failures.push_back(std::string(file) + ": " + w.message);
            if (!w.notice.empty()) result.notices.push_back(w.notice);
        } else if (const auto existing = common::Find_Existing(path)) {
            std::filesystem::remove(*existing, ec);
            if (ec) result.marker_failures.push_back(std::string(file) + ": " + ec.message());
        }
    };
    // Both calls run for every prefecture so that an earlier choice's marker is cleared: going
    // from "鹿児島県" to "宮城県" removes "K_flg1.ini" and writes "M_flg1.ini".
    marker("K_flg1.ini", prefecture == "鹿児島県");
    marker("M_flg1.ini", prefecture == "宮城県");
    return result;
}

}  // namespace valkaro::calc
