#include "common/paths.h"

#include <algorithm>
#include <system_error>

namespace common {
namespace fs = std::filesystem;
namespace {

fs::path& Program_Folder_Override() {
    static fs::path folder;
    return folder;
}

// Letter case folded the way the original platform compared file names (ASCII letters only).
std::string Fold(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

}  // namespace

const fs::path& Program_Folder() {
    if (!Program_Folder_Override().empty()) return Program_Folder_Override();
    // The executable does not move while it runs: its folder is looked up once.
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return fs::current_path(ec);
        return exe.parent_path();
    }();
    return folder;
}

void Set_Program_Folder(const fs::path& folder) { Program_Folder_Override() = folder; }

fs::path Data_Folder() {
    fs::path data = Program_Folder() / "data";
    // The folder as written, as Find_Existing first looks for it, without building the path again.
    std::error_code ec;
    if (fs::exists(data, ec)) return data;
    if (auto found = Find_Existing(data)) return *found;
    return data;
}

std::optional<fs::path> Find_Existing(const fs::path& path) {
    std::error_code ec;
    if (path.empty()) return std::nullopt;
    if (fs::exists(path, ec)) return path;
    // Walk from the root; a component that does not exist as written is looked up without regard to case.
    fs::path current = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        fs::path exact = current.empty() ? part : current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        fs::path folder = current.empty() ? fs::path(".") : current;
        std::string wanted = Fold(part.string());
        bool found = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (Fold(it->path().filename().string()) == wanted) {
                current = current.empty() ? it->path().filename() : current / it->path().filename();
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    return current;
}

fs::path Resolve_In(const fs::path& folder, std::string_view name) {
    fs::path wanted = folder / fs::path(std::string(name));
    if (auto found = Find_Existing(wanted)) return *found;
    return wanted;
}

fs::path Path_From_Text(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '\\', '/');
    return fs::path(s);
}

}  // namespace common
