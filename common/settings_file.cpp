#include "common/settings_file.h"

#include <system_error>

#include "common/code_page.h"
#include "common/paths.h"
#include "common/regular_file.h"

namespace common {

Settings_Text Read_Settings_Text(const std::filesystem::path& folder, std::string_view name) {
    Settings_Text file;
    file.path = Resolve_In(folder, name);
    std::error_code ec;
    // A link that leads nowhere, or round in a loop, stands there all the same: it is told, not taken as no
    // file.
    file.exists =
        std::filesystem::symlink_status(file.path, ec).type() != std::filesystem::file_type::not_found && !ec;
    if (!file.exists) return file;
    Read_Result bytes = Read_File_Bytes(file.path);
    if (!bytes.ok) {
        file.problem = bytes.message;
        return file;
    }
    if (bytes.text.empty()) {
        file.problem = file.path.string() + " は空です。";
        file.text = std::string();
        return file;
    }
    if (bytes.text.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.text.erase(0, 3);
    Convert_Result converted = Cp932_To_Utf8(bytes.text);
    if (!converted.ok)
        file.problem = file.path.string() + " は Shift-JIS のテキストではありません（" +
                       std::to_string(converted.error_offset) + " バイト目）。";
    file.text = std::move(converted.text);
    return file;
}

}  // namespace common
