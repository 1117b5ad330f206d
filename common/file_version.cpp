/*
 * Identifies a file's state by the numbers stat gives, and compares or passes on that identity.
 * Known_Versions keeps the last noted version under each path's key and sets it against a fresh
 * stat when asked. For a hand-off, the version becomes text in an environment entry, and the
 * started program parses it back and removes the variable. A default File_Version, with exists
 * false, stands for "no usable file" throughout.
 */
#include "common/file_version.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace common {
namespace fs = std::filesystem;

File_Version Version_From(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return {};
    File_Version v;
    v.exists = true;
    v.device = static_cast<std::uint64_t>(st.st_dev);
    v.inode = static_cast<std::uint64_t>(st.st_ino);
    v.size = static_cast<std::uint64_t>(st.st_size);
    // The seconds are widened to 64 bits before the multiplication; 12 s and 5 ns become
    // 12000000005.
    v.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return v;
}

File_Version Version_Of(const std::filesystem::path& path) {
    struct stat st;
    // Any failure of stat, a folder that may not be searched included, reads as a file that does
    // not exist.
    return ::stat(path.c_str(), &st) == 0 ? Version_From(st) : File_Version{};
}

std::string Version_Text(const File_Version& version) {
    // `exists` is not written, and Version_From_Text sets it to true, so a missing file's version
    // would come back as an existing one.
    return std::to_string(version.device) + ":" + std::to_string(version.inode) + ":" +
           std::to_string(version.size) + ":" + std::to_string(version.modified_ns);
}

std::optional<File_Version> Version_From_Text(std::string_view text) {
    File_Version version;
    version.exists = true;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    // Each number whole, as from_chars reads it: digits only (a minus for the time alone), within its kind.
    const auto number = [&](auto& value, bool last) {
        const auto [after, ec] = std::from_chars(at, end, value);
        // A number before the last must stop at a ":", the last at the end of the text.
        // "7:42:100:-5" is read whole, while "7:42:100" fails at the size, which has no ":" after
        // it.
        if (ec != std::errc() || (last ? after != end : after == end || *after != ':')) return false;
        at = last ? after : after + 1;
        return true;
    };
    if (!number(version.device, false) || !number(version.inode, false) || !number(version.size, false) ||
        !number(version.modified_ns, true))
        return std::nullopt;
    return version;
}

namespace {

// The key of a path in Known_Versions: its canonical form where there is one, so that every spelling of the
// path finds the same entry.
std::string Version_Key(const fs::path& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    // When the path cannot be resolved its own spelling is the key, so two spellings may then have
    // separate entries.
    return (ec ? path : canonical).string();
}

}  // namespace

void Known_Versions::Note(const fs::path& path, const File_Version& version) {
    versions_[Version_Key(path)] = version;
}

bool Known_Versions::Changed_Since_Known(const fs::path& path) const {
    const auto known = versions_.find(Version_Key(path));
    if (known == versions_.end()) return false;
    const File_Version now = Version_Of(path);
    // A path noted while it was missing counts as changed once a regular file stands there,
    // because `exists` takes part in the comparison.
    return now.exists && !(now == known->second);
}

std::string Handed_Version_Entry(const File_Version& version) {
    return std::string(Handed_Version_Variable) + "=" + Version_Text(version);
}

std::optional<File_Version> Take_Handed_Version() {
    // The value points into the environment, so it is parsed before unsetenv removes the variable.
    const char* value = std::getenv(Handed_Version_Variable);
    if (!value) return std::nullopt;
    // Anything but a version stands for none: no file is that one.
    const File_Version version = Version_From_Text(value).value_or(File_Version{});
    ::unsetenv(Handed_Version_Variable);
    return version;
}

std::string Handed_Not_Of_Entries_Entry() {
    return std::string(Handed_Not_Of_Entries_Variable) + "=1";
}

bool Take_Handed_Not_Of_Entries() {
    const char* value = std::getenv(Handed_Not_Of_Entries_Variable);
    // Just the exact text "1" counts as given; the variable is removed whatever it held.
    const bool given = value && std::string_view(value) == "1";
    ::unsetenv(Handed_Not_Of_Entries_Variable);
    return given;
}

std::string Handed_File_Replaced_Message(const fs::path& path) {
    return path.string() +
           " は、書き込んだあとでほかの計算などに書き換えられました。"
           "ほかの業務の計算結果かもしれないため、表示しません。";
}

std::string Handed_Version_Unreadable_Message(const fs::path& path) {
    return path.string() +
           " は、計算から渡された版の情報を読み取れませんでした。"
           "どの計算の結果か確かめられないため、表示しません。";
}

}  // namespace common
