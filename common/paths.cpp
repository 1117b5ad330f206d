#include "common/paths.h"

#include <algorithm>
#include <string>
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

// The answer of Data_Folder() while a Data_Folder_Scope lives on this thread, with the program folder it
// was looked for in.
struct Data_Folder_Memo {
    int scopes = 0;
    std::optional<fs::path> data;
    std::string program;
};
thread_local Data_Folder_Memo data_folder_memo;

fs::path Look_For_Data_Folder(const fs::path& program) {
    fs::path data = program / "data";
    // The folder as written, as Find_Existing first looks for it, without building the path again.
    std::error_code ec;
    if (fs::exists(data, ec)) return data;
    if (auto found = Find_Existing(data)) return *found;
    return data;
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
    const fs::path& program = Program_Folder();
    Data_Folder_Memo& memo = data_folder_memo;
    if (memo.scopes == 0) return Look_For_Data_Folder(program);
    if (!memo.data || memo.program != program.native()) {
        memo.data = Look_For_Data_Folder(program);
        memo.program = program.native();
    }
    return *memo.data;
}

Data_Folder_Scope::Data_Folder_Scope() {
    ++data_folder_memo.scopes;
}

Data_Folder_Scope::~Data_Folder_Scope() {
    if (--data_folder_memo.scopes == 0) data_folder_memo.data.reset();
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
