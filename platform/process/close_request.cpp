// The window side of the close request, on a plain local socket in the user's private folder: nimboEdit,
// which answers it from its start, then loads no network library before its first window.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/process/close_protocol.h"
#include "platform/process/process.h"

namespace valkaro::platform {

namespace fs = std::filesystem;

namespace {

bool Fill_Address(sockaddr_un& address, const QByteArray& file) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || static_cast<std::size_t>(file.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, file.constData(), static_cast<std::size_t>(file.size()));
    return true;
}

// Writes all of `text`, waiting at most a second at a time for room (the asking side reads it at once).
void Send_All(int fd, const char* text) {
    std::size_t sent = 0;
    const std::size_t size = std::strlen(text);
    while (sent < size) {
        const ssize_t n = ::send(fd, text + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return;
        pollfd room{fd, POLLOUT, 0};
        int polled;
        do {
            polled = ::poll(&room, 1, 1000);
        } while (polled < 0 && errno == EINTR);
        if (polled <= 0) return;
    }
}

// One asking program's connection: the lines it sends, each close request answered.
class Connection : public QObject {
  public:
    Connection(int fd, const std::function<bool()>& handler, QObject* parent)
        : QObject(parent),
          fd_(fd),
          handler_(handler),
          notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
        connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    }
    ~Connection() override {
        delete notifier_;
        ::close(fd_);
    }

  private:
    void Read() {
        char bytes[256];
        for (;;) {
            const ssize_t n = ::recv(fd_, bytes, sizeof bytes, 0);
            if (n > 0) {
                pending_.append(bytes, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            // The asker has gone (or the socket failed): nothing more comes.
            gone_ = true;
            notifier_->setEnabled(false);
            break;
        }
        // A handler that asks the user runs an event loop: what comes meanwhile waits for the answer above.
        if (answering_) return;
        answering_ = true;
        std::size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            const std::string line = pending_.substr(0, end + 1);
            pending_.erase(0, end + 1);
            if (line != close_protocol::Request) continue;
            const bool closed = handler_ ? handler_() : false;
            Send_All(fd_, closed ? close_protocol::Closed_Answer : close_protocol::Refused_Answer);
        }
        answering_ = false;
        if (gone_) deleteLater();
    }
    int fd_;
    const std::function<bool()>& handler_;
    QSocketNotifier* notifier_;
    std::string pending_;
    bool answering_ = false;
    bool gone_ = false;
};

}  // namespace

Close_Request_Listener::Close_Request_Listener(std::string_view title, const fs::path& program_folder,
                                               std::function<bool()> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    const QByteArray file = close_protocol::Socket_File(Window_Socket_Name(title, program_folder));
    if (file.isEmpty()) return;  // the user has no private folder for it
    // Another program that answers there keeps its socket: taking it over would hide that program from
    // every close request. Only what a program of this user left behind when it ended is replaced; what
    // another user put there is not this program's to remove.
    if (const int probe = close_protocol::Connect_Socket_File(file, 200); probe >= 0) {
        ::close(probe);
        return;
    }
    if (struct stat there{}; ::lstat(file.constData(), &there) == 0 && there.st_uid != ::geteuid()) return;
    // The socket is made under a name of its own beside the file, readable and writable by this user only,
    // and then renamed into place over what an ended program left: nobody meets a socket half made.
    const QByteArray made = file + '.' + QByteArray::number(static_cast<qlonglong>(::getpid()));
    sockaddr_un address{};
    if (!Fill_Address(address, made)) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    ::unlink(made.constData());
    if (::fchmod(fd, S_IRWXU) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    bool placed = false;
    if (::listen(fd, 50) == 0) {
        placed = ::rename(made.constData(), file.constData()) == 0;
        if (!placed) {
            // What stands in the way (not a socket) goes, as Qt's server removes it before a second try.
            ::unlink(file.constData());
            placed = ::rename(made.constData(), file.constData()) == 0;
        }
    }
    if (!placed) {
        ::unlink(made.constData());
        ::close(fd);
        return;
    }
    server_ = fd;
    file_ = file;
    waiting_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(waiting_, &QSocketNotifier::activated, this, &Close_Request_Listener::Serve);
}

Close_Request_Listener::~Close_Request_Listener() {
    if (server_ < 0) return;
    delete waiting_;
    ::close(server_);
    ::unlink(file_.constData());
}

bool Close_Request_Listener::Listening() const {
    return server_ >= 0;
}

void Close_Request_Listener::Serve() {
    for (;;) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && errno == EINTR) continue;
        if (fd < 0) return;  // none left waiting
        new Connection(fd, handler_, this);
    }
}

}  // namespace valkaro::platform
