#include "tools/check/version_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "common/regular_file.h"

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
    // A pipe at a program's name in the shared program folder is no program, and is not waited on.
    const int fd = common::Open_Regular_File(program, O_RDONLY).fd;
    if (fd < 0) return "";
    // The file is read in pieces into one buffer that is used again for each piece: fresh memory for every
    // piece cost more page faults than the whole search. The tail of each piece, long enough for a marker
    // and the longest stamp, is kept before the next, so a stamp across a boundary is read whole.
    constexpr std::size_t piece = 256 << 10;
    const std::size_t keep = Version_Marker.size() + 24;
    std::unique_ptr<char[]> buffer(new char[keep + piece]);
    std::size_t held = 0;
    std::string version;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get() + held, piece);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            version = Version_In_Bytes(std::string_view(buffer.get(), held));
            break;
        }
        held += static_cast<std::size_t>(got);
        if (held <= keep) continue;
        const std::size_t settled = held - keep;
        version = Version_Before(std::string_view(buffer.get(), held), settled);
        if (!version.empty()) break;
        std::memmove(buffer.get(), buffer.get() + settled, keep);
        held = keep;
    }
    ::close(fd);
    return version;
}

}  // namespace check
