// The program nimboCheck itself, started on a program folder of its own, its report told on stderr: what
// another user planted at a template's name is reported by the reason every program gives of that file, and
// the program ends.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/other_user.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "tools_check/check_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Ended {
    bool in_time = false;
    qint64 ms = 0;
    int code = -1;
    std::string told;  // "title|text" of the messages and of the report
};

Ended Run_Check(const fs::path& program) {
    QProcess check;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VALKARO_MESSAGES_TO_STDERR", "1");
    check.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    check.start(QString::fromStdString(program.string()), {});
    Ended ended;
    ended.in_time = check.waitForFinished(20000);
    ended.ms = clock.elapsed();
    if (!ended.in_time) {
        check.kill();
        check.waitForFinished();
    }
    ended.code = check.exitStatus() == QProcess::NormalExit ? check.exitCode() : -1;
    ended.told = check.readAllStandardError().toStdString();
    return ended;
}

// Links that go round, a pipe or a folder planted by another user at "brevak.org" in the shared program
// folder: the report names the template and says which, in the words every program gives of that file (not
// "no file"), and the program ends; at "brevak.go", which nimboCheck leaves to the other programs, the
// shipped template is reported as it is. The planted thing stays as it was.
TEST(CheckProgram, ATemplatePlantedByAnotherUserIsReportedByItsReason) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Lasting_App();
    struct Plant {
        const char* what;
        int (*make)(const std::string& path);
        const char* reason;
        mode_t type;
    };
    const Plant plants[] = {
        {"links that go round",
         [](const std::string& p) {
             return ::symlink((p + ".2").c_str(), p.c_str()) == 0 &&
                            ::symlink(p.c_str(), (p + ".2").c_str()) == 0
                        ? 0
                        : 1;
         },
         "リンクが多すぎるか循環しています", S_IFLNK},
        {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0 ? 0 : 1; },
         "通常のファイルではありません（パイプや装置など）", S_IFIFO},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0777) == 0 ? 0 : 1; },
         "ファイルではなくフォルダです", S_IFDIR},
    };
    for (const char* name : {"brevak.org", "brevak.go"}) {
        for (const Plant& plant : plants) {
            SCOPED_TRACE(std::string(name) + ": " + plant.what);
            test_support::Temp_Folder folder;
            const fs::path program = folder / "nimboCheck";
            std::error_code ec;
            fs::create_hard_link(NIMBO_CHECK, program, ec);
            if (ec) fs::copy_file(NIMBO_CHECK, program);
            folder.Write("data/orsensettei.ini", "1\r\n\"ABC\"\r\n");
            const bool user_template = std::string(name) == "brevak.go";
            if (user_template)
                check_test::Write_Template(folder / "brevak.org", check_test::Current_Sheets, true);
            test_support::Share_Folder(folder.Path());
            const std::string planted = (folder / name).string();
            ASSERT_EQ(test_support::As_Other_User([&] { return plant.make(planted); }), 0);
            const Ended ended = Run_Check(program);
            EXPECT_TRUE(ended.in_time) << "still running after " << ended.ms << " ms";
            EXPECT_EQ(ended.code, 0);
            const std::string section =
                user_template ? std::string("　 brevak.org ： 出力書式ファイルは最新の状態です。")
                              : "　 brevak.org ： \n　 出力書式ファイル「" + planted +
                                    "」を更新できませんでした（" + plant.reason + "）。";
            EXPECT_NE(ended.told.find("nimbo Check|【 System 】"), std::string::npos) << ended.told;
            EXPECT_NE(ended.told.find("\n\n" + section + "\n\n"), std::string::npos) << ended.told;
            struct stat after {};
            ASSERT_EQ(::lstat(planted.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & S_IFMT, plant.type);
            EXPECT_EQ(after.st_uid, test_support::Nobody);
        }
    }
}

}  // namespace
