// A figure typed key by key into a labour-table editor of each family and not written (ＯＫ not pressed):
// the editor's close box, Valkaro's 終了 and the main window's close box each ask first, in the editor's own
// question; its default (Return, in the program's own box) keeps the window open with the figure and writes
// nothing, 保存 writes the figure as ＯＫ does and closes, 変更を破棄 closes and leaves the file as it was.
// Nothing typed, or the figure typed back as it stood, nothing is asked. 計算表示 with the figure unwritten
// calculates and says that it priced the table as its file holds it.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_version.h"
#include "common/regular_file.h"
#include "common/numbers.h"
#include "platform/desktop/number_box.h"
#include "support/table_editor_families.h"
#include "support/typed_dates.h"
#include "support/typed_into_boxes.h"
#include "valkaro_session.h"

// A namespace of its own: the tests of this folder are built as one.
namespace unwritten_tables {
namespace {

using namespace valkaro_session;

using valkaro::tables::Labour_Table_Editor;
using Answer = Labour_Table_Editor::Unwritten_Answer;
using Family = test_support::Table_Editor_Family;

// The figure typed over the one the editor shows.
const QString Typed_Figure = "9.75";

std::string Bytes(const fs::path& file) {
    return common::Read_File_Bytes(file).text;
}

int Count_Of(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The session's program with the family's editor shown from the main window on the first table of its lists
// that stands in its folder, and the first figure box that shows a figure above 0.
struct Editor_Open {
    Session s;
    QPointer<Labour_Table_Editor> editor;
    QPointer<QMdiSubWindow> frame;
    QLineEdit* box = nullptr;
    fs::path table;
    std::string before;
    QString shown;
    // What the editor asked before it closed; its ＯＫ's overwrite question, counted, is answered キャンセル.
    std::vector<QString> titles, questions;
    int overwrite_asked = 0;

    Editor_Open(const Family& f, bool project) {
        if (project) s.Open_Sample();
        s.g->Initial_Settings.Edition_Setting() = 17;
        s.g->Initial_Settings.Agri_Edition_Setting() = static_cast<std::int16_t>(f.agri_edition);
        editor = qobject_cast<Labour_Table_Editor*>(s.w->Show_Window(f.window));
        if (!editor) {
            ADD_FAILURE() << "no editor " << f.window;
            return;
        }
        frame = valkaro::platform::Area_Frame(editor);
        editor->Ask_Overwrite = [this](const QString&, const QString&) { return ++overwrite_asked < 0; };
        int content = 0;
        const std::string name =
            test_support::Choose_First_Table(*editor, f, s.t.Path() / "Valkaro", content);
        if (name.empty()) {
            ADD_FAILURE() << "no table";
            return;
        }
        table = editor->Write_Path();
        before = Bytes(table);
        EXPECT_FALSE(before.empty()) << table;
        s.w->activateWindow();
        Settle();
        for (QLineEdit* b : editor->findChildren<QLineEdit*>()) {
            const std::optional<double> figure = common::Typed_Number(b->text().toStdString());
            if (valkaro::platform::Takes_Numbers(b) && b->isVisibleTo(editor) && figure && *figure > 0) {
                box = b;
                break;
            }
        }
        if (!box) {
            ADD_FAILURE() << "no figure shown";
            return;
        }
        shown = box->text();
    }
    // `text` typed over the box key by key (Ctrl+A, then each character), the focus staying in it.
    void Type(const QString& text) {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        test_support::Type_Keys(box, text);
    }
    // The editor's question answered `answer`, noted.
    void Answer_With(Answer answer) {
        editor->Ask_Unwritten = [this, answer](const QString& title, const QString& text) {
            titles.push_back(title);
            questions.push_back(text);
            return answer;
        };
    }
    // The editor's question asked in its own box, which Return answers as soon as it is up; its buttons'
    // texts, the default first, noted.
    QStringList buttons;
    void Answer_By_Return() {
        editor->Ask_Unwritten = [this, ask = editor->Ask_Unwritten](const QString& title,
                                                                    const QString& text) {
            titles.push_back(title);
            questions.push_back(text);
            QTimer::singleShot(0, [this] {
                auto* shown_box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!shown_box) return;
                if (shown_box->defaultButton()) buttons << shown_box->defaultButton()->text();
                for (QAbstractButton* b : shown_box->buttons())
                    if (b != shown_box->defaultButton()) buttons << b->text();
                QTest::keyClick(shown_box, Qt::Key_Return);
            });
            return ask(title, text);
        };
    }
};

// The close box of a window's frame pressed: the frame takes the press on its title bar, then closes.
void Close_By_Its_Box(QMdiSubWindow* frame) {
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(frame->width() / 2, 6));
    frame->close();
}

struct Way {
    const char* name;
    bool ends_program;
    std::function<void(Editor_Open&)> close;
};
const Way Ways[] = {
    {"the editor's close box", false, [](Editor_Open& e) { Close_By_Its_Box(e.frame); }},
    {"終了", true, [](Editor_Open& e) { e.s.w->Run_Menu_Item("file_end"); }},
    {"the main window's close box", true, [](Editor_Open& e) { e.s.w->close(); }},
};

TEST(UnwrittenTables, EveryWayOfClosingAnEditorOfEachFamilyAsksAboutAFigureTypedAndNotWritten) {
    enum class Reply { Return, Write, Drop };
    for (const Family& f : test_support::Table_Editor_Families()) {
        SCOPED_TRACE(f.name);
        for (const Way& way : Ways) {
            SCOPED_TRACE(way.name);
            for (const Reply reply : {Reply::Return, Reply::Write, Reply::Drop}) {
                SCOPED_TRACE(reply == Reply::Return  ? "Return"
                             : reply == Reply::Write ? "保存"
                                                     : "変更を破棄");
                Editor_Open e(f, false);
                if (!e.box) continue;
                SCOPED_TRACE(e.table.string());
                e.Type(Typed_Figure);
                if (reply == Reply::Return)
                    e.Answer_By_Return();
                else
                    e.Answer_With(reply == Reply::Write ? Answer::Write : Answer::Drop);
                way.close(e);
                Settle();
                EXPECT_EQ(e.questions.size(), 1u);
                if (e.questions.size() != 1) continue;
                EXPECT_EQ(e.titles[0], QString::fromUtf8(f.question));
                EXPECT_EQ(e.questions[0],
                          QString::fromStdString("入力した値を歩掛ファイル " + e.table.string() +
                                                 " に書き込んでいません。\n\n") +
                              "保存：データを上書きして閉じます。\n"
                              "変更を破棄：入力した値を書き込まないで閉じます。\n"
                              "キャンセル：閉じません。入力した値はそのまま残ります。");
                if (reply == Reply::Return) {
                    // The program's own box, its default キャンセル: the window stays with the figure.
                    EXPECT_EQ(e.buttons, (QStringList{"キャンセル", "保存", "変更を破棄"}));
                    EXPECT_EQ(Bytes(e.table), e.before);
                    ASSERT_TRUE(e.editor);
                    EXPECT_TRUE(e.editor->isVisible());
                    EXPECT_EQ(e.box->text(), Typed_Figure);
                    EXPECT_TRUE(e.s.w->isVisible());
                    EXPECT_TRUE(e.editor->Holds_Unwritten());
                    continue;
                }
                EXPECT_FALSE(e.editor) << "the editor stays open";
                EXPECT_FALSE(e.frame) << "an empty frame stays";
                EXPECT_EQ(e.s.w->isVisible(), !way.ends_program);
                const std::string after = Bytes(e.table);
                if (reply == Reply::Drop) {
                    EXPECT_EQ(after, e.before);
                } else {
                    // Written as ＯＫ writes it, without the overwrite question of ＯＫ.
                    EXPECT_EQ(e.overwrite_asked, 0);
                    EXPECT_NE(after, e.before);
                    EXPECT_EQ(Count_Of(after, Typed_Figure.toStdString()),
                              Count_Of(e.before, Typed_Figure.toStdString()) + 1);
                }
            }
        }
    }
}

TEST(UnwrittenTables, NothingIsAskedWhenNothingTypedStandsUnwritten) {
    enum class Typing { None, Shown_Again, Written_By_Ok };
    for (const Family& f : test_support::Table_Editor_Families()) {
        SCOPED_TRACE(f.name);
        for (const Way& way : Ways) {
            SCOPED_TRACE(way.name);
            for (const Typing typing : {Typing::None, Typing::Shown_Again, Typing::Written_By_Ok}) {
                SCOPED_TRACE(static_cast<int>(typing));
                Editor_Open e(f, false);
                if (!e.box) continue;
                e.Answer_With(Answer::Keep);
                std::string written = e.before;
                if (typing == Typing::Shown_Again) e.Type(e.shown);
                if (typing == Typing::Written_By_Ok) {
                    e.Type(Typed_Figure);
                    EXPECT_TRUE(e.editor->Holds_Unwritten());
                    e.editor->Ask_Overwrite = [](const QString&, const QString&) { return true; };
                    e.editor->Command1[0]->click();
                    Settle();
                    written = Bytes(e.table);
                    EXPECT_NE(written, e.before);
                    // The agricultural soil editor closes after ＯＫ.
                    if (!e.editor) continue;
                }
                EXPECT_FALSE(e.editor->Holds_Unwritten());
                way.close(e);
                Settle();
                EXPECT_TRUE(e.questions.empty());
                EXPECT_FALSE(e.editor);
                EXPECT_EQ(e.s.w->isVisible(), !way.ends_program);
                EXPECT_EQ(Bytes(e.table), written);
            }
        }
    }
}

// A text the box refuses, typed over the figure and the focus left in the box: every way of closing stops at
// the refusal, told once, before anything is asked or written; the editor stays open on the box, and the
// program with it.
TEST(UnwrittenTables, ARefusedTextStopsEveryWayOfClosingAnEditor) {
    const QString refused = QString::fromUtf8("１．９ａ");
    for (const Family& f : test_support::Table_Editor_Families()) {
        SCOPED_TRACE(f.name);
        for (const Way& way : Ways) {
            SCOPED_TRACE(way.name);
            Editor_Open e(f, false);
            if (!e.box) continue;
            e.Answer_With(Answer::Write);
            std::vector<QString> refusals;
            e.editor->Report_Refusal = [&refusals](const QString&, const QString& message) {
                refusals.push_back(message);
            };
            e.Type(refused);
            way.close(e);
            Settle();
            EXPECT_EQ(refusals, std::vector<QString>{test_support::Not_A_Number_Message(refused)});
            EXPECT_TRUE(e.questions.empty());
            EXPECT_EQ(Bytes(e.table), e.before);
            ASSERT_TRUE(e.editor);
            EXPECT_TRUE(e.editor->isVisible());
            EXPECT_EQ(e.box->text(), e.shown);
            EXPECT_EQ(QApplication::focusWidget(), e.box);
            EXPECT_TRUE(e.s.w->isVisible());
        }
    }
}

TEST(UnwrittenTables, ACalculationWithAFigureUnwrittenSaysItPricedTheTableOnItsFile) {
    const QString told =
        "次の歩掛の画面には、入力して書き込んでいない値があります。計算には画面の値を使わず、"
        "歩掛ファイルに書かれている値で計算しました。画面の値で計算するには、その画面のＯＫで"
        "書き込んでから計算し直してください。";
    for (const Family& f : test_support::Table_Editor_Families()) {
        SCOPED_TRACE(f.name);
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(typed ? "typed" : "nothing typed");
            Editor_Open e(f, true);
            if (!e.box) continue;
            int started = 0;
            e.s.w->Set_Program_Starter([&started](const fs::path&, const QStringList&, const QStringList&) {
                ++started;
                return true;
            });
            if (typed) e.Type(Typed_Figure);
            const fs::path result = e.s.Data() / "orsen_calc.dat";
            const std::optional<common::File_Version> result_before =
                fs::exists(result) ? std::optional(common::Version_Of(result)) : std::nullopt;
            e.s.answers.messages.clear();
            e.s.answers.ok_cancel = {true};  // 計算を開始します。
            e.s.answers.yes_no = {true};     // 再度計算を行います
            e.s.w->Run_Menu_Item("Main_calc");
            Settle();
            std::vector<QString> about;
            for (const QString& m : e.s.answers.messages)
                if (m.startsWith(told)) about.push_back(m);
            if (typed) {
                EXPECT_EQ(about.size(), 1u);
                if (!about.empty()) {
                    EXPECT_EQ(about[0], told + "\n" + e.editor->windowTitle() + "：" +
                                            QString::fromStdString(e.table.string()));
                }
            } else {
                EXPECT_TRUE(about.empty());
            }
            // The calculation went on, and handed its result on; the table and the editor are as they were.
            ASSERT_TRUE(fs::exists(result));
            EXPECT_NE(std::optional(common::Version_Of(result)), result_before);
            EXPECT_EQ(started, 1);
            EXPECT_EQ(Bytes(e.table), e.before);
            ASSERT_TRUE(e.editor);
            EXPECT_EQ(e.box->text(), typed ? Typed_Figure : e.shown);
            EXPECT_EQ(e.editor->Holds_Unwritten(), typed);
        }
    }
}

}  // namespace
}  // namespace unwritten_tables
