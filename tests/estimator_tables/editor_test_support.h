// Shared by the editor tests: the application object on first use, a program folder with table folders, and a
// way to choose list entries and press keys as the user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/tables/forms/labour_table_editor.h"
#include "support/shipped_tables.h"
#include "support/test_app.h"

// Texts of the windows in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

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
    const fs::path& Path() const { return path_; }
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

// The text of a shipped table.
inline std::string Shipped_Text(const std::string& name) {
    return common::Read_Cp932_File(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17" / name).text;
}

// What a run says of the fixture tables: their first crew row holds a figure below 0, to try the number
// forms, and the editors write it back as it stood.
inline const std::string Fixture_Damage = "BUKAKARI 1行目「主任技師（①）」の「-2」は 0 より小さい値です";

// How an editor's status begins for a table with a figure it could not read: the file.
inline QString Unread_Figures_In(const fs::path& table) {
    return QString::fromStdString("歩掛ファイル " + table.string() + " に読めない値があります。");
}

// The table at `table` as the editors read it, which must be what a run makes of it: whole when `damage` is
// empty (every figure read and priced from), else not read, for that reason.
inline valkaro::tables::Labour_Table_Buffer Expect_Written(const fs::path& table,
                                                           const valkaro::tables::Table_Format& format,
                                                           const std::string& damage) {
    valkaro::tables::Labour_Table_Buffer t;
    const valkaro::tables::Table_Read_Result r = valkaro::tables::Buka_Read(table, format, t);
    if (damage.empty()) {
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.unpriced, "");
        EXPECT_TRUE(r.as_written.empty());
    } else {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, damage);
    }
    return t;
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
// opened and saved as it opened: the tables whose save is not written, or not the shipped file byte for
// byte, or that a run does not read whole, each with why; and how many were saved. The shipped tables are
// copied into `folder` first.
inline std::vector<std::string> Saved_As_Opened_Changed(valkaro::tables::Labour_Table_Editor& editor,
                                                        const Program_Folder& folder, int& saved) {
    const fs::path shipped = fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17";
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), folder.Table("roro17", entry.path().filename().string()),
                      fs::copy_options::overwrite_existing);
    std::vector<std::string> changed;
    saved = 0;
    Choose(editor.Combo2, 0);
    for (int w = 0; w < editor.Combo1[2]->count(); ++w) {
        Choose(editor.Combo1[2], w);
        for (int k = 0; k < editor.Combo1[0]->count(); ++k) {
            Choose(editor.Combo1[0], k);
            for (int c = 0; c < editor.Combo1[1]->count(); ++c) {
                Choose(editor.Combo1[1], c);
                const std::string name = editor.Shown_File();
                if (name.empty() || !fs::exists(shipped / name)) continue;
                if (!editor.Status_Text().isEmpty()) {
                    changed.push_back(name + ": " + editor.Status_Text().toStdString());
                    continue;
                }
                editor.Command1[0]->click();
                ++saved;
                // A refused ＯＫ (a box taken for one the estimator emptied) writes nothing, the same bytes.
                if (!editor.Status_Text().contains("を書き込みました"))
                    changed.push_back(name + ": " + editor.Status_Text().toStdString());
                if (folder.Bytes("roro17", name) != common::Read_File_Bytes(shipped / name).text)
                    changed.push_back(name + ": not the shipped bytes");
                valkaro::tables::Labour_Table_Buffer t;
                const valkaro::tables::Table_Read_Result r = valkaro::tables::Buka_Read(
                    folder.Table("roro17", name), *test_support::Shipped_Table_Format(name), t);
                if (!r.ok) changed.push_back(name + ": " + r.message);
            }
        }
    }
    return changed;
}

// A figure of a table written otherwise, and what an editor makes of it.
template <class Editor>
struct Unread_Case {
    const char *from, *to;  // in the table's text
    // The box or list that shows the figure; none: the window does not show it.
    std::function<QWidget*(const Editor&)> box;
    const char* shown;   // in the box, or the list's choice
    const char* status;  // what the status says of the figure
    const char* damage;  // what a run says of the table
    const char* typed;   // into the box, or chosen in the list: the figure as `from` wrote it
};

// What a box shows, or the choice of a list.
inline QString Shown_In(const QWidget* box) {
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    return qobject_cast<const QLineEdit*>(box)->text();
}

// Types `text` into a box, or chooses it in a list.
inline void Type_Into(QWidget* box, const QString& text) {
    if (auto* list = qobject_cast<QComboBox*>(box))
        Choose(list, list->findText(text));
    else
        qobject_cast<QLineEdit*>(box)->setText(text);
}

// For each case, the table `name` in the folder `set`, `text` with the case's figure written otherwise,
// opened in `editor` by `open`: the box shows the figure as written and the status says which figure it is
// and how it is shown; ＯＫ, the boxes as they opened, writes the file back byte for byte, which a run does
// not read for the same reason, and says so. The figure typed into its box, ＯＫ writes `text` again, which a
// run reads whole.
template <class Editor>
void Expect_Written_Back_As_It_Stood(Editor& editor, const Program_Folder& folder, const std::string& set,
                                     const std::string& name, const valkaro::tables::Table_Format& format,
                                     const std::string& text, const std::function<void()>& open,
                                     std::initializer_list<Unread_Case<Editor>> cases) {
    const fs::path table = folder.Table(set, name);
    for (const Unread_Case<Editor>& c : cases) {
        SCOPED_TRACE(c.damage);
        std::string damaged = text;
        const std::size_t at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        damaged.replace(at, std::string_view(c.from).size(), c.to);
        ASSERT_TRUE(common::Write_Cp932_File(table, damaged).ok);
        const std::string bytes = folder.Bytes(set, name);
        open();
        ASSERT_EQ(editor.Shown_File(), name);
        EXPECT_EQ(editor.Status_Text(), Unread_Figures_In(table) + QString::fromUtf8(c.status) +
                                            "入力し直さない値は、ＯＫでも書かれていたとおりに書き戻します。");
        if (c.box) {
            EXPECT_EQ(Shown_In(c.box(editor)), QString::fromUtf8(c.shown));
        }
        editor.Command1[0]->click();
        EXPECT_EQ(folder.Bytes(set, name), bytes);
        Expect_Written(table, format, c.damage);
        EXPECT_EQ(
            editor.Status_Text(),
            QString::fromStdString("歩掛ファイル " + table.string() +
                                   " を書き込みました。読めない値 1 か所は書かれていたとおりに書き戻しま"
                                   "した。値を入力するまで、計算はこの歩掛を読みません。"));
        if (!c.box) continue;
        Type_Into(c.box(editor), QString::fromUtf8(c.typed));
        editor.Command1[0]->click();
        Expect_Written(table, format, "");
        EXPECT_EQ(common::Cp932_To_Utf8(folder.Bytes(set, name)).text, text);
    }
}

// The shipped table `name` in roro17 with its first office/field flag written "abc", opened by `open`: its
// list `flags[0]` shows no choice (the next, `flags[1]`, shows `next`), and ＯＫ writes the file back byte
// for byte; the flag chosen again (position 0, as shipped), ＯＫ writes the shipped table.
inline void Expect_Flag_Written_Back_As_It_Stood(valkaro::tables::Labour_Table_Editor& editor,
                                                 const Program_Folder& folder, const std::string& name,
                                                 const std::function<void()>& open,
                                                 std::span<QComboBox* const> flags, const char* next) {
    const std::string text = Shipped_Text(name);
    std::string damaged = text;
    const std::size_t at = damaged.find("GAINAI\r\n 0 ");
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 11, "GAINAI\r\n abc ");
    ASSERT_TRUE(common::Write_Cp932_File(folder.Table("roro17", name), damaged).ok);
    const std::string bytes = folder.Bytes("roro17", name);
    open();
    EXPECT_EQ(flags[0]->currentIndex(), -1);
    EXPECT_EQ(flags[1]->currentText(), QString::fromUtf8(next));
    editor.Command1[0]->click();
    EXPECT_EQ(folder.Bytes("roro17", name), bytes);
    Choose(flags[0], 0);
    editor.Command1[0]->click();
    EXPECT_EQ(common::Cp932_To_Utf8(folder.Bytes("roro17", name)).text, text);
}

}  // namespace tables_test
