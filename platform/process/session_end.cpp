#include "platform/process/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace valkaro::platform {

namespace {

constexpr std::array<int, 2> Session_Signals{SIGTERM, SIGHUP};

// The pipe's end the handler writes into; -1 while no listener lives.
volatile std::sig_atomic_t Write_End = -1;
std::array<struct sigaction, Session_Signals.size()> Earlier{};

extern "C" void On_Session_Signal(int) {
    // A full pipe already holds a byte the loop has not read: one is enough.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(Write_End, &byte, 1);
    errno = saved;
}

}  // namespace

Session_End_Listener::Session_End_Listener(std::function<void()> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    if (Write_End >= 0) return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_end_ = ends[0];
    Write_End = ends[1];
    struct sigaction action {};
    action.sa_handler = On_Session_Signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < Session_Signals.size(); ++k)
        ::sigaction(Session_Signals[k], &action, &Earlier[k]);
    notifier_ = new QSocketNotifier(read_end_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Session_End_Listener::Read);
}

Session_End_Listener::~Session_End_Listener() {
    if (!notifier_) return;
    for (std::size_t k = 0; k < Session_Signals.size(); ++k)
        ::sigaction(Session_Signals[k], &Earlier[k], nullptr);
    delete notifier_;
    ::close(read_end_);
    ::close(Write_End);
    Write_End = -1;
}

void Session_End_Listener::Read() {
    // Signals that came close together are one end of the session.
    char bytes[64];
    while (::read(read_end_, bytes, sizeof bytes) > 0) {
    }
    if (handler_) handler_();
}

}  // namespace valkaro::platform
