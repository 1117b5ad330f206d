// A small settings file read for its values (syoki.ini, gaiyou.ini, the start-up files, POut.ini): found in
// any letter case, decoded from CP932, and what kept it from being read said in Japanese, naming the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Settings_Text {
    std::filesystem::path path;  // where the file is, or would be
    // Something stands at the name: a file, a folder, a pipe, a link (also one that leads nowhere or round).
    bool exists = false;
    // The decoded text: all of it, or up to a byte sequence that is not CP932. Nothing when the file could
    // not be read at all.
    std::optional<std::string> text;
    // Why the file that is there could not be read whole (a folder, a pipe, no permission, a loop of links,
    // no byte in it, a byte that is not CP932), naming the file; empty when it was read whole or is missing.
    std::string problem;
};

// Reads `name` in `folder`. A UTF-8 byte-order mark in front (a text editor may put one) is no part of the
// values and is dropped. A missing file is no problem: its values keep their defaults.
Settings_Text Read_Settings_Text(const std::filesystem::path& folder, std::string_view name);

}  // namespace common
