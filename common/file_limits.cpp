/*
 * Judges a path from its file status and size without opening it; a failed query counts as no
 * problem.
 */
#include "common/file_limits.h"

#include <system_error>

namespace common {

std::optional<std::string> Whole_File_Problem(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec) return std::nullopt;
    if (std::filesystem::is_directory(status)) return path.string() + " はファイルではなくフォルダです";
    if (!std::filesystem::is_regular_file(status)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A failed file_size returns the largest uintmax_t, which would pass for an oversized file
    // without the ec test; exactly max_bytes is accepted.
    if (!ec && size > max_bytes)
        return path.string() + " は大きすぎます（" + std::to_string(size) + " バイト、読めるのは " +
               std::to_string(max_bytes) + " バイトまで）";
    return std::nullopt;
}

}  // namespace common
