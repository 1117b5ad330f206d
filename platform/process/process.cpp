#include "platform/process/process.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "common/regular_file.h"
#include "platform/process/close_protocol.h"

namespace valkaro::platform {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Read_Small_File(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string s;
    std::getline(in, s, '\0');
    return s;
}

// State letter of /proc/<pid>/stat, after the parenthesised command name.
char Process_State(const fs::path& dir) {
    const std::string stat = Read_Small_File(dir / "stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return '?';
    return stat[close + 2];
}

}  // namespace

bool Program_Start(const fs::path& program, const QStringList& arguments, const QStringList& environment) {
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    process.setArguments(arguments);
    if (!environment.isEmpty()) {
        QProcessEnvironment given = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment) {
            const qsizetype equals = entry.indexOf('=');
            if (equals > 0) given.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(given);
    }
    return process.startDetached();
}

int Start_And_Wait(const fs::path& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QString::fromStdString(program.string()), arguments);
    if (!p.waitForStarted()) return -1;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

std::string Folder_Key(const fs::path& program_folder) {
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(program_folder, ec);
    if (ec) folder = fs::absolute(program_folder, ec);
    // FNV-1a over the folder's path: short enough for a socket name, the same in every program.
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : folder.string()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

namespace {

// Why `folder` is not this user's own (a folder, not a link, owned by the user, that nobody else may enter),
// or nothing when it is.
std::string Not_Own_Folder(const fs::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        // Taken before the message is built: its allocations may set errno.
        const int err = errno;
        return folder.string() + " を調べられません（" + common::Error_Reason(err) + "）。";
    }
    if (S_ISLNK(st.st_mode)) return folder.string() + " はリンクです。";
    if (!S_ISDIR(st.st_mode)) return folder.string() + " はフォルダではありません。";
    if (st.st_uid != ::geteuid())
        return folder.string() + " はほかのユーザー（番号 " + std::to_string(st.st_uid) +
               "）のフォルダです。";
    if ((st.st_mode & 07777) != S_IRWXU) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return folder.string() + " はほかのユーザーも入れるフォルダです（アクセス権 " + mode + "）。";
    }
    return {};
}

// The folder made for the user where it is missing (with no permission for anybody else), and then used only
// when it is the user's own: nothing then, else why not.
std::string Made_Private_Folder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), S_IRWXU) == 0) {
        ::chmod(folder.c_str(), S_IRWXU);  // whatever the umask
    } else if (const int err = errno; err != EEXIST) {
        return folder.string() + " を作れません（" + common::Error_Reason(err) + "）。";
    }
    return Not_Own_Folder(folder);
}

}  // namespace

fs::path Private_Folder() {
    return Find_Private_Folder().folder;
}

Private_Folder_Found Find_Private_Folder() {
    Private_Folder_Found found;
    // Each place looked at and not used adds a line of why to the reason, which only a search that found
    // nothing keeps.
    auto Pass_Over = [&](const std::string& why) {
        found.reason += (found.reason.empty() ? "" : "\n") + why;
    };
    auto Use = [&](const fs::path& folder, const std::string& why) {
        if (!why.empty()) {
            Pass_Over(why);
            return false;
        }
        found.folder = folder;
        found.reason.clear();
        return true;
    };
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && Use(runtime.constData(), Not_Own_Folder(runtime.constData())))
        return found;
    const fs::path in_temp = fs::path(QFile::encodeName(QDir::tempPath()).constData()) /
                             ("valkaro-" + std::to_string(::geteuid()));
    if (Use(in_temp, Made_Private_Folder(in_temp))) return found;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    // The home folder as the environment names it: without one, no other folder (the root folder, which Qt
    // gives instead) stands in for it.
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/')) {
        const fs::path in_home = fs::path(home.constData()) / (std::string(".valkaro-") + host);
        if (Use(in_home, Made_Private_Folder(in_home))) return found;
    } else {
        Pass_Over(home.isEmpty()
                      ? std::string("ホームフォルダが設定されていません（HOME）。")
                      : "ホームフォルダ「" + home.toStdString() + "」が完全なパスではありません（HOME）。");
    }
    return found;
}

QString Window_Socket_Name(std::string_view title, const fs::path& program_folder) {
    return QStringLiteral("valkaro-window-%1-%2-%3")
        .arg(static_cast<qulonglong>(::getuid()))
        .arg(QString::fromUtf8(title.data(), static_cast<int>(title.size())).toLower())
        .arg(QString::fromStdString(Folder_Key(program_folder)));
}

namespace close_protocol {

QByteArray Socket_File(const QString& name) {
    const fs::path folder = Private_Folder();
    if (folder.empty()) return {};
    return QByteArray(folder.c_str()) + '/' + QFile::encodeName(name);
}

int Connect_Socket_File(const QByteArray& file, int timeout_ms) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || static_cast<std::size_t>(file.size()) >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, file.constData(), static_cast<std::size_t>(file.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Connecting to a listener whose queue is full, and writing, wait at most the time given; never without
    // end, which a zero time would mean to the socket.
    const int ms = std::max(timeout_ms, 1);
    const timeval limit{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
    int connected = ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (connected == 0) {
        do {
            connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        } while (connected != 0 && errno == EINTR);
    }
    if (connected != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace close_protocol

bool Window_Close(std::string_view title, const fs::path& program_folder, int timeout_ms) {
    // A plain local socket at the file the editor listens on, not Qt's own socket: the programs then start
    // without loading Qt's network library.
    const int fd = close_protocol::Connect_Socket_File(
        close_protocol::Socket_File(Window_Socket_Name(title, program_folder)), timeout_ms);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::size_t sent = 0;
    const std::size_t request = std::strlen(close_protocol::Request);
    while (sent < request) {
        const ssize_t n = ::send(fd, close_protocol::Request + sent, request - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    QElapsedTimer t;
    t.start();
    // The answer is the first line that comes back.
    std::string line;
    for (;;) {
        const std::size_t end = line.find('\n');
        if (end != std::string::npos) return line.substr(0, end + 1) == close_protocol::Closed_Answer;
        pollfd ready{fd, POLLIN, 0};
        const qint64 left = timeout_ms - t.elapsed();
        if (left <= 0) return false;
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        char bytes[256];
        const ssize_t n = ::recv(fd, bytes, sizeof bytes, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        line.append(bytes, static_cast<std::size_t>(n));
    }
}

void Wait_Sec(float seconds) {
    if (!(seconds > 0)) return;
    QElapsedTimer t;  // monotonic: a wait across midnight ends on time
    t.start();
    const qint64 ms = static_cast<qint64>(static_cast<double>(seconds) * 1000.0 + 0.5);
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool Program_Running(std::string_view text, const fs::path& program_folder) {
    const std::string wanted = Lower(std::string(text));
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(program_folder, ec);
    if (ec) return false;
    fs::directory_iterator it("/proc", ec);
    if (ec) return false;
    const uid_t user = ::getuid();
    for (const auto& e : it) {
        const std::string pid = e.path().filename().string();
        if (pid.empty() ||
            !std::all_of(pid.begin(), pid.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        struct stat owner;
        if (::stat(e.path().c_str(), &owner) != 0 || owner.st_uid != user) continue;
        if (Process_State(e.path()) == 'Z') continue;
        // The executable's full path: a program replaced on disk while it runs is named "… (deleted)".
        std::error_code lec;
        fs::path exe = fs::read_symlink(e.path() / "exe", lec);
        if (lec) continue;
        std::string name = exe.filename().string();
        if (const auto gone = name.rfind(" (deleted)"); gone != std::string::npos && gone + 10 == name.size())
            name.resize(gone);
        if (Lower(name).find(wanted) == std::string::npos) continue;
        if (exe.parent_path() == folder) return true;
    }
    return false;
}

}  // namespace valkaro::platform
