#include "platform/process/process.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace valkaro::platform {

namespace fs = std::filesystem;

namespace {

constexpr char Close_Request[] = "close\n";
constexpr char Closed_Answer[] = "closed\n";
constexpr char Refused_Answer[] = "refused\n";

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

bool Program_Start(const fs::path& program, const QStringList& arguments) {
    return QProcess::startDetached(QString::fromStdString(program.string()), arguments);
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

QString Window_Socket_Name(std::string_view title, const fs::path& program_folder) {
    return QStringLiteral("valkaro-window-%1-%2-%3")
        .arg(static_cast<qulonglong>(::getuid()))
        .arg(QString::fromUtf8(title.data(), static_cast<int>(title.size())).toLower())
        .arg(QString::fromStdString(Folder_Key(program_folder)));
}

bool Window_Close(std::string_view title, const fs::path& program_folder, int timeout_ms) {
    QLocalSocket socket;
    socket.connectToServer(Window_Socket_Name(title, program_folder));
    if (!socket.waitForConnected(timeout_ms)) return false;
    socket.write(Close_Request);
    if (!socket.waitForBytesWritten(timeout_ms)) return false;
    QElapsedTimer t;
    t.start();
    while (!socket.canReadLine()) {
        const qint64 left = timeout_ms - t.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left))) return false;
    }
    return socket.readLine() == Closed_Answer;
}

Close_Request_Listener::Close_Request_Listener(std::string_view title, const fs::path& program_folder,
                                               std::function<bool()> handler, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), handler_(std::move(handler)) {
    const QString name = Window_Socket_Name(title, program_folder);
    // Another program that answers there keeps its socket: taking it over would hide that program from
    // every close request. (Listening with the access option renames a new socket into place, over any old
    // one, so the test comes first.) Only a socket left behind by a program that ended is replaced.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(200)) return;
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        QLocalServer::removeServer(name);
        server_->listen(name);
    }
    connect(server_, &QLocalServer::newConnection, this, &Close_Request_Listener::Serve);
}

bool Close_Request_Listener::Listening() const {
    return server_->isListening();
}

void Close_Request_Listener::Serve() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            while (s->canReadLine()) {
                if (s->readLine() != Close_Request) continue;
                const bool closed = handler_ ? handler_() : false;
                s->write(closed ? Closed_Answer : Refused_Answer);
                s->flush();
                s->waitForBytesWritten(1000);
            }
        });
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
