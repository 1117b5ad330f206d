// The editor check against a small program that listens for the close request, and the process walk: both
// reach only the programs the same user runs from the same program folder, and a second listener never
// takes over the socket of one that still answers. The one-instance lock per user and program folder.
#include "platform/process/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/regular_file.h"
#include "platform/process/instance_lock.h"
#include "support/lock_file_plants.h"
#include "support/other_user.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

using namespace valkaro::platform;
namespace fs = std::filesystem;

namespace {

struct App {
    int argc = 1;
    char name[16] = "test_process";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};
App& The_App() {
    static App a;
    return a;
}

const fs::path Fake = NIMBO_EDIT_FAKE;

// A program folder of its own holding the stand-in editor (a link to it, or a copy).
struct Other_Folder {
    test_support::Temp_Folder temp;
    fs::path program = test_support::Install_Program(Fake, temp.Path() / "nimboEdit");
};

// Starts a stand-in editor and returns the first line it prints: "ready" once it listens, "busy" when it
// found the socket held.
QByteArray Start_Fake(QProcess& p, const fs::path& program, const char* mode) {
    p.start(QString::fromStdString(program.string()), {QString::fromLatin1(mode)});
    if (!p.waitForStarted() || !p.waitForReadyRead(10000)) return {};
    return p.readLine().trimmed();
}

void End(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(5000);
}

// The walk after a process ended: its entry may stay a moment while the kernel reaps it.
bool Gone_Soon(const fs::path& folder) {
    QElapsedTimer t;
    t.start();
    while (Program_Running("nimboedit", folder))
        if (t.elapsed() > 5000) return false;
    return true;
}

}  // namespace

TEST(EditorCheck, EditorThatClosesOnRequestIsGoneAfterTheWait) {
    The_App();
    Other_Folder folder;
    QProcess p;
    ASSERT_EQ(Start_Fake(p, folder.program, "close"), "ready");
    EXPECT_TRUE(Program_Running("nimboedit", folder.temp.Path()));
    EXPECT_TRUE(Window_Close("nimboedit", folder.temp.Path()));
    Wait_Sec(0.2f);
    if (p.state() != QProcess::NotRunning) p.waitForFinished(5000);
    EXPECT_TRUE(Gone_Soon(folder.temp.Path()));
}

TEST(EditorCheck, EditorThatRefusesIsStillFound) {
    The_App();
    Other_Folder folder;
    QProcess p;
    ASSERT_EQ(Start_Fake(p, folder.program, "refuse"), "ready");
    EXPECT_FALSE(Window_Close("NIMBOEDIT", folder.temp.Path()));
    Wait_Sec(0.2f);
    EXPECT_TRUE(Program_Running("nimboedit", folder.temp.Path()));
    End(p);
}

// An editor of another program folder is another installation's: the close request does not reach it and
// the walk does not count it, and the other way round.
TEST(EditorCheck, AnEditorOfAnotherProgramFolderIsNotThisOnes) {
    The_App();
    Other_Folder mine, theirs;
    QProcess p;
    ASSERT_EQ(Start_Fake(p, theirs.program, "close"), "ready");
    EXPECT_FALSE(Program_Running("nimboedit", mine.temp.Path()));
    EXPECT_FALSE(Window_Close("nimboedit", mine.temp.Path(), 300));
    EXPECT_EQ(p.state(), QProcess::Running);
    EXPECT_TRUE(Program_Running("nimboedit", theirs.temp.Path()));
    End(p);
}

// A second editor of the same folder does not take the socket over: the close request still reaches the
// first one, which would otherwise run on unseen.
TEST(EditorCheck, ASecondListenerLeavesTheFirstOnesSocket) {
    The_App();
    Other_Folder folder;
    QProcess first, second;
    ASSERT_EQ(Start_Fake(first, folder.program, "close"), "ready");
    EXPECT_EQ(Start_Fake(second, folder.program, "close"), "busy");
    second.waitForFinished(5000);
    EXPECT_EQ(second.exitCode(), 2);
    EXPECT_TRUE(Window_Close("nimboedit", folder.temp.Path()));
    EXPECT_TRUE(first.waitForFinished(5000));
    EXPECT_TRUE(Gone_Soon(folder.temp.Path()));
}

// A socket left by an editor that was killed is taken over by the next one.
TEST(EditorCheck, ASocketLeftByAKilledEditorIsTakenOver) {
    The_App();
    Other_Folder folder;
    QProcess killed, next;
    ASSERT_EQ(Start_Fake(killed, folder.program, "refuse"), "ready");
    End(killed);
    ASSERT_EQ(Start_Fake(next, folder.program, "close"), "ready");
    EXPECT_TRUE(Window_Close("nimboedit", folder.temp.Path()));
    EXPECT_TRUE(next.waitForFinished(5000));
}

// Another user's program in this very folder is that user's: the walk counts only this user's processes.
TEST(EditorCheck, AnotherUsersEditorIsNotCounted) {
    The_App();
    if (::getuid() != 0 || !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs root and setpriv";
    Other_Folder folder;
    // A program named like the editor, run as the user "nobody" from the folder.
    const fs::path program = folder.temp.Path() / "nimboEdit_sleep";
    fs::copy_file("/bin/sleep", program);
    fs::permissions(folder.temp.Path(), fs::perms::all, fs::perm_options::add);
    QProcess other;
    other.start("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                     QString::fromStdString(program.string()), "20"});
    ASSERT_TRUE(other.waitForStarted());
    QElapsedTimer t;
    t.start();
    // Until the program runs as itself (not yet setpriv), and long enough to tell.
    bool seen_as_other = false;
    while (!seen_as_other && t.elapsed() < 5000) {
        std::error_code ec;
        seen_as_other =
            fs::read_symlink("/proc/" + std::to_string(other.processId()) + "/exe", ec) == program;
    }
    ASSERT_TRUE(seen_as_other);
    EXPECT_FALSE(Program_Running("nimboedit", folder.temp.Path()));
    End(other);
}

TEST(EditorCheck, NoWindowOfThatTitle) {
    The_App();
    const fs::path here = QCoreApplication::applicationDirPath().toStdString();
    EXPECT_FALSE(Window_Close("no-such-window-title", here, 200));
    EXPECT_FALSE(Program_Running("no-such-program-name-xyz", here));
    EXPECT_TRUE(Program_Running("TEST_PROCESS", here));  // itself, in any letter case
}

TEST(InstanceLock, OnePerProgramFolder) {
    The_App();
    test_support::Temp_Folder a, b;
    Instance_Lock first("test_process_lock", a.Path());
    ASSERT_TRUE(first.Acquire());
    Instance_Lock same("test_process_lock", a.Path());
    EXPECT_FALSE(same.Acquire());
    Instance_Lock other_folder("test_process_lock", b.Path());
    EXPECT_TRUE(other_folder.Acquire());
    // A link to the folder is the same folder.
    const fs::path link = b.Path() / "link";
    fs::create_directory_symlink(a.Path(), link);
    Instance_Lock through_link("test_process_lock", link);
    EXPECT_FALSE(through_link.Acquire());
}

// Runs `body` in a child process and gives its exit code; -1 when it crashed, or did not end within
// `deadline_ms` (it is killed then).
int In_Child_Within(const std::function<int()>& body, int deadline_ms) {
    int ended[2];
    if (::pipe(ended) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(ended[0]);
        ::_exit(body());  // the pipe's end closes with it
    }
    ::close(ended[1]);
    pollfd end{ended[0], POLLIN, 0};
    const bool in_time = ::poll(&end, 1, deadline_ms) > 0;
    ::close(ended[0]);
    if (!in_time) ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !in_time || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What stands at the lock file's name and is no file (a pipe, a device, a folder, a link loop) is refused at
// once with its reason, the one every file the programs open is refused with: never waited on nor read, and
// never taken for an instance that runs already. A lock file left by an instance that was killed, or written
// by another kind of lock, is a file and is taken.
TEST(InstanceLock, WhatIsNoFileAtItsNameIsRefusedWithItsReason) {
    The_App();
    test_support::Temp_Folder program_folder;
    for (const test_support::Lock_File_Plant& plant : test_support::Lock_File_Plants()) {
        SCOPED_TRACE(plant.what);
        const test_support::Planted_Lock_File planted(plant, "test_process_lock", program_folder.Path());
        ASSERT_NE(planted.reason.find(planted.file.string()), std::string::npos) << planted.reason;
        const std::string expected = "ロックファイルを使えないため、起動できません。\n" + planted.reason;
        EXPECT_EQ(In_Child_Within(
                      [&] {
                          Instance_Lock lock("test_process_lock", program_folder.Path());
                          if (lock.Acquire()) return 1;
                          std::fprintf(stderr, "%s\n", lock.Refusal("既に起動されています").c_str());
                          return lock.Problem() == expected ? 0 : 2;
                      },
                      10000),
                  0)
            << "1: taken; 2: another reason (above); -1: still waiting after 10 s";
    }

    const test_support::Own_Runtime_Folder runtime;
    test_support::Write_Bytes(runtime.Lock_File("test_process_lock", program_folder.Path()), "4242\nhost\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t killed = ::fork();
    ASSERT_NE(killed, -1);
    if (killed == 0) {
        Instance_Lock lock("test_process_lock", program_folder.Path());
        const char taken = lock.Acquire() ? 't' : 'r';
        if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 't');
    Instance_Lock second("test_process_lock", program_folder.Path());
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.Problem().empty()) << second.Problem();
    ::kill(killed, SIGKILL);
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    EXPECT_TRUE(second.Acquire());
    for (const int fd : ready) ::close(fd);
}

// The folder of this user's locks and sockets is the user's own. A runtime folder that is not (open to
// others, another user's, a link, no full path) is passed over for one made in the temporary folder, and
// that one, when another user made it first, for one in the home folder. There another user's file at a
// socket's name is not taken over; the user's own is, when nobody answers there.
TEST(PrivateFolder, OnlyAFolderOfTheUsersOwnIsUsed) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    The_App();
    test_support::Shared_Temp_Home shared;
    auto& [place, env] = shared;
    const fs::path in_temp = place.Path() / ("valkaro-" + std::to_string(::geteuid()));
    auto Folder = [](const fs::path& path, mode_t mode) {
        fs::create_directory(path);
        ::chmod(path.c_str(), mode);
        return path;
    };
    const fs::path mine = Folder(place.Path() / "xdg-mine", 0700);
    const fs::path theirs = Folder(place.Path() / "xdg-theirs", 0700);
    ASSERT_EQ(::chown(theirs.c_str(), test_support::Nobody, test_support::Nobody), 0);
    fs::create_directory_symlink(mine, place.Path() / "xdg-link");
    const std::pair<std::optional<std::string>, fs::path> cases[] = {
        {mine.string(), mine},      {Folder(place.Path() / "xdg-open", 0755).string(), in_temp},
        {theirs.string(), in_temp}, {(place.Path() / "xdg-link").string(), in_temp},
        {"xdg-mine", in_temp},      {std::nullopt, in_temp},
    };
    for (const auto& [runtime, expected] : cases) {
        SCOPED_TRACE(runtime.value_or("(none)"));
        env.Set("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(Private_Folder(), expected);
    }
    struct stat made {};
    ASSERT_EQ(::lstat(in_temp.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0700u);

    // Another user made the folder in the temporary folder first, open to all.
    fs::remove(in_temp);
    const std::string planted = in_temp.string();
    ASSERT_EQ(test_support::As_Other_User([&] { return ::mkdir(planted.c_str(), 0777) == 0 ? 0 : 1; }), 0);
    ::chmod(planted.c_str(), 0777);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const fs::path in_home = place.Path() / "home" / (std::string(".valkaro-") + host);
    ASSERT_EQ(Private_Folder(), in_home);
    ASSERT_EQ(::lstat(in_home.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0700u);
    Instance_Lock lock("test_process_lock", place.Path());
    EXPECT_TRUE(lock.Acquire());

    // A socket name where a file of the user's stands is taken over; one of another user's is not.
    Other_Folder folder;
    const fs::path socket = in_home / Window_Socket_Name("nimboEdit", folder.temp.Path()).toStdString();
    for (const bool users_own : {true, false}) {
        SCOPED_TRACE(users_own);
        test_support::Write_Bytes(socket, "left");
        if (!users_own) {
            ASSERT_EQ(::chown(socket.c_str(), test_support::Nobody, test_support::Nobody), 0);
        }
        QProcess p;
        EXPECT_EQ(Start_Fake(p, folder.program, "close"), users_own ? "ready" : "busy");
        if (users_own) {
            EXPECT_TRUE(Window_Close("nimboedit", folder.temp.Path()));
        }
        p.waitForFinished(5000);
        EXPECT_EQ(fs::exists(socket), !users_own);
    }
}

// No folder of the user's own can be had: no runtime folder, another user made the one in the temporary
// folder first, and the home folder is unset, missing, holds something else at the name, or is one the user
// may not write (the other user's case, for whom this user's home is read-only). The reason names each
// place and what stands in the way there; the one-instance lock is refused with it, never as if another
// instance were running.
TEST(PrivateFolder, WithoutOneTheReasonIsGiven) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    The_App();
    test_support::Shared_Temp_Home shared;
    auto& [place, env] = shared;
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string in_home = std::string(".valkaro-") + host;
    const std::string in_temp = (place.Path() / ("valkaro-" + std::to_string(::geteuid()))).string();
    ASSERT_EQ(test_support::As_Other_User([&] { return ::mkdir(in_temp.c_str(), 0700) == 0 ? 0 : 1; }), 0);
    const std::string theirs = in_temp + " はほかのユーザー（番号 65534）のフォルダです。";
    const fs::path file_home = place.Path() / "file-home";
    fs::create_directory(file_home);
    test_support::Write_Bytes(file_home / in_home, "x");
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "ホームフォルダが設定されていません（HOME）。"},
        {"home", "ホームフォルダ「home」が完全なパスではありません（HOME）。"},
        {(place.Path() / "missing").string(), (place.Path() / "missing" / in_home).string() +
                                                  " を作れません（ファイルまたはフォルダがありません）。"},
        {file_home.string(), (file_home / in_home).string() + " はフォルダではありません。"},
    };
    for (const auto& [home, why] : cases) {
        SCOPED_TRACE(home.value_or("(none)"));
        env.Set("HOME", home);
        const Private_Folder_Found found = Find_Private_Folder();
        EXPECT_TRUE(found.folder.empty());
        EXPECT_EQ(found.reason, theirs + "\n" + why);
        Instance_Lock lock("test_process_lock", place.Path());
        EXPECT_FALSE(lock.Acquire());
        EXPECT_NE(lock.Problem().find("ユーザー専用のフォルダを用意できない"), std::string::npos)
            << lock.Problem();
        EXPECT_NE(lock.Problem().find(found.reason), std::string::npos) << lock.Problem();
    }
    // The other user, whose folder in the temporary folder this user made first, with a home it may not
    // write.
    const std::string users_temp = (place.Path() / "valkaro-65534").string();
    fs::create_directory(users_temp);
    ::chmod(users_temp.c_str(), 0700);
    const std::string read_only_home = (place.Path() / "home").string();
    env.Set("HOME", read_only_home);
    ::chmod(read_only_home.c_str(), 0755);
    const std::string expected = users_temp + " はほかのユーザー（番号 0）のフォルダです。\n" +
                                 read_only_home + "/" + in_home +
                                 " を作れません（アクセスが許可されていません）。";
    EXPECT_EQ(test_support::As_Other_User([&] {
                  const Private_Folder_Found found = Find_Private_Folder();
                  return found.folder.empty() && found.reason == expected ? 0 : 1;
              }),
              0);
    // With a folder of the user's own the same lock is taken.
    env.Set("HOME", read_only_home);
    Instance_Lock lock("test_process_lock", place.Path());
    EXPECT_TRUE(lock.Acquire());
    EXPECT_TRUE(lock.Problem().empty());
}

TEST(WaitSec, WaitsAtLeastTheSecondsAndNotMuchLonger) {
    The_App();
    for (float s : {0.0f, -1.0f, 0.1f, 0.2f}) {
        QElapsedTimer t;
        t.start();
        Wait_Sec(s);
        const qint64 ms = t.elapsed();
        EXPECT_GE(ms, static_cast<qint64>(s * 1000) - 1) << s;
        EXPECT_LT(ms, static_cast<qint64>(std::max(s, 0.0f) * 1000) + 150) << s;
    }
}

TEST(ProgramStart, StartAndWaitGivesTheExitCode) {
    The_App();
    EXPECT_EQ(Start_And_Wait("/bin/sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(Start_And_Wait("/no/such/program"), -1);
    EXPECT_FALSE(Program_Start("/no/such/program"));
}
