#include "tools/check/version_stamp.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace check {

namespace {

// The "a.b.c.d" at the start of `text` ending at a NUL (or the end), or "". Each number has at most five
// digits, so the longest stamp (23 bytes) always ends inside the 24 bytes looked at.
std::string Parse_Stamp(std::string_view text) {
    std::string out;
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        std::size_t start = i;
        long value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 5) {
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start || value > 65535) return "";
        out.append(text.substr(start, i - start));
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return "";
            out.push_back('.');
            ++i;
        }
    }
    if (i < text.size() && text[i] != '\0') return "";
    return out;
}

}  // namespace

// The first well-formed stamp behind a marker that starts before `last_marker`.
static std::string Version_Before(std::string_view bytes, std::size_t last_marker) {
    std::size_t at = 0;
    while ((at = bytes.find(Version_Marker, at)) != std::string_view::npos && at < last_marker) {
        std::string version = Parse_Stamp(bytes.substr(at + Version_Marker.size(), 24));
        if (!version.empty()) return version;
        at += 1;
    }
    return "";
}

std::string Version_In_Bytes(std::string_view bytes) { return Version_Before(bytes, bytes.size()); }

std::string File_Version(const std::filesystem::path& program) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) return "";
    std::ifstream in(program, std::ios::binary);
    if (!in) return "";
    // The file is read in pieces; the tail of each piece, long enough for a marker and the longest stamp,
    // is kept for the next, so a stamp across a boundary is read whole.
    constexpr std::size_t piece = 1 << 20;
    const std::size_t keep = Version_Marker.size() + 24;
    std::string window;
    const std::uintmax_t size = std::filesystem::file_size(program, ec);
    std::vector<char> buffer(ec ? piece : static_cast<std::size_t>(std::min<std::uintmax_t>(piece, size + 1)));
    for (;;) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        std::streamsize got = in.gcount();
        if (got > 0) window.append(buffer.data(), static_cast<std::size_t>(got));
        if (!in) return Version_In_Bytes(window);
        if (window.size() <= keep) continue;
        std::size_t settled = window.size() - keep;
        std::string version = Version_Before(window, settled);
        if (!version.empty()) return version;
        window.erase(0, settled);
    }
}

}  // namespace check
