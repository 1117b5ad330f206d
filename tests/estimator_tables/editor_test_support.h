// Shared by the editor tests: the application object on first use, a program folder with table folders, and a
// way to choose list entries and press keys as the user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/paths.h"
#include "estimator/tables/forms/labour_table_editor.h"
#include "support/test_app.h"

namespace tables_test {

namespace fs = std::filesystem;

// A base of the test fixtures, so the application exists before their windows.
struct With_App {
    With_App() { test_support::App(); }
};

inline fs::path Fixture(const std::string& name) {
    return fs::path(VALKARO_FIXTURES_DIR) / "estimator_tables" / name;
}

// A program folder of its own with "roro17" and "roro2", set as the program folder for the test.
class Program_Folder {
  public:
    Program_Folder() {
        static int count = 0;
        path_ = fs::temp_directory_path() /
                ("tables_forms_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::remove_all(path_);
        fs::create_directories(path_ / "roro17");
        fs::create_directories(path_ / "roro2");
        common::Set_Program_Folder(path_);
    }
    ~Program_Folder() { fs::remove_all(path_); }
    fs::path Table(const std::string& folder, const std::string& name) const { return path_ / folder / name; }
    void Put(const std::string& fixture, const std::string& folder, const std::string& name) const {
        fs::copy_file(Fixture(fixture), Table(folder, name), fs::copy_options::overwrite_existing);
    }
    std::string Bytes(const std::string& folder, const std::string& name) const {
        return common::Read_File_Bytes(Table(folder, name)).text;
    }

  private:
    fs::path path_;
};

// What an editor says of a table it read whole with a figure that prices no line: the file and that figure,
// as the calculation names them, and that the table is shown as written (a blank figure, `blank`, as 0).
inline QString Shown_As_Written(const fs::path& table, const std::string& figure, bool blank = false) {
    return QString::fromStdString("歩掛ファイル " + table.string() + " が読めません（" + figure + "）。" +
                                  (blank ? "空の値は 0 として表示します。" : "書かれているとおりに表示します。"));
}

// What an editor says of a fixture table: the fixtures' first crew row holds a figure below 0, to try the
// number forms, and the editors tell it as the calculation does.
inline QString Fixture_Shown(const fs::path& table) {
    return Shown_As_Written(table, "BUKAKARI 1行目「主任技師（①）」の「-2」は 0 より小さい値です");
}

// Chooses an entry as a click does.
inline void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Enter in a box of a shown, active window; the focus is where Enter leaves it.
inline void Press_Enter(QWidget* w) {
    QWidget* window = w->window();
    if (!window->isActiveWindow()) {
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
}

// Records the overwrite question and answers it.
struct Question {
    int asked = 0;
    QString title, text;
    bool answer = true;
    void Attach(valkaro::tables::Labour_Table_Editor& e) {
        e.Ask_Overwrite = [this](const QString& t, const QString& x) {
            ++asked;
            title = t;
            text = x;
            return answer;
        };
        e.Report_Failure = [this](const QString&, const QString& x) { failure = x; };
    }
    QString failure;
};

// Every table of the editor's lists (基本, each work type, kind and content) that the shipped edition holds,
// opened and saved as it opened: the tables a run does not price from once the editor has written them,
// each with why; and how many were saved. The shipped tables are copied into `folder` first.
inline std::vector<std::string> Saved_As_Opened_Unpriced(valkaro::tables::Labour_Table_Editor& editor,
                                                         const Program_Folder& folder,
                                                         const valkaro::tables::Table_Format& format,
                                                         int& saved) {
    const fs::path shipped = fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17";
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), folder.Table("roro17", entry.path().filename().string()),
                      fs::copy_options::overwrite_existing);
    std::vector<std::string> unpriced;
    saved = 0;
    Choose(editor.Combo2, 0);
    for (int w = 0; w < editor.Combo1[2]->count(); ++w) {
        Choose(editor.Combo1[2], w);
        for (int k = 0; k < editor.Combo1[0]->count(); ++k) {
            Choose(editor.Combo1[0], k);
            for (int c = 0; c < editor.Combo1[1]->count(); ++c) {
                Choose(editor.Combo1[1], c);
                const std::string name = editor.Shown_File();
                if (name.empty() || !fs::exists(shipped / name) || !editor.Status_Text().isEmpty()) continue;
                editor.Command1[0]->click();
                ++saved;
                valkaro::tables::Labour_Table_Buffer t;
                const valkaro::tables::Table_Read_Result r =
                    valkaro::tables::Buka_Read(folder.Table("roro17", name), format, t);
                if (!r.ok) unpriced.push_back(name + ": " + r.message);
            }
        }
    }
    return unpriced;
}

}  // namespace tables_test
