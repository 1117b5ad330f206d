// The end of the user's session as the system tells a program that no session manager speaks to: SIGTERM (a
// logout, a shutdown, a kill) and SIGHUP (the terminal or the login it was started from gone). A program that
// holds work in memory writes it as it ends then, instead of dying where it stands.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace valkaro::platform {

// While it lives, SIGTERM and SIGHUP no longer end the program: each calls `handler` in the program's event
// loop, as any other event is handled. The signal handler itself only writes a byte into a pipe of the
// listener's own (nothing else is safe inside it); the loop reads it from there. The handler decides how
// the program ends. One listener at a time; the dispositions the signals had come back when it goes.
// Programs started meanwhile start with the signals' default dispositions, as exec leaves them.
class Session_End_Listener : public QObject {
  public:
    explicit Session_End_Listener(std::function<void()> handler, QObject* parent = nullptr);
    ~Session_End_Listener() override;
    // False when the pipe could not be made or another listener lives: the signals then end the program.
    bool Listening() const { return notifier_ != nullptr; }

  private:
    void Read();
    std::function<void()> handler_;
    int read_end_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace valkaro::platform
