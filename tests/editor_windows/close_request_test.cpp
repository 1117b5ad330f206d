// Valkaro's close request: the program nimboEdit, started on a program folder of its own, is asked to close
// as Valkaro's editor check asks (the title "nimboedit" in any letter case); it writes the data folder's
// result file and ends. In the same process: the request closes every editor window, then the main one.
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <QWidget>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/regular_file.h"
#include "editor_program.h"
#include "support/lock_file_plants.h"
#include "support/other_user.h"

using namespace editor_session;

namespace {

using namespace editor_program;

TEST(CloseRequest, TheProgramWritesTheDataFolderAndEnds) {
    test_support::Lasting_App();
    Editor_Folder folder;
    test_support::Temp_Folder& temp = folder.temp;
    const fs::path& data_file = folder.data_file;
    const std::string expected = Written_Form(data_file);
    ASSERT_NE(test_support::Read_Bytes(data_file), Cp932_Text(data_file));  // not yet in the editor's form

    QProcess editor;
    folder.Start(editor);
    ASSERT_TRUE(editor.waitForStarted(10000));
    bool closed = false;
    for (int attempt = 0; attempt < 300 && !closed && editor.state() == QProcess::Running; ++attempt) {
        closed = valkaro::platform::Window_Close("nimboedit", temp.Path(), 5000);
        if (!closed) valkaro::platform::Wait_Sec(0.1f);
    }
    EXPECT_TRUE(closed);
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_EQ(Cp932_Text(data_file), expected);
    EXPECT_FALSE(valkaro::platform::Window_Close("nimboEdit", temp.Path(), 200));  // nobody listens any more
}

// A new calculation (or a copied result) replaced the result file while the editor ran: asked to close as
// Valkaro asks, the editor does not write its older statement over it. It asks what to do; the request is
// not answered "closed" meanwhile, so Valkaro's check finds the editor still there.
TEST(CloseRequest, AResultReplacedWhileTheEditorRunsIsNotWrittenOver) {
    test_support::Lasting_App();
    Editor_Folder folder;
    QProcess editor;
    folder.Start(editor);
    ASSERT_TRUE(editor.waitForStarted(10000));
    ASSERT_TRUE(folder.Wait_Listening(editor));
    const std::string newer = test_support::Read_Bytes(Sample_Summary);
    ASSERT_TRUE(common::Replace_File_Whole(folder.data_file, newer).ok);
    EXPECT_FALSE(valkaro::platform::Window_Close("nimboedit", folder.temp.Path(), 1500));
    EXPECT_EQ(editor.state(), QProcess::Running);
    EXPECT_EQ(test_support::Read_Bytes(folder.data_file), newer);
    End(editor);
    EXPECT_EQ(test_support::Read_Bytes(folder.data_file), newer);
}

// One editor per user and program folder: a second one refuses to start (it shows why) without writing
// anything and without taking the close request over; the request still reaches the first one.
TEST(CloseRequest, ASecondEditorOfTheFolderLeavesTheFirstOneReachable) {
    test_support::Lasting_App();
    Editor_Folder folder;
    QProcess first, second;
    folder.Start(first);
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(folder.Wait_Listening(first));
    const std::string written_by_first = Written_Form(folder.data_file);
    const fs::path snapshot = folder.temp / "data" / "orsen_calc.tmp";
    fs::remove(snapshot);
    folder.Start(second);
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("nimboEdit|nimboEditは既に起動されています。"));
    EXPECT_FALSE(fs::exists(snapshot));  // it wrote nothing
    EXPECT_TRUE(valkaro::platform::Window_Close("nimboedit", folder.temp.Path(), 5000));
    EXPECT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(Cp932_Text(folder.data_file), written_by_first);
}

// Without a runtime folder of the user's, another user made the folders the locks and the socket would
// fall back to, and put files at their names: the editor still starts, and Valkaro's close request reaches
// it.
TEST(CloseRequest, FoldersAnotherUserMadeFirstDoNotStopTheEditor) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Lasting_App();
    Editor_Folder folder;
    test_support::Shared_Temp_Home shared;
    auto& [place, env] = shared;
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    const std::string uid = std::to_string(::geteuid());
    const std::string key = valkaro::platform::Folder_Key(folder.temp.Path());
    std::vector<std::string> folders, files;
    for (const std::string& in : {std::string(), "runtime-" + std::string(::getpwuid(::geteuid())->pw_name),
                                  "valkaro-" + uid}) {
        const fs::path at = in.empty() ? place.Path() : place.Path() / in;
        if (!in.empty()) folders.push_back(at.string());
        files.push_back((at / ("nimboEdit-" + uid + "-" + key + ".instance.lock")).string());
        files.push_back(
            (at / valkaro::platform::Window_Socket_Name("nimboEdit", folder.temp.Path()).toStdString()).string());
    }
    ASSERT_EQ(test_support::As_Other_User([&] {
                  for (const std::string& f : folders)
                      if (::mkdir(f.c_str(), 0777) != 0 || ::chmod(f.c_str(), 0777) != 0) return 1;
                  for (const std::string& f : files)
                      if (::close(::open(f.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666)) != 0) return 2;
                  return 0;
              }),
              0);
    QProcess editor;
    folder.Start(editor);
    ASSERT_TRUE(editor.waitForStarted(10000));
    EXPECT_TRUE(folder.Wait_Listening(editor)) << editor.readAllStandardError().toStdString();
    EXPECT_TRUE(valkaro::platform::Window_Close("nimboedit", folder.temp.Path(), 5000));
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitCode(), 0);
    for (const std::string& f : files) EXPECT_TRUE(fs::exists(f)) << f;  // another user's, left alone
}

// No folder of the user's own can be had at all: another user made the one in the temporary folder first and
// no home folder is set. The editor does not start (it cannot keep to one editor per folder), writes
// nothing, and says why, naming that folder; it does not say that it is running already.
TEST(CloseRequest, WithoutAFolderOfItsOwnTheEditorSaysWhy) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Lasting_App();
    Editor_Folder folder;
    test_support::Shared_Temp_Home shared;
    auto& [place, env] = shared;
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    env.Set("HOME", std::nullopt);
    const std::string in_temp = (place.Path() / ("valkaro-" + std::to_string(::geteuid()))).string();
    ASSERT_EQ(test_support::As_Other_User([&] { return ::mkdir(in_temp.c_str(), 0700) == 0 ? 0 : 1; }), 0);
    const fs::path snapshot = folder.temp / "data" / "orsen_calc.tmp";
    QProcess editor;
    folder.Start(editor);
    ASSERT_TRUE(editor.waitForStarted(10000));
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitCode(), 1);
    const std::string told = editor.readAllStandardError().toStdString();
    EXPECT_NE(
        told.find("nimboEdit|"
                  "ロックファイルを置く、このユーザー専用のフォルダを用意できないため、起動できません。\n" +
                  in_temp +
                  " はほかのユーザー（番号 65534）のフォルダです。\n"
                  "ホームフォルダが設定されていません（HOME）。"),
        std::string::npos)
        << told;
    EXPECT_EQ(told.find("既に起動されています"), std::string::npos) << told;
    EXPECT_FALSE(fs::exists(snapshot));
}

// What stands at the editor's lock file and is no file (a pipe, a device, a folder, a link loop): the editor
// does not start, says why (the reason every file is refused with, naming the lock file; not that it runs
// already), writes nothing and ends at once.
TEST(CloseRequest, WhatIsNoFileAtTheLockFileIsToldAndTheEditorEnds) {
    test_support::Lasting_App();
    Editor_Folder folder;
    const fs::path snapshot = folder.temp / "data" / "orsen_calc.tmp";
    for (const test_support::Lock_File_Plant& plant : test_support::Lock_File_Plants()) {
        SCOPED_TRACE(plant.what);
        const test_support::Planted_Lock_File planted(plant, "nimboEdit", folder.temp.Path());
        QProcess editor;
        folder.Start(editor);
        ASSERT_TRUE(editor.waitForStarted(10000));
        const bool ended = editor.waitForFinished(20000);
        End(editor);
        EXPECT_TRUE(ended) << "still running after 20 s";
        EXPECT_EQ(editor.exitCode(), 1);
        const std::string told = editor.readAllStandardError().toStdString();
        EXPECT_NE(told.find("nimboEdit|ロックファイルを使えないため、起動できません。\n" + planted.reason),
                  std::string::npos)
            << told;
        EXPECT_EQ(told.find("既に起動されています"), std::string::npos) << told;
        EXPECT_FALSE(fs::exists(snapshot));
    }
}

TEST(CloseRequest, EveryEditorWindowClosesThenTheMainOne) {
    Session e;
    ASSERT_TRUE(e.loaded);
    // An editor window that stands in the main window's place.
    QWidget editor_window;
    editor_window.setWindowTitle("内訳書編集");
    editor_window.show();
    e.w->hide();
    const std::string expected = Written_Form(e.data_file);
    EXPECT_TRUE(e.w->Close_Request());
    EXPECT_FALSE(editor_window.isVisible());
    EXPECT_EQ(Cp932_Text(e.data_file), expected);
}

// Closing writes the statement over the result it read and nothing beside it: the stamp Valkaro keeps of
// whose the result is stays as it was, byte for byte, and nothing is told. (nimboEdit used to note each write
// in a file of its own, and told a note it could not write as a failure.)
TEST(CloseRequest, AWriteOverTheResultLeavesItsStampAsItIs) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const fs::path stamp = fs::path(e.data_file).replace_extension(".stamp");
    const std::string kept = "valkaro-result-stamp 2\r\ncoming\r\n";
    test_support::Write_Bytes(stamp, kept);
    e.answers.warnings.clear();
    e.w->mnuFileSave_Click();  // 上書保存 of the data folder's file, as closing writes it
    EXPECT_TRUE(e.answers.warnings.empty());
    EXPECT_TRUE(e.w->Close_Request());
    EXPECT_EQ(test_support::Read_Bytes(stamp), kept);
}

TEST(CloseRequest, AFailedWriteLetsTheEstimatorStay) {
    Session e;
    ASSERT_TRUE(e.loaded);
    fs::remove(e.data_file);
    fs::create_directories(e.data_file);  // a folder in the file's place
    e.answers.yes_no.push_back(false);
    EXPECT_FALSE(e.w->Close_Request());
    EXPECT_TRUE(e.w->isVisible());
    ASSERT_EQ(e.answers.warnings.size(), 1u);
    EXPECT_TRUE(e.answers.warnings[0].startsWith(QString::fromStdString(e.data_file.string())));
}

}  // namespace
