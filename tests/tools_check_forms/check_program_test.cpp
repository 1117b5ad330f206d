// The program nimboCheck itself, started on a program folder of its own, its report told on stderr: what
// another user planted at a template's name is reported by the reason every program gives of that file, and
// the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/build_version.h"
#include "support/built_program_folder.h"
#include "support/other_user_plants.h"
#include "support/program_run.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "tools_check/check_fixture.h"

namespace {

namespace fs = std::filesystem;

// Links that go round, a pipe or a folder planted by another user at "brevak.org" in the shared program
// folder: the report names the template and says which, in the words every program gives of that file (not
// "no file"), and the program ends; at "brevak.go", which nimboCheck leaves to the other programs, the
// shipped template is reported as it is. The planted thing stays as it was.
TEST(CheckProgram, ATemplatePlantedByAnotherUserIsReportedByItsReason) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Lasting_App();
    for (const char* name : {"brevak.org", "brevak.go"}) {
        for (const test_support::Other_User_Plant& plant : test_support::Other_User_Plants) {
            SCOPED_TRACE(std::string(name) + ": " + plant.what);
            test_support::Temp_Folder folder;
            const fs::path program = test_support::Install_Program(NIMBO_CHECK, folder / "nimboCheck");
            folder.Write("data/orsensettei.ini", "1\r\n\"ABC\"\r\n");
            const bool user_template = std::string(name) == "brevak.go";
            if (user_template)
                check_test::Write_Template(folder / "brevak.org", check_test::Current_Sheets, true);
            test_support::Share_Folder(folder.Path());
            const std::string planted = (folder / name).string();
            ASSERT_EQ(test_support::As_Other_User([&] { return plant.make(planted); }), 0);
            const test_support::Program_Ended ended = test_support::Run_Program(program);
            EXPECT_TRUE(ended.in_time) << "still running after " << ended.ms << " ms";
            EXPECT_EQ(ended.code, 0);
            const std::string section =
                user_template ? std::string("　 brevak.org ： 出力書式ファイルは最新の状態です。")
                              : "　 brevak.org ： \n　 出力書式ファイル「" + planted +
                                    "」を更新できませんでした（" + plant.reason + "）。";
            EXPECT_NE(ended.told.find("nimbo Check|【 System 】"), std::string::npos) << ended.told;
            EXPECT_NE(ended.told.find("\n\n" + section + "\n\n"), std::string::npos) << ended.told;
            ASSERT_NO_FATAL_FAILURE(test_support::Expect_Still_Planted(planted, plant));
        }
    }
}

// Beside the built Valkaro and nimboEdit, nimboCheck reports each at the build's version: the one their
// about boxes show.
TEST(CheckProgram, ReportsTheBuiltProgramsAtTheBuildsVersion) {
    test_support::Lasting_App();
    test_support::Temp_Folder folder;
    const fs::path program = test_support::Install_Program(NIMBO_CHECK, folder / "nimboCheck");
    for (const char* other : {"Valkaro", "nimboEdit"})
        test_support::Install_Program(fs::path(VALKARO_PROGRAM_DIR) / other, folder / other);
    folder.Write("data/orsensettei.ini", "1\r\n\"ABC\"\r\n");
    check_test::Write_Template(folder / "brevak.org", check_test::Current_Sheets, true);
    const test_support::Program_Ended ended = test_support::Run_Program(program);
    EXPECT_TRUE(ended.in_time) << "still running after " << ended.ms << " ms";
    const std::string version = common::System_Version_Text;
    EXPECT_NE(ended.told.find("【 System 】\n\n　 Valkaro ： Ver. " + version + "\n　 nimboEdit ： Ver. " + version +
                              "\n"),
              std::string::npos)
        << ended.told;
}

}  // namespace
