// Valkaro as the program starts it (the desktop setup, every registered form and window), on a copy of the
// shipped program folder, its main window at 1024×768 under the offscreen platform, dialogs answered from
// queues.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "common/cp932_file.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/program/registration.h"
#include "estimator/project/project_file.h"
#include "platform/desktop/desktop.h"
#include "support/dialog_answers.h"
#include "support/font_cache_leaks.h"
#include "support/qt_app.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace valkaro_session {

namespace fs = std::filesystem;

// The application with the program's font and Qt's Japanese texts; true when the translation loaded.
inline bool Desktop_App() {
    static const bool translated =
        valkaro::platform::Desktop_Setup(test_support::Lasting_App(), valkaro::platform::Program::Valkaro);
    return translated;
}

// The events the last step posted, the windows it closed deleted.
inline void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

struct Session {
    test_support::Temp_Folder t;
    test_support::Answers answers;
    std::unique_ptr<valkaro::Global_Block> g = std::make_unique<valkaro::Global_Block>();
    std::unique_ptr<valkaro::app::orsen_main> w;

    Session() {
        Desktop_App();
        test_support::Copy_Shipped_Program_Folder(t.Path() / "Valkaro");
        valkaro::program::Register_Valkaro(answers);
        w = std::make_unique<valkaro::app::orsen_main>(*g, answers);
        w->Set_Editor_Probe({[] { return false; }, [](float) {}, [] { return false; }});
        w->resize(1024, 768);
        w->show();
        QApplication::processEvents();
    }
    ~Session() {
        answers.ok_cancel.clear();
        w->hide();
    }
    fs::path Data() const { return t.Path() / "Valkaro" / "data"; }

    // ﾌｧｲﾙ→開く on a shipped sample (the surveying one unless named), then ＯＫ in the header form, as a user
    // starts work on it.
    void Open_Sample(const char* project = test_support::Sample_Project) {
        answers.files.push_back(QString::fromStdString((Data() / project).string()));
        w->File_open();
        ASSERT_TRUE(w->New_Form());
        w->New_Form()->Command1(0)->click();
        QApplication::processEvents();
    }

    int Frames() const { return static_cast<int>(w->Mdi()->subWindowList().size()); }

    // Writes the shipped sample `sample` as `change` leaves it into the data folder as `name`, a project of
    // the estimator's to open.
    void Write_Changed_Sample(const std::string& sample, const std::string& name,
                              const std::function<void(valkaro::Global_Block&)>& change) const {
        const common::Read_Result read = common::Read_Cp932_File(Data() / sample);
        ASSERT_TRUE(read.ok) << sample;
        auto block = std::make_unique<valkaro::Global_Block>();
        ASSERT_TRUE(valkaro::Project_Read_Text(*block, read.text, {}).ok()) << sample;
        change(*block);
        ASSERT_TRUE(common::Write_Cp932_File(Data() / name, valkaro::Project_Text(*block)).ok) << name;
    }
};

}  // namespace valkaro_session
