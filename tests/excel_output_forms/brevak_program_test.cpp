// The program brevak itself, started as Valkaro starts it, each time from a program folder of its own:
// whatever it cannot build from ends it at once, with a failure status, after its message, instead of
// leaving it waiting in an event loop. The deadline is generous: a loaded machine starts a sanitized
// program slowly, and a brevak that waits never ends at all.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

#include "common/cp932_file.h"
#include "support/lock_file_plants.h"
#include "support/other_user_plants.h"
#include "support/program_run.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Shipped_Template = fs::path(VALKARO_PROGRAM_DIR) / "brevak.org";
const fs::path Sample = fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_summary.dat";
const fs::path Detail = Sample.parent_path() / "sample_detail.dat";
constexpr int Deadline_Ms = 20000;

using test_support::Program_Ended;

// Starts brevak with the messages on stderr instead of boxes, and waits for it up to the deadline.
Program_Ended Run_Brevak(const fs::path& program, const QStringList& arguments) {
    return test_support::Run_Program(program, arguments, Deadline_Ms);
}

// brevak in a program folder of its own, where it looks for its template and writes its copy; the shipped
// template beside it when `with_template`.
fs::path Install_Brevak(const test_support::Temp_Folder& folder, bool with_template = true) {
    const fs::path program = test_support::Install_Program(BREVAK, folder / "brevak");
    if (with_template) fs::copy_file(Shipped_Template, folder / "brevak.org");
    return program;
}

QStringList Args(const fs::path& path, const char* digit) {
    return {QString::fromStdString(path.string()), QString::fromLatin1(digit)};
}

const std::string Command_Line_Told =
    "ＥＸＣＥＬ出力|起動のしかたが正しくありません。\n"
    "結果ファイルのパスに続けて、空白と出力様式の数字（1、2 または 3）を指定してください。\n"
    "指定されたもの：";

std::string Read_Error_Told(const fs::path& path) {
    return "入力データチェック|" + path.string() + "にエラーがありました。終了します。\n" + path.string();
}

struct Case {
    const char* name;
    bool with_template;
    QStringList arguments;
    std::string told;
};

TEST(BrevakProgram, WhatItCannotBuildFromEndsItAtOnceWithAFailureStatus) {
    test_support::Lasting_App();
    test_support::Temp_Folder files;
    const fs::path folder = files / "data";
    const fs::path missing = folder / "orsen_calc.dat";
    fs::create_directories(folder);
    const Case cases[] = {
        {"no arguments", true, {}, Command_Line_Told + "（なし）"},
        {"garbage", true, {"xyz"}, Command_Line_Told + "「xyz」"},
        {"digit 9", true, Args(Sample, "9"), Command_Line_Told + "「" + Sample.string() + " 9」"},
        {"missing file", true, Args(missing, "1"), Read_Error_Told(missing) + " がありません"},
        {"folder", true, Args(folder, "1"), Read_Error_Told(folder) + " はファイルではなくフォルダです"},
        {"no template", false, Args(Sample, "1"), "ＥＸＣＥＬ出力|指定されたファイルがありません。"},
        {"detail statement", true, Args(Detail, "2"),
         "ＥＸＣＥＬ出力|" + Detail.string() + "\nは明細タイプの計算書です。"},
    };
    for (const Case& c : cases) {
        test_support::Temp_Folder program_folder;
        const fs::path program = Install_Brevak(program_folder, c.with_template);
        const Program_Ended ended = Run_Brevak(program, c.arguments);
        EXPECT_TRUE(ended.in_time) << c.name << ": still running after " << ended.ms << " ms";
        EXPECT_EQ(ended.status, QProcess::NormalExit) << c.name;
        EXPECT_NE(ended.code, 0) << c.name;
        EXPECT_NE(ended.told.find(c.told), std::string::npos) << c.name << ":\n" << ended.told;
    }
}

// What another user planted in the shared program folder at a template's name (links that go round, a pipe, a
// folder), at "brevak.org" or at "brevak.go": brevak ends at once with a failure status after the reason, in
// the words every program gives of that file, never the library's; a "brevak.go" there is not passed over
// for the shipped template. The planted thing stays as it was.
TEST(BrevakProgram, ATemplatePlantedByAnotherUserIsToldAndItEnds) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Lasting_App();
    for (const char* name : {"brevak.org", "brevak.go"}) {
        for (const test_support::Other_User_Plant& plant : test_support::Other_User_Plants) {
            SCOPED_TRACE(std::string(name) + ": " + plant.what);
            test_support::Temp_Folder program_folder;
            const bool user_template = std::string(name) == "brevak.go";
            const fs::path program = Install_Brevak(program_folder, user_template);
            test_support::Share_Folder(program_folder.Path());
            const std::string planted = (program_folder / name).string();
            ASSERT_EQ(test_support::As_Other_User([&] { return plant.make(planted); }), 0);
            const Program_Ended ended = Run_Brevak(program, Args(Sample, "1"));
            EXPECT_TRUE(ended.in_time) << "still running after " << ended.ms << " ms";
            EXPECT_EQ(ended.status, QProcess::NormalExit);
            EXPECT_EQ(ended.code, 1);
            EXPECT_NE(ended.told.find("ＥＸＣＥＬ出力|" + planted + plant.refused), std::string::npos)
                << ended.told;
            EXPECT_EQ(ended.told.find("filesystem"), std::string::npos) << ended.told;
            ASSERT_NO_FATAL_FAILURE(test_support::Expect_Still_Planted(planted, plant));
            EXPECT_FALSE(fs::exists(program_folder / "brevak.xls"));
        }
    }
}

// A result file cut inside a record: the program says it could not read it, ends with status 1, and the
// workbook of the last run stays as it was.
TEST(BrevakProgram, AResultFileCutInsideARecordEndsItWithStatus1AndBuildsNothing) {
    test_support::Lasting_App();
    test_support::Temp_Folder program_folder;
    const fs::path program = Install_Brevak(program_folder);
    program_folder.Write("brevak.xls", "the last workbook");
    const std::string sample = program_folder.Read(Sample);
    const fs::path cut = program_folder / "orsen_calc.dat";
    // Half the file, up to the end of a line inside a record.
    std::size_t end = sample.find('\n', sample.size() / 2);
    while (sample.compare(end + 1, 2, "$K") == 0 || sample.compare(end + 1, 2, "$N") == 0)
        end = sample.find('\n', end + 1);
    program_folder.Write("orsen_calc.dat", sample.substr(0, end + 1));
    for (const char* layout : {"1", "3"}) {
        const Program_Ended ended = Run_Brevak(program, Args(cut, layout));
        EXPECT_TRUE(ended.in_time) << layout;
        EXPECT_EQ(ended.status, QProcess::NormalExit) << layout;
        EXPECT_EQ(ended.code, 1) << layout;
        EXPECT_NE(
            ended.told.find("入力データチェック|" + cut.string() + "にエラーがありました。終了します。"),
            std::string::npos)
            << layout << ":\n"
            << ended.told;
        EXPECT_EQ(program_folder.Read("brevak.xls"), "the last workbook") << layout;
    }
}

// A summary-type statement with 999,999,999,999 places of a boring at 209,440 yen a place: in every layout
// the program says it cannot build it and why, ends with status 1, and the workbook of the last run stays.
TEST(BrevakProgram, AStatementWithAnAmountBeyondWhatItHoldsEndsItWithStatus1AndBuildsNothing) {
    test_support::Lasting_App();
    test_support::Temp_Folder program_folder;
    const fs::path program = Install_Brevak(program_folder);
    program_folder.Write("brevak.xls", "the last workbook");
    std::string text;
    for (int n = 1; n <= 9; ++n) text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    text += "$HEAD10,○○業務,○○市地内,地質調査,0,0,○○市長,2024/03/15,0,0,0\r\n";
    text +=
        "$K003,3,地質業務,$M001,1,機械ボーリング,$T001,1,1,0,1\r\n"
        "機械経費,ボーリングマシン損料,1,箇所,209440,209440,,1,0\r\n"
        "直接調査費,粘土.シルト: 20ｍ× 999999999999箇所,1,999999999999,箇所";
    for (int k = 1; k <= 15; ++k) text += ",,0";
    text += ",1,,0,209440,0,0\r\n";
    const fs::path result = program_folder / "orsen_calc.dat";
    ASSERT_TRUE(common::Write_Cp932_File(result, text).ok);
    for (const char* layout : {"1", "2", "3"}) {
        const Program_Ended ended = Run_Brevak(program, Args(result, layout));
        EXPECT_TRUE(ended.in_time) << layout;
        EXPECT_EQ(ended.status, QProcess::NormalExit) << layout;
        EXPECT_EQ(ended.code, 1) << layout;
        EXPECT_NE(ended.told.find("入力データチェック|" + result.string() +
                                  "にエラーがありました。終了します。\n地質業務 機械ボーリング「粘土.シルト: "
                                  "20ｍ× 999999999999箇所」の金額が999,999,999,999,999円を超えています"),
                  std::string::npos)
            << layout << ":\n"
            << ended.told;
        EXPECT_EQ(program_folder.Read("brevak.xls"), "the last workbook") << layout;
    }
}

// No folder of the user's own for the one-instance lock (a file stands at the temporary folder's
// "valkaro-<uid>", and no home folder is set): brevak ends at once with a failure status and says why,
// naming the folder, not that it is running already.
TEST(BrevakProgram, WithoutAFolderOfItsOwnItSaysWhy) {
    test_support::Lasting_App();
    test_support::Temp_Folder program_folder;
    const fs::path program = Install_Brevak(program_folder);
    const test_support::No_Private_Folder none;
    const Program_Ended ended = Run_Brevak(program, Args(Sample, "1"));
    EXPECT_TRUE(ended.in_time);
    EXPECT_EQ(ended.status, QProcess::NormalExit);
    EXPECT_EQ(ended.code, 1);
    EXPECT_NE(
        ended.told.find(
            "BREVAK|ロックファイルを置く、このユーザー専用のフォルダを用意できないため、起動できません。\n" +
            none.in_temp.string() +
            " はフォルダではありません。\nホームフォルダが設定されていません（HOME）。"),
        std::string::npos)
        << ended.told;
    EXPECT_EQ(ended.told.find("既に起動されています"), std::string::npos) << ended.told;
    EXPECT_FALSE(fs::exists(program_folder / "brevak.xls"));
}

// What stands at brevak's lock file and is no file (a pipe, a device, a folder, a link loop): brevak ends at
// once with a failure status and says why (the reason every file is refused with, naming the lock file; not
// that it runs already), and builds nothing.
TEST(BrevakProgram, WhatIsNoFileAtTheLockFileIsToldAndItEnds) {
    test_support::Lasting_App();
    test_support::Temp_Folder program_folder;
    const fs::path program = Install_Brevak(program_folder);
    for (const test_support::Lock_File_Plant& plant : test_support::Lock_File_Plants()) {
        SCOPED_TRACE(plant.what);
        const test_support::Planted_Lock_File planted(plant, "brevak", program_folder.Path());
        const Program_Ended ended = Run_Brevak(program, Args(Sample, "1"));
        EXPECT_TRUE(ended.in_time);
        EXPECT_EQ(ended.status, QProcess::NormalExit);
        EXPECT_EQ(ended.code, 1);
        EXPECT_NE(ended.told.find("BREVAK|ロックファイルを使えないため、起動できません。\n" + planted.reason),
                  std::string::npos)
            << ended.told;
        EXPECT_EQ(ended.told.find("既に起動されています"), std::string::npos) << ended.told;
        EXPECT_FALSE(fs::exists(program_folder / "brevak.xls"));
    }
}

}  // namespace
