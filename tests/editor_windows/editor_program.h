// The program nimboEdit started as a process of its own on a program folder of a test's own: a link to the
// built program (or a copy) there, the surveying sample's statement in its data folder, offscreen, its
// messages told on stderr.
#pragma once

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>

#include "common/cp932_file.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "editor_session.h"
#include "platform/process/close_protocol.h"
#include "platform/process/process.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace editor_program {

namespace fs = std::filesystem;
using editor_session::Sample_Detail;
using editor_session::Session;

// The statement of `file` as the editor writes it.
inline std::string Written_Form(const fs::path& file) {
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(file, model).ok) << file;
    return editor::Estimate_File_Text(model);
}

inline std::string Cp932_Text(const fs::path& file) {
    const common::Read_Result r = common::Read_Cp932_File(file);
    EXPECT_TRUE(r.ok) << r.message;
    return r.text;
}

// A program folder with `built` in it as "nimboEdit" and the sample statement in its data folder.
struct Editor_Folder {
    test_support::Temp_Folder temp;
    fs::path program;
    fs::path data_file;
    // On the statement `statement` (the detail sample unless given).
    explicit Editor_Folder(const fs::path& built = NIMBO_EDIT, const fs::path& statement = Sample_Detail)
        : program(test_support::Install_Program(built, temp / "nimboEdit")) {
        temp.Write("data/orsensettei.ini", "1\r\nABC\r\n");
        data_file = temp.Write("data/orsen_calc.dat", test_support::Read_Bytes(statement));
        EXPECT_TRUE(editor::POut_Write(temp.Path(), Session::Default_Settings()).ok);
    }
    void Start(QProcess& editor) const { test_support::Start_Program(editor, program); }
    // Whether an editor of this folder listens for the close request (a connection alone asks nothing).
    bool Listening() const {
        QLocalSocket probe;
        probe.connectToServer(QString::fromLocal8Bit(valkaro::platform::close_protocol::Socket_File(
            valkaro::platform::Window_Socket_Name("nimboEdit", temp.Path()))));
        return probe.waitForConnected(100);
    }
    bool Wait_Listening(const QProcess& editor) const {
        QElapsedTimer t;
        t.start();
        while (!Listening())
            if (editor.state() != QProcess::Running || t.elapsed() > 20000) return false;
        return true;
    }
};

inline void End(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(10000);
}

}  // namespace editor_program
