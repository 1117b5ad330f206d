#include "estimator/result_owner/result_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "common/paths.h"
#include "common/regular_file.h"
#include "common/user_names.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

namespace {

constexpr const char* Earlier_Result_Not_Put = "前回の計算結果をデータフォルダに戻せませんでした。\n";
constexpr const char* Not_Taken = "、この業務の前回の計算結果として取り込みませんでした。";

// The first link on the way from `path` to its file, or the file itself, that is not `owner`'s; nothing
// when each is (or nothing stands there, or the links go round: the reading then says why).
struct Not_Owned {
    fs::path path;
    uid_t owner = 0;
    bool link = false;
};
std::optional<Not_Owned> Not_Owned_By(const fs::path& path, uid_t owner) {
    fs::path current = path;
    for (int followed = 0; followed <= 40; ++followed) {
        struct stat seen {};
        if (::lstat(current.c_str(), &seen) != 0) return std::nullopt;
        if (seen.st_uid != owner) return Not_Owned{current, seen.st_uid, S_ISLNK(seen.st_mode)};
        if (!S_ISLNK(seen.st_mode)) return std::nullopt;
        std::error_code ec;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) return std::nullopt;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::nullopt;
}

// Why a copy beside the project file is not the one it was saved with.
std::string Not_Saved_Copy_Message(const fs::path& copy, const fs::path& project, std::string_view why) {
    return copy.string() + " は、業務データ " + project.string() +
           " といっしょに保存された計算結果のコピーではありません（業務データ" + std::string(why) +
           "）。ほかの業務のコピーか、あとから置かれたファイルのため" + Not_Taken;
}

}  // namespace

fs::path Result_Copy_Name(const fs::path& project_path) {
    fs::path p = project_path;
    if (p.has_extension()) return p.replace_extension(".dat");
    p += ".dat";
    return p;
}

bool Result_Copy_Clash(const fs::path& project_path) {
    std::string extension = project_path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dat";
}

fs::path Copy_Path(const Open_Project& project) {
    if (project.file.empty()) return project.data_folder / (project.job_name + ".dat");
    return Result_Copy_Name(project.file);
}

namespace {

// Whether anything stands at `path`, a link that leads nowhere included.
bool Stands(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<fs::path> Copy_Beside(const fs::path& project_file) {
    const fs::path wanted = Result_Copy_Name(project_file);
    if (Stands(wanted)) return wanted;
    const auto found = common::Find_Existing(wanted);
    if (!found) return std::nullopt;
    const fs::path its_project = fs::path(*found).replace_extension(project_file.extension());
    if (its_project != project_file && Stands(its_project)) return std::nullopt;
    return found;
}

std::optional<fs::path> Project_Beside(const fs::path& copy) {
    const fs::path wanted = fs::path(copy).replace_extension(".ork");
    if (Stands(wanted)) return wanted;
    const auto found = common::Find_Existing(wanted);
    if (!found) return std::nullopt;
    const fs::path its_copy = Result_Copy_Name(*found);
    if (its_copy != copy && Stands(its_copy)) return std::nullopt;
    return found;
}

std::optional<fs::path> Find_Copy(const Open_Project& project) {
    if (!project.file.empty() && Result_Copy_Clash(project.file)) return std::nullopt;
    auto copy = project.file.empty() ? common::Find_Existing(Copy_Path(project)) : Copy_Beside(project.file);
    // A name of four characters or fewer (".dat" of a project without a job name) is no earlier result.
    if (copy && copy->filename().string().size() <= 4) copy.reset();
    return copy;
}

std::optional<std::string_view> Why_Not_Its_Copy(const Open_Project& project, const Result_Content& content) {
    // A copy beside a project file is its result only when it was saved with it: a project saved where
    // another's file stood, or put there by hand, leaves the other's copy beside it. A file of an earlier
    // version notes no copy: its copy is taken as it always was where it is of the project's job name; one of
    // another job name (another project's file put at its name, of the same kind of work or not) is not
    // taken as the project's without a word.
    switch (project.note.kind) {
        case Result_Copy_Note::Kind::No_Copy:
            return "は計算結果のコピーなしで保存されています";
        case Result_Copy_Note::Kind::Copy:
            if (!Notes_Copy(project.note, content.Bytes()))
                return "を保存したときの計算結果のコピーとは内容が異なります";
            return std::nullopt;
        case Result_Copy_Note::Kind::Unnoted:
            if (Of_Another_Job(content, project.job_name)) return "とは業務名が異なる計算結果です";
            return std::nullopt;
    }
    return std::nullopt;
}

Copy_Read Read_Copy(const Open_Project& project, const fs::path& copy, const fs::path& program_folder) {
    Copy_Read read;
    read.path = copy;
    struct stat project_file {};
    const bool saved = !project.file.empty() && ::stat(project.file.c_str(), &project_file) == 0;
    const uid_t owner = saved ? project_file.st_uid : ::geteuid();
    struct stat standing {};
    if (::lstat(copy.c_str(), &standing) != 0 && errno == ENOENT) return read;
    read.state = Copy_Read::State::Not_Its;
    const auto not_owned = [&](const Not_Owned& n) {
        std::string text = copy.string();
        if (n.path != copy)
            text += (n.link ? "（途中のリンク " : "（リンク先 ") + n.path.string() + "）";
        else
            text += " ";
        text += "はユーザー " + common::User_Name(n.owner) + (n.link ? " が作ったリンク" : " のファイル") +
                "で、";
        text += saved
                    ? "業務データ " + project.file.string() + " の所有者（" + common::User_Name(owner) + "）"
                    : "このユーザー（" + common::User_Name(owner) + "）";
        return text + "のものではないため" + Not_Taken;
    };
    if (const auto n = Not_Owned_By(copy, owner)) {
        read.message = not_owned(*n);
        return read;
    }
    // The file opened is the one whose owner counts: another put at the name after the look above is not
    // taken for it.
    const common::Open_Result opened = common::Open_Regular_File(copy, O_RDONLY);
    if (opened.fd < 0) {
        read.message = Earlier_Result_Not_Put + opened.message;
        return read;
    }
    struct stat file {};
    if (::fstat(opened.fd, &file) == 0 && file.st_uid != owner) {
        ::close(opened.fd);
        read.message = not_owned(Not_Owned{copy, file.st_uid, false});
        return read;
    }
    common::Read_Result bytes = common::Read_Open_File(opened.fd, copy);
    ::close(opened.fd);
    if (!bytes.ok) {
        read.message = Earlier_Result_Not_Put + bytes.message;
        return read;
    }
    read.content.emplace(std::move(bytes.text), program_folder);
    if (const std::optional<std::string_view> why = Why_Not_Its_Copy(project, *read.content)) {
        read.message = Not_Saved_Copy_Message(copy, project.file, *why);
        return read;
    }
    read.state = Copy_Read::State::Its_Own;
    return read;
}

}  // namespace valkaro::result_owner
