// Valkaro's main window and the program nimboEdit itself on a copy of the built program folder, as the
// tests of what a save puts beside a project and of whose the data folder's result is walk them: the
// session, its steps (open, calculate, save, edit by hand, end, log out) and the questions they meet.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/paths.h"
#include "estimator/result_owner/result_owner.h"
#include "common/regular_file.h"
#include "editor/model/estimate_reader.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/program/registration.h"
#include "platform/desktop/desktop.h"
#include "platform/process/close_protocol.h"
#include "platform/process/process.h"
#include "support/dialog_answers.h"
#include "support/earlier_project_file.h"
#include "support/font_cache_leaks.h"
#include "support/freed_inode.h"
#include "support/other_user.h"
#include "support/own_result.h"
#include "support/program_folder_calc.h"
#include "support/program_run.h"
#include "support/qt_app.h"
#include "support/return_on_boxes.h"
#include "support/temp_folder.h"
#include "support/touched_file.h"

namespace result_copy_session {

namespace fs = std::filesystem;
using valkaro::app::orsen_main;

inline constexpr const char* Magnetic = "サンプル磁気探査.ork";
using Box = test_support::Return_On_Boxes::Box;    // a question box and the button Return pressed
inline constexpr std::int64_t Typed_Adjustment = 100000;  // what the editing nimboEdit types into 調整額
// The question before a project goes whose own result is saved nowhere but in the data folder.
inline const QString Result_Unsaved_Question = "計算結果が保存されていません。\nデータを上書保存します。";

enum class Statement { Summary = 0, Detail = 1 };

// The statement of a result file as nimboEdit reads it.
inline editor::Estimate_Model Statement_Of(const fs::path& file) {
    editor::Estimate_Model model;
    const editor::Read_Report read = editor::Estimate_File_Read(file, model);
    EXPECT_TRUE(read.ok) << file << ": " << read.message << " " << read.detail;
    return model;
}

// Valkaro's main window on a copy of the built program folder, with `editor` installed there as nimboEdit.
// The programs it starts run offscreen with their messages on stderr, and keep their locks and sockets in a
// private folder of the test's own. The hand-off starts nimboEdit itself
// (with the version it hands on in its environment); brevak, which a summary statement goes to, is only
// noted.
struct Valkaro_And_Editor {
    test_support::Temp_Folder temp;
    test_support::Temp_Folder runtime;
    test_support::Temp_Folder state;  // what outlasts the session
    test_support::Scoped_Environment env;
    test_support::Answers answers;
    std::unique_ptr<valkaro::Global_Block> g = std::make_unique<valkaro::Global_Block>();
    std::unique_ptr<orsen_main> w;
    fs::path folder = temp / "Valkaro";
    fs::path data = folder / "data";
    fs::path result = data / "orsen_calc.dat";
    fs::path project = data / Magnetic;
    fs::path copy = data / "サンプル磁気探査.dat";
    std::vector<std::string> handed_to_brevak;
    // The environment each start of nimboEdit was given, joined by blanks.
    std::vector<std::string> handed_to_editor;

    explicit Valkaro_And_Editor(const fs::path& editor) {
        ::chmod(temp.Path().c_str(), 0755);
        ::chmod(runtime.Path().c_str(), 0700);
        env.Set("XDG_RUNTIME_DIR", runtime.Path().string());
        env.Set("XDG_STATE_HOME", state.Path().string());
        env.Set("VALKARO_MESSAGES_TO_STDERR", "1");
        valkaro::platform::Desktop_Setup(test_support::Lasting_App(), valkaro::platform::Program::Valkaro);
        fs::create_directories(folder);
        test_support::Copy_Built_Program_Folder(folder);
        fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "POut.ini", folder / "POut.ini");
        Install_Editor(editor);
        valkaro::program::Register_Valkaro(answers);
        Start();
    }
    // Valkaro started: its main window on the program folder, knowing nothing but what is on disk.
    void Start() {
        w = std::make_unique<orsen_main>(*g, answers);
        w->Set_Program_Starter(
            [this](const fs::path& program, const QStringList& arguments, const QStringList& environment) {
                if (program.filename() == "brevak") {
                    handed_to_brevak.push_back(environment.join(" ").toStdString());
                    return true;
                }
                handed_to_editor.push_back(environment.join(" ").toStdString());
                return valkaro::platform::Program_Start(program, arguments, environment);
            });
        w->show();
        QApplication::processEvents();
    }
    // Valkaro ended: closed as the estimator ends it, the question to save the open project (asked where
    // something is unsaved) answered with its default (保存) onto `save_to`; or, with `save_to` empty,
    // stopped where it stands without a word (a killed program). Nothing of it is carried over to the next
    // Start.
    void End(const fs::path& save_to) {
        if (!save_to.empty()) {
            answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Save);
            answers.files.push_back(QString::fromStdString(save_to.string()));
            EXPECT_TRUE(w->close());
            // Nothing unsaved, nothing asked: the answers stay unused, and go.
            if (!answers.save_choices.empty()) {
                answers.save_choices.pop_back();
                answers.files.pop_back();
            }
        }
        w->hide();
        w.reset();
        g = std::make_unique<valkaro::Global_Block>();
        answers.asked.clear();
        answers.messages.clear();
        answers.warnings.clear();
    }
    void Restart(const fs::path& save_to) {
        End(save_to);
        Start();
    }
    // The user logged out, or the machine restarted: the runtime folder is emptied (the locks and sockets go
    // with it).
    void Log_Out() {
        for (const auto& entry : fs::directory_iterator(runtime.Path())) fs::remove_all(entry.path());
    }
    // nimboEdit started by hand while no Valkaro runs, adjusting the data folder's result by `amount`, and
    // closed as its window is closed.
    void Edit_Alone(const char* amount) {
        env.Set("VALKARO_TEST_ADJUSTMENT", amount);
        ASSERT_NO_FATAL_FAILURE(Start_Editor_By_Hand());
        ASSERT_NO_FATAL_FAILURE(Close_Editor_Alone());
    }
    // The nimboEdit that runs closed by its own window, not by Valkaro's editor check: it writes its statement
    // as it closes.
    void Close_Editor_Alone() {
        ASSERT_TRUE(Editor_Listening());
        ASSERT_TRUE(valkaro::platform::Window_Close("nimboedit", folder));
        QElapsedTimer waited;
        waited.start();
        while (Editor_Running() && waited.elapsed() < 30000) valkaro::platform::Wait_Sec(0.05f);
        ASSERT_FALSE(Editor_Running());
    }
    // nimboEdit started by hand while no Valkaro runs only to look, and closed without a change: it writes
    // the statement back all the same.
    void Look_Alone() {
        Install_Editor(NIMBO_EDIT);
        ASSERT_NO_FATAL_FAILURE(Edit_Alone(""));
        Install_Editor(NIMBO_EDIT_ADJUSTING);
    }
    // The open project's title typed anew in its header form (ﾌｧｲﾙ→ﾌﾟﾛﾊﾟﾃｨ), key by key, and ＯＫ pressed: an
    // entry changed and not saved.
    void Retitle(const QString& title) {
        w->FIle_prp();
        ASSERT_TRUE(w->New_Form());
        QLineEdit* box = w->New_Form()->Text1(0);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, title);
        w->New_Form()->Command1(0)->click();
        QApplication::processEvents();
    }
    ~Valkaro_And_Editor() {
        // No editor of the test's is left running.
        if (valkaro::platform::Program_Running("nimboedit", folder)) w->Editor_Check(0.2f);
        answers.ok_cancel.clear();
        w->hide();
    }
    void Install_Editor(const fs::path& editor) {
        fs::remove(folder / "nimboEdit");
        test_support::Install_Program(editor, folder / "nimboEdit");
    }

    // ﾌｧｲﾙ→開く on the sample (or `file`), then ＯＫ in the header form, with the statement type given.
    void Open(Statement type, const fs::path& file = {}) {
        answers.files.push_back(QString::fromStdString((file.empty() ? project : file).string()));
        w->File_open();
        ASSERT_TRUE(w->New_Form());
        w->New_Form()->Command1(0)->click();
        QApplication::processEvents();
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
    }
    // 計算表示, answered: the start question OK, or the question to calculate again with `again`.
    void Calculate(bool again = true) {
        answers.ok_cancel.push_back(true);
        answers.yes_no.push_back(again);
        w->Run_Menu_Item("Main_calc");
        answers.ok_cancel.clear();
        answers.yes_no.clear();
    }
    // The sample opened, calculated and saved over its own file: its result and the copy beside it alike. In
    // the detail type the hand-off's nimboEdit is closed by the save's editor check once it has loaded.
    void Open_Calculate_Save(Statement type) {
        ASSERT_NO_FATAL_FAILURE(Open(type));
        Calculate();
        if (type == Statement::Detail) {
            ASSERT_TRUE(Editor_Listening());
        }
        ASSERT_TRUE(Save());
    }
    // ﾌｧｲﾙ→上書保存 onto the project's own file; true when saved.
    bool Save() {
        answers.files.push_back(QString::fromStdString(project.string()));
        return w->File_save();
    }
    // ﾌｧｲﾙ→名前を付けて保存 as `file`; true when saved.
    bool Save_As(const fs::path& file) {
        answers.files.push_back(QString::fromStdString(file.string()));
        return w->File_new_save();
    }
    // The toolbar's 開く of `file`, with the statement type given.
    void Open_By_Toolbar(Statement type, const fs::path& file) {
        Open_File(file, true);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
    }
    // ﾌｧｲﾙ→開く of `file`, or the toolbar's 開く.
    void Open_File(const fs::path& file, bool toolbar = false) {
        answers.files.push_back(QString::fromStdString(file.string()));
        if (toolbar)
            w->Toolbar_Open();
        else
            w->File_open();
    }
    // nimboEdit started by hand, adjusting the data folder's result by `amount`, and closed as Valkaro closes
    // it.
    void Edit_By_Hand(const char* amount) {
        env.Set("VALKARO_TEST_ADJUSTMENT", amount);
        ASSERT_NO_FATAL_FAILURE(Start_Editor_By_Hand());
        ASSERT_TRUE(Editor_Listening());
        ASSERT_TRUE(w->Editor_Check(0.2f));
    }
    // Starts nimboEdit as the estimator does, without a version handed on.
    void Start_Editor_By_Hand() { ASSERT_TRUE(valkaro::platform::Program_Start(folder / "nimboEdit")); }
    // Waits until the nimboEdit started has loaded its statement and listens for the close request.
    bool Editor_Listening() const {
        const QByteArray socket = valkaro::platform::close_protocol::Socket_File(
            valkaro::platform::Window_Socket_Name("nimboEdit", folder));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            QLocalSocket probe;
            probe.connectToServer(QString::fromLocal8Bit(socket));
            if (probe.waitForConnected(100)) return true;
            valkaro::platform::Wait_Sec(0.05f);
        }
        return false;
    }
    bool Editor_Running() const { return valkaro::platform::Program_Running("nimboedit", folder); }
    std::vector<QString> Notices() const {
        std::vector<QString> notices;
        for (const QString& m : answers.messages)
            if (std::find(answers.warnings.begin(), answers.warnings.end(), m) == answers.warnings.end())
                notices.push_back(m);
        return notices;
    }
};

// Whether the copy at `copy` holds an adjustment, which a question about keeping another result over it
// names.
inline valkaro::result_owner::Edit_Known Copy_Adjusted(const fs::path& copy) {
    return Statement_Of(copy).Statement_Head.Adjust_Amount != 0 ? valkaro::result_owner::Edit_Known::Yes
                                                                : valkaro::result_owner::Edit_Known::No;
}

// A case's name: the statement type and how the project is opened.
inline std::string Case_Name(Statement type, bool toolbar) {
    return std::string(type == Statement::Detail ? "detail" : "summary") +
           (toolbar ? ", by the toolbar" : ", by the menu");
}

// The question before an adjustment nimboEdit saved in the data folder's result, and saved nowhere, goes:
// whose it is (`whose`, with the job name its heading holds), what replaces it (`replaced_by`), what is not
// done when it is kept, and how to keep it for good (`keep_it`: Keep_In, or Copy_It).
inline QString Unsaved_Question(const fs::path& result, const std::string& whose, const std::string& job,
                         const std::string& replaced_by, const std::string& kept,
                         const std::string& keep_it) {
    return QString::fromStdString(
        result.string() + " は、" + whose + "（業務名「" + job +
        "」）の計算結果を nimboEdit "
        "で編集したもので、どこにも保存されていません。\nこの計算結果を残しますか？\n\n"
        "はい：この計算結果を残します。" +
        kept + "\nいいえ：" + replaced_by + "置き換えます。この計算結果への変更は失われます。\n\n" + keep_it);
}
// Kept for good by opening `project` (「業務データ …」), which stands, and saving it.
inline std::string Keep_In(const std::string& project) {
    return "残した計算結果は、" + project + " を開いて保存すると、その業務の計算結果のコピーとして残ります。";
}
// Kept for good only by a copy of `result`, for `why` no project takes it back.
inline std::string Copy_It(const std::string& why, const fs::path& result) {
    return why + "残すには、" + result.string() +
           " を別の名前でコピーしてください（Ｅｄｉｔで開くで開けます）。";
}

inline constexpr const char* Copy_Not_Brought_Back = "開いた業務の計算結果のコピーは戻しません。";

}  // namespace result_copy_session
