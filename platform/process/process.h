// Starting other programs, the editor's close request and the process walk: what the estimating program
// needs of the platform to hand work to other programs and to make sure the editor is not running. The
// programs of the system work on the files of their program folder, so the close request and the walk
// reach only the programs that the same user runs from the same program folder: another user's editor, or
// one of another installation, is none of this program's business.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QSocketNotifier;

namespace valkaro::platform {

// Starts a program in its own process and does not wait. False when it could not be started. `environment`
// ("NAME=value") is added to this program's environment for that program alone.
bool Program_Start(const std::filesystem::path& program, const QStringList& arguments = {},
                   const QStringList& environment = {});
// Starts a program and waits for it to end; its exit code, or -1 when it could not be started or crashed.
int Start_And_Wait(const std::filesystem::path& program, const QStringList& arguments = {});

// A short key of a program folder as a text for names: the same folder (through any link) gives the same key.
std::string Folder_Key(const std::filesystem::path& program_folder);

// The folder of this user's locks and close-request sockets, the same in every program the user runs: the
// user's runtime folder (XDG_RUNTIME_DIR) when it is the user's own, else "valkaro-" and the user's number in
// the temporary folder, else ".valkaro-" and the machine's name in the home folder, each made for the user
// when it is missing. A folder is the user's own only when the user owns it and nobody else may enter it
// (mode 0700): one that another user made first, or that others may enter, is never used. Empty when none
// can be had.
std::filesystem::path Private_Folder();
// The same folder, or, when none can be had, why: each place looked at, named, with what stands in the way
// there (another user's folder, one others may enter, no home folder, a folder that cannot be made ...), in
// Japanese, one a line.
struct Private_Folder_Found {
    std::filesystem::path folder;  // empty when none can be had
    std::string reason;            // set when `folder` is empty
};
Private_Folder_Found Find_Private_Folder();

// The local socket name of a window with this title (compared without regard to case) of a program that
// this user runs from `program_folder`.
QString Window_Socket_Name(std::string_view title, const std::filesystem::path& program_folder);

// Sends the close request to the window titled `title` (any letter case) of this user's program of
// `program_folder` and waits until that window has answered, at most `timeout_ms`. True when a window
// answered that it closed; false when no window of that title listens, it refused, or it did not answer in
// time.
bool Window_Close(std::string_view title, const std::filesystem::path& program_folder, int timeout_ms = 3000);

// The window side: listens for close requests under the window's title and program folder for as long as
// it lives. The handler closes the window (or refuses) and returns whether it closed. A socket of that name
// whose program still answers is never taken over (Listening() is then false); one left by a program that
// ended without cleaning up is.
class Close_Request_Listener : public QObject {
    Q_OBJECT
  public:
    Close_Request_Listener(std::string_view title, const std::filesystem::path& program_folder,
                           std::function<bool()> handler, QObject* parent = nullptr);
    ~Close_Request_Listener() override;
    bool Listening() const;

  private:
    void Serve();
    int server_ = -1;  // the listening socket; -1 when another program holds the name
    QSocketNotifier* waiting_ = nullptr;
    QByteArray file_;  // its file, removed when the listener goes
    std::function<bool()> handler_;
};

// Waits at least `seconds`, handling waiting window events meanwhile; 0 or less returns at once.
void Wait_Sec(float seconds);

// True when a process of this user (zombies excluded) runs an executable of `program_folder` whose file name
// contains `text` once lower-cased. False when the process list cannot be read.
bool Program_Running(std::string_view text, const std::filesystem::path& program_folder);

}  // namespace valkaro::platform
