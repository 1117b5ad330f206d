// A built program of Valkaro's in a program folder of a test's own, started there in a process of its own as
// Valkaro starts it: offscreen, its messages told on stderr ("title|text") instead of in boxes.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/built_program_folder.h"

namespace test_support {

// Starts `program` in `process`, offscreen, with its messages on stderr.
inline void Start_Program(QProcess& process, const std::filesystem::path& program,
                          const QStringList& arguments = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VALKARO_MESSAGES_TO_STDERR", "1");
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(program.string()), arguments);
}

struct Program_Ended {
    bool started = false;  // the process was started
    bool in_time = false;  // it ended by itself before the deadline (one still running then is killed)
    qint64 ms = 0;         // how long it was waited for
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;     // its exit code; -1 when it did not end normally
    std::string told;  // what it wrote to stderr: its messages, "title|text"
};

// Starts `program` as Start_Program does and waits for it up to `deadline_ms`.
inline Program_Ended Run_Program(const std::filesystem::path& program, const QStringList& arguments = {},
                                 int deadline_ms = 20000) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    Start_Program(process, program, arguments);
    Program_Ended ended;
    ended.in_time = process.waitForFinished(deadline_ms);
    ended.ms = clock.elapsed();
    ended.started = process.error() != QProcess::FailedToStart;
    if (!ended.in_time) {
        process.kill();
        process.waitForFinished();
    }
    ended.status = process.exitStatus();
    ended.code = ended.status == QProcess::NormalExit ? process.exitCode() : -1;
    ended.told = process.readAllStandardError().toStdString();
    return ended;
}

}  // namespace test_support
