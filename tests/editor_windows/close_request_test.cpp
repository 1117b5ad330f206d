// Valkaro's close request: the program nimboEdit, started on a program folder of its own, is asked to close
// as Valkaro's editor check asks (the title "nimboedit" in any letter case); it writes the data folder's
// result file and ends. In the same process: the request closes every editor window, then the main one.
#include <QProcess>
#include <QWidget>

#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "editor_session.h"
#include "platform/process/process.h"

using namespace editor_session;

namespace {

std::string Written_Form(const fs::path& file) {
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(file, model).ok) << file;
    return editor::Estimate_File_Text(model);
}

std::string Cp932_Text(const fs::path& file) {
    const common::Read_Result r = common::Read_Cp932_File(file);
    EXPECT_TRUE(r.ok) << r.message;
    return r.text;
}

TEST(CloseRequest, TheProgramWritesTheDataFolderAndEnds) {
    test_support::Lasting_App();
    test_support::Temp_Folder temp;
    const fs::path program = temp / "nimboEdit";
    std::error_code ec;
    fs::create_hard_link(NIMBO_EDIT, program, ec);
    if (ec) fs::copy_file(NIMBO_EDIT, program);
    temp.Write("data/orsensettei.ini", "1\r\nABC\r\n");
    const fs::path data_file = temp.Write("data/orsen_calc.dat", test_support::Read_Bytes(Sample_Detail));
    ASSERT_TRUE(editor::POut_Write(temp.Path(), Session::Default_Settings()).ok);
    const std::string expected = Written_Form(data_file);
    ASSERT_NE(test_support::Read_Bytes(data_file), Cp932_Text(data_file));  // not yet in the editor's form

    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    editor.setProcessEnvironment(env);
    editor.start(QString::fromStdString(program.string()), {});
    ASSERT_TRUE(editor.waitForStarted(10000));
    bool closed = false;
    for (int attempt = 0; attempt < 300 && !closed && editor.state() == QProcess::Running; ++attempt) {
        closed = valkaro::platform::Window_Close("nimboedit", 5000);
        if (!closed) valkaro::platform::Wait_Sec(0.1f);
    }
    EXPECT_TRUE(closed);
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_EQ(Cp932_Text(data_file), expected);
    EXPECT_FALSE(valkaro::platform::Window_Close("nimboEdit", 200));  // nobody listens any more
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
