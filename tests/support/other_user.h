// A second user for the tests of files shared between users: work done in a child process that runs as the
// user "nobody". The tests run as root where they can; elsewhere no second user can be had and such a test
// is skipped.
#pragma once

#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace test_support {

inline constexpr uid_t Nobody = 65534;

// Whether this process may act as another user.
inline bool Other_User_Available() {
    return ::geteuid() == 0;
}

// Makes this process (a child made for it) the user nobody, with no groups; false when it cannot.
inline bool Become_Nobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

// Runs `body` in a child process and gives its result, the child's exit code; -1 when it did not end by
// itself. As the user nobody (no groups) when `other_user`, and 125 when the child could not become that
// user; else as this user: another program of the user, as far as a lock tells. Keep `body` to plain file
// calls: it runs in a copy of this process.
inline int In_Child(const std::function<int()>& body, bool other_user) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (other_user && !Become_Nobody()) ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
inline int As_Other_User(const std::function<int()>& body) {
    return In_Child(body, true);
}
inline int In_Other_Process(const std::function<int()>& body) {
    return In_Child(body, false);
}

// Whether the user nobody may go into `path` (a folder) or run it (a program): every folder above it must let
// that user through, which a checkout or a temporary folder below a home folder of mode 700 does not.
inline bool Other_User_Reaches(const std::filesystem::path& path) {
    return As_Other_User([&] { return ::access(path.c_str(), X_OK) == 0 ? 0 : 1; }) == 0;
}

// A program kept running while the test looks at what it holds: `body` runs in a child process as In_Child
// runs it (as nobody when `other_user`), what it returns is told at once, and the child then waits, holding
// what it took, until this object goes; it then ends and lets all of it go. Keep `body` to plain file calls,
// and what it must hold in variables captured from outside it (the child's copies live on while it waits).
class Running_Child {
  public:
    Running_Child(const std::function<int()>& body, bool other_user) {
        int told[2], go[2];
        if (::pipe(told) != 0) return;
        if (::pipe(go) != 0) {
            ::close(told[0]);
            ::close(told[1]);
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(told[0]);
            ::close(go[1]);
            const unsigned char result =
                static_cast<unsigned char>(!other_user || Become_Nobody() ? body() : 125);
            char byte = 0;
            if (::write(told[1], &result, 1) != 1 || ::read(go[0], &byte, 1) < 0) ::_exit(2);
            ::_exit(0);
        }
        ::close(told[1]);
        ::close(go[0]);
        go_ = go[1];
        unsigned char result = 0;
        if (child_ > 0 && ::read(told[0], &result, 1) == 1) told_ = result;
        ::close(told[0]);
    }
    ~Running_Child() {
        if (go_ >= 0) ::close(go_);  // the child's read ends: it ends
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
    }
    Running_Child(const Running_Child&) = delete;
    Running_Child& operator=(const Running_Child&) = delete;

    // What `body` returned (125 when the child could not become nobody); -1 when it ended before it told.
    int Told() const { return told_; }

  private:
    pid_t child_ = -1;
    int go_ = -1;
    int told_ = -1;
};

// This thread, while it lasts, works without the capabilities `dropped` (bits 1 << CAP_... of the first
// word) in effect, kept in reserve. Held() is false where they could not be set aside (not root).
class Without_Capabilities {
  public:
    explicit Without_Capabilities(std::uint32_t dropped) {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &header_, kept_) != 0) return;
        __user_cap_data_struct less[2] = {kept_[0], kept_[1]};
        less[0].effective &= ~dropped;
        held_ = ::syscall(SYS_capset, &header_, less) == 0;
    }
    ~Without_Capabilities() {
        if (held_) ::syscall(SYS_capset, &header_, kept_);
    }
    Without_Capabilities(const Without_Capabilities&) = delete;
    Without_Capabilities& operator=(const Without_Capabilities&) = delete;
    bool Held() const { return held_; }

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept_[2]{};
    bool held_ = false;
};

// This thread, while it lasts, may not give a file away nor give it a group it does not belong to (root
// without CAP_CHOWN in effect, kept in reserve): a saver who cannot keep the owner or the group of the file
// it replaces, within this process. Held() is false where that cannot be had (not root).
class Without_Giving_Files_Away : public Without_Capabilities {
  public:
    Without_Giving_Files_Away() : Without_Capabilities(1u << CAP_CHOWN) {}
};

// This thread, while it lasts, reads and writes files only as their modes allow, as a user other than root
// does: root without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH in effect, so that a file of mode 000 cannot
// be read. Held() is false where root could not set them aside.
class Read_By_Mode : Without_Capabilities {
  public:
    Read_By_Mode() : Without_Capabilities((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH)) {}
    bool Held() const { return ::geteuid() != 0 || Without_Capabilities::Held(); }
};

// Makes `file` nobody's, written by its owner and by a group the system has no entry for (4242), and gives
// what a save over it tells where the saver may keep neither (Without_Giving_Files_Away): who can no longer
// write it. Empty when the file cannot be given away (not root).
inline std::string Writers_Left_Out_By_A_Save(const std::filesystem::path& file) {
    if (::chown(file.c_str(), Nobody, 4242) != 0 || ::chmod(file.c_str(), 0660) != 0) return {};
    const struct passwd* nobody = ::getpwuid(Nobody);
    return file.string() +
           " は保存しましたが、所有者とグループを元のままにできなかったため、これまで書き込めたユーザー " +
           (nobody ? std::string(nobody->pw_name) : "番号 " + std::to_string(Nobody)) +
           " とグループ 番号 4242 のユーザーは書き込めなくなりました。";
}

// Environment variables set (or, given nothing, removed) for a scope, as they were after it.
class Scoped_Environment {
  public:
    Scoped_Environment() = default;
    Scoped_Environment(const Scoped_Environment&) = delete;
    Scoped_Environment& operator=(const Scoped_Environment&) = delete;
    ~Scoped_Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* was = std::getenv(name.c_str());
        saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A temporary folder everybody may write in (as the system's is), with a home folder inside, made TMPDIR
// and HOME while it lasts: where another user may have made the folders and files of this user's locks and
// sockets first.
struct Shared_Temp_Home {
    Temp_Folder place;
    Scoped_Environment env;
    Shared_Temp_Home() {
        ::chmod(place.Path().c_str(), 01777);
        std::filesystem::create_directory(place.Path() / "home");
        env.Set("TMPDIR", place.Path().string());
        env.Set("HOME", (place.Path() / "home").string());
    }
};

// No folder of the user's own can be had while it lasts, for this user alone: no runtime folder, a file at
// the temporary folder's "valkaro-<uid>" (`in_temp`), and no home folder.
struct No_Private_Folder {
    Temp_Folder temp;
    Scoped_Environment env;
    std::filesystem::path in_temp = temp / ("valkaro-" + std::to_string(::geteuid()));
    No_Private_Folder() {
        Write_Bytes(in_temp, "not a folder");
        env.Set("TMPDIR", temp.Path().string());
        env.Set("HOME", std::nullopt);
        env.Set("XDG_RUNTIME_DIR", std::nullopt);
    }
};

// Lets every user in and write `folder` (as a shared folder is), without the sticky bit that would have
// the system guard the links in it.
inline void Share_Folder(const std::filesystem::path& folder) {
    ::chmod(folder.c_str(), 0777);
}

// The program folder `folder` open to every user, its data folder shared, and beside it a folder only this
// user may enter ("private") holding a file of this user's: what a link another user puts at a data file's
// name would lead into. Returns that file ("private/secret.txt", which holds "private").
inline std::filesystem::path Shared_Data_Beside_A_Secret(const std::filesystem::path& folder) {
    ::chmod(folder.c_str(), 0755);
    Share_Folder(folder / "data");
    std::filesystem::create_directory(folder / "private");
    ::chmod((folder / "private").c_str(), 0700);
    const std::filesystem::path secret = folder / "private" / "secret.txt";
    Write_Bytes(secret, "private");
    return secret;
}

}  // namespace test_support
