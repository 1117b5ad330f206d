// Starting other programs, the editor's close request and the process walk: what the estimating program
// needs of the platform to hand work to other programs and to make sure the editor is not running.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QLocalServer;

namespace valkaro::platform {

// Starts a program in its own process and does not wait. False when it could not be started.
bool Program_Start(const std::filesystem::path& program, const QStringList& arguments = {});
// Starts a program and waits for it to end; its exit code, or -1 when it could not be started or crashed.
int Start_And_Wait(const std::filesystem::path& program, const QStringList& arguments = {});

// The local socket name of a window with this title; titles are compared without regard to case.
QString Window_Socket_Name(std::string_view title);

// Sends the close request to the window titled `title` (any letter case) and waits until that window has
// answered, at most `timeout_ms`. True when a window answered that it closed; false when no window of that
// title listens, it refused, or it did not answer in time.
bool Window_Close(std::string_view title, int timeout_ms = 3000);

// The window side: listens for close requests under the window's title for as long as it lives. The
// handler closes the window (or refuses) and returns whether it closed.
class Close_Request_Listener : public QObject {
    Q_OBJECT
  public:
    Close_Request_Listener(std::string_view title, std::function<bool()> handler, QObject* parent = nullptr);
    bool Listening() const;

  private:
    void Serve();
    QLocalServer* server_;
    std::function<bool()> handler_;
};

// Waits at least `seconds`, handling waiting window events meanwhile; 0 or less returns at once.
void Wait_Sec(float seconds);

// True when a running process (zombies excluded) has an executable path or name that contains `text` once
// lower-cased. False when the process list cannot be read.
bool Process_Running_Containing(std::string_view text);


}  // namespace valkaro::platform
