// nimboEdit's main window opened offscreen on a program folder of its own: the data folder with
// "orsensettei.ini" naming "ABC", "POut.ini" from the settings given and a result file, dialogs answered
// from queues with everything asked recorded, and the windows the main window plugs in recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "editor/model/editor_settings.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/frm_main.h"
#include "editor/view/editor_data.h"
#include "support/font_cache_leaks.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace editor_session {

namespace fs = std::filesystem;

inline const fs::path Fixtures = fs::path(VALKARO_FIXTURES_DIR);
inline const fs::path Sample_Detail = Fixtures / "domain_soku_calc" / "sample_detail.dat";
inline const fs::path Sample_Summary = Fixtures / "domain_soku_calc" / "sample_summary.dat";

class Answers : public editor::ui::Editor_Dialogs {
  public:
    std::deque<bool> ok_cancel, yes_no;
    std::deque<int> choices;  // the button each Choose answers with (-1, the box closed, when none is left)
    std::vector<QStringList> choice_buttons;
    std::deque<std::optional<QString>> files, inputs;
    std::vector<QString> asked, messages, warnings, titles;
    std::vector<fs::path> started, opened;
    bool start_works = true, open_works = true;

    // Where set, the OK/Cancel and Yes/No questions are asked in its boxes (the program's own), not answered
    // from the queues.
    Editor_Dialogs* questions_in_boxes = nullptr;
    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer answer) override {
        asked.push_back(text);
        if (questions_in_boxes) return questions_in_boxes->Ok_Cancel(parent, text, title, answer);
        return Next(ok_cancel).value_or(false);
    }
    bool Yes_No(QWidget* parent, const QString& text, const QString& title, Default_Answer answer) override {
        asked.push_back(text);
        if (questions_in_boxes) return questions_in_boxes->Yes_No(parent, text, title, answer);
        return Next(yes_no).value_or(false);
    }
    int Choose(QWidget*, const QString& text, const QString&, const QStringList& buttons) override {
        asked.push_back(text);
        choice_buttons.push_back(buttons);
        return Next(choices).value_or(-1);
    }
    std::optional<QString> Input_Text(QWidget*, const QString& prompt, const QString&, const QString& shown) override {
        asked.push_back(prompt);
        input_defaults.push_back(shown);
        return Next(inputs).value_or(std::nullopt);
    }
    void Message(QWidget*, const QString& text, const QString& title) override {
        messages.push_back(text);
        titles.push_back(title);
    }
    void Warning(QWidget*, const QString& text, const QString& title) override {
        messages.push_back(text);
        warnings.push_back(text);
        titles.push_back(title);
    }
    std::optional<QString> Open_File(QWidget*, const QString& folder, const QStringList& filters) override {
        folders.push_back(folder);
        last_filters = filters;
        return Next(files).value_or(std::nullopt);
    }
    std::optional<QString> Save_File(QWidget*, const QString& proposed, const QStringList& filters) override {
        proposals.push_back(proposed);
        last_filters = filters;
        return Next(files).value_or(std::nullopt);
    }
    bool Start_Program(const fs::path& program) override {
        started.push_back(program);
        return start_works;
    }
    bool Open_Document(const fs::path& file) override {
        opened.push_back(file);
        return open_works;
    }
    std::vector<QString> folders, proposals, input_defaults;
    QStringList last_filters;

    // The messages told beside the notice that a table's closing lines stay the calculation's, which an edit
    // of the rows they are made of brings once per table.
    std::vector<QString> Besides_Closing_Notices() const {
        std::vector<QString> rest;
        for (std::size_t k = 0; k < messages.size(); ++k)
            if (titles[k] != QString::fromUtf8(editor::Closing_Notice_Title)) rest.push_back(messages[k]);
        return rest;
    }
    std::size_t Closing_Notices() const { return messages.size() - Besides_Closing_Notices().size(); }

  private:
    template <class T>
    static std::optional<T> Next(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        T a = queue.front();
        queue.pop_front();
        return a;
    }
};

// A program folder and the main window on it, loaded.
struct Session {
    test_support::Temp_Folder temp;
    fs::path folder = temp.Path();
    fs::path data_file = folder / "data" / "orsen_calc.dat";
    Answers answers;
    std::unique_ptr<editor::Editor_Session> s = std::make_unique<editor::Editor_Session>();
    std::unique_ptr<editor::ui::frmMain> w;
    std::vector<std::string> plugged;  // which plugged window was asked for, with the selection
    bool loaded = false;

    // `pout_bytes`, when given, is "POut.ini" as it stands in the folder, in place of the settings written.
    explicit Session(const editor::Output_Settings& settings = Default_Settings(),
                     const std::string& result_bytes = test_support::Read_Bytes(Sample_Detail),
                     const std::optional<std::string>& pout_bytes = std::nullopt) {
        test_support::Lasting_App();
        fs::create_directories(folder / "data");
        temp.Write("data/orsensettei.ini", "1\r\nABC\r\n");
        if (pout_bytes)
            temp.Write("POut.ini", *pout_bytes);
        else
            EXPECT_TRUE(editor::POut_Write(folder, settings).ok);
        temp.Write("data/orsen_calc.dat", result_bytes);
        common::Set_Program_Folder(folder);
        s->Program_Folder = folder;
        editor::ui::Editor_Windows windows;
        auto record = [this](const char* what) {
            return [this, what](editor::ui::frmMain& main) {
                const editor::Estimate_Model& m = main.Session().model;
                plugged.push_back(std::string(what) + " " + std::to_string(m.Current_Table) + "-" +
                                  std::to_string(m.Current_Row) + "-" + std::to_string(m.Current_Item));
            };
        };
        windows.Row_Editor = record("row");
        windows.Breakdown_Editor = record("breakdown");
        windows.Quantity_Percentage = record("percentage");
        windows.Output_Launcher = record("launcher");
        windows.About_Box = record("about");
        w = std::make_unique<editor::ui::frmMain>(*s, answers, windows);
        loaded = w->Form_Load();
        if (loaded) w->show();
        QApplication::processEvents();
    }
    ~Session() {
        if (w) {
            w->hide();
            w.reset();
        }
        common::Set_Program_Folder({});
    }
    static editor::Output_Settings Default_Settings() {
        editor::Output_Settings o;
        o.Opt_File_Menu = 1;
        o.Opt_Separate_Sheet = "N";
        return o;
    }
    std::string Data_Bytes() const { return test_support::Read_Bytes(data_file); }
};

}  // namespace editor_session
