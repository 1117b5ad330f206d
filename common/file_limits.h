// What a reader checks before it takes a whole file into memory: that the path names a file, not a folder,
// and that the file is not larger than the reader will hold. A file far larger than any the programs write
// is refused with a message rather than read until memory runs out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace common {

// Why the file at `path` is not to be read whole: a folder, or larger than `max_bytes`; nothing when it may
// be read (a missing file is left to the reader, which names it). The message is Japanese and names the file.
std::optional<std::string> Whole_File_Problem(const std::filesystem::path& path, std::uintmax_t max_bytes);

}  // namespace common
