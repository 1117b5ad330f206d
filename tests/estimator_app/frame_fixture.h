// The main window under the offscreen platform with a fixture program folder, and dialogs answered from
// queues: shared by the widget tests of the frame.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/file_version.h"
#include "common/paths.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/result_owner/result_owner.h"
#include "support/dialog_answers.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace frame_fixture {

using namespace valkaro;
using namespace valkaro::app;
namespace fs = std::filesystem;
using test_support::Answers;

// A test form of the data-entry protocol: one box bound to Integer 2 of "$SOKU_KIJYUN-1".
class Test_Kijyun : public Data_Entry_Form {
  public:
    explicit Test_Kijyun(Global_Block& g) : Data_Entry_Form(g, "as2"), box(new QLineEdit(this)) {}
    void Exit_Data() override { box->setText(QString::number(g_.SOKU_KIJYUN_1.I1[2])); }
    void Save_Data() override { g_.SOKU_KIJYUN_1.I1[2] = static_cast<std::int16_t>(box->text().toInt()); }
    void closeEvent(QCloseEvent* e) override {
        Save_Data();
        QWidget::closeEvent(e);
    }
    QLineEdit* box;
};

// A test form with nothing to store, for the key "as1".
class Test_Jyoken : public Data_Entry_Form {
  public:
    explicit Test_Jyoken(Global_Block& g) : Data_Entry_Form(g, "as1") {}
    void Exit_Data() override {}
    void Save_Data() override {}
};

// The fixture's "syoki.ini" with its line 48 beyond an Integer (" 40000 "), a value the start cannot read:
// the file's bytes as written.
inline std::string Settings_With_An_Unread_Value(test_support::Temp_Folder& t) {
    std::string text = t.Read("data/syoki.ini");
    std::size_t at = 0;
    for (int line = 1; line < 48; ++line) at = text.find("\r\n", at) + 2;
    text.replace(at, text.find("\r\n", at) - at, " 40000 ");
    t.Write("data/syoki.ini", text);
    return text;
}

struct Frame {
    test_support::Temp_Folder t;
    Answers answers;
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    std::unique_ptr<orsen_main> w;
    int close_requests = 0;
    bool editor_running = false;
    bool editor_closing = false;  // an editor takes the close request
    int waits = 0;
    // `prepare` changes the program folder before the window starts on it.
    explicit Frame(bool with_page = false,
                   const std::function<void(test_support::Temp_Folder&)>& prepare = {}) {
        test_support::Lasting_App();
        fs::copy(fs::path(VALKARO_FIXTURES_DIR) / "estimator_app/program", t.Path(),
                 fs::copy_options::recursive);
        if (with_page) t.Write("data/PAGE.INI", "P-\r\n");
        if (prepare) prepare(t);
        common::Set_Program_Folder(t.Path());
        Register_Frame_Windows(answers);
        Data_Form_Factories()["Data_soku_kijyun"] = [](Global_Block& b) { return new Test_Kijyun(b); };
        w = std::make_unique<orsen_main>(*g, answers);
        w->Set_Editor_Probe({[this] {
                                 ++close_requests;
                                 return editor_closing;
                             },
                             [this](float) { ++waits; }, [this] { return editor_running; }});
        w->show();
    }
    ~Frame() {
        w->hide();
        project_exists_reset();
    }
    void project_exists_reset() { answers.ok_cancel.clear(); }
    bool Enabled(std::string_view menu) { return w->Menu_Action_Of(menu)->isEnabled(); }
    // A project created through File > new and the header form's OK.
    void New_Project(const QString& name) {
        w->File_new();
        ASSERT_TRUE(w->New_Form());
        w->New_Form()->Text1(0)->setText(name);
        w->New_Form()->Command1(0)->click();
        QApplication::processEvents();
    }
    // A new project 工事A saved as "工事A.ork" in `folder` and let go again (a new project open): its file.
    std::filesystem::path Saved_And_Let_Go(const std::filesystem::path& folder) {
        New_Project("工事A");
        const std::filesystem::path project = folder / "工事A.ork";
        answers.files.push_back(QString::fromStdString(project.string()));
        EXPECT_TRUE(w->File_new_save());
        w->File_new();
        return project;
    }
    // The data folder's result file with `bytes`, as the open project's run wrote it: the result a save
    // copies beside the project.
    void Result_Of_The_Project(const std::string& bytes) {
        const std::filesystem::path result = t.Write("data/orsen_calc.dat", bytes);
        const valkaro::result_owner::Open_Project p = w->Result_Project();
        valkaro::result_owner::Note(result, t.Path(),
                                    valkaro::result_owner::Calculated_Event(p, p.entries, common::Version_Of(result)));
    }
};

}  // namespace frame_fixture
