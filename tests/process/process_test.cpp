// The editor check against a small program that listens for the close request, and the process walk.
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

using namespace valkaro::platform;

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

// Starts the stand-in editor and waits until it listens.
void Start_Fake(QProcess& p, const char* mode) {
    p.start(QStringLiteral(NIMBO_EDIT_FAKE), {QString::fromLatin1(mode)});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(10000));
    ASSERT_EQ(p.readLine().trimmed(), "ready");
}

}  // namespace

TEST(EditorCheck, EditorThatClosesOnRequestIsGoneAfterTheWait) {
    The_App();
    QProcess p;
    Start_Fake(p, "close");
    EXPECT_TRUE(Process_Running_Containing("nimboedit"));
    EXPECT_TRUE(Window_Close("nimboedit"));
    Wait_Sec(0.2f);
    // The wait handled the child's end; a slow machine may need a moment more.
    if (p.state() != QProcess::NotRunning) p.waitForFinished(5000);
    EXPECT_FALSE(Process_Running_Containing("nimboedit"));
}

TEST(EditorCheck, EditorThatRefusesIsStillFound) {
    The_App();
    QProcess p;
    Start_Fake(p, "refuse");
    EXPECT_FALSE(Window_Close("NIMBOEDIT"));
    Wait_Sec(0.2f);
    EXPECT_TRUE(Process_Running_Containing("nimboedit"));
    p.kill();
    p.waitForFinished(5000);
}

TEST(EditorCheck, NoWindowOfThatTitle) {
    The_App();
    EXPECT_FALSE(Window_Close("no-such-window-title", 200));
    EXPECT_FALSE(Process_Running_Containing("no-such-program-name-xyz"));
    EXPECT_TRUE(Process_Running_Containing("TEST_PROCESS"));  // itself, in any letter case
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
