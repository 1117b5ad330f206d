// A figure typed key by key into a labour-table editor of each family and not written (ＯＫ not pressed):
// the editor's close box, Valkaro's 終了 and the main window's close box each ask first, in the editor's own
// question; its default (Return, in the program's own box) keeps the window open with the figure and writes
// nothing, 保存 writes the figure as ＯＫ does and closes, 変更を破棄 closes and leaves the file as it was.
// Nothing typed, or the figure typed back as it stood, nothing is asked. 計算表示 with the figure unwritten
// calculates and says that it priced the table as its file holds it. A choice in the editor's lists that
// lets the table shown go asks the same, and kept, the lists show again what they showed.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_version.h"
#include "common/numbers.h"
#include "common/regular_file.h"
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

// An entry of a list chosen as the estimator clicks it in the list's popup.
void Click_Entry(QComboBox* list, int position) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    const QRect entry = view->visualRect(view->model()->index(position, list->modelColumn()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
    Settle();
    EXPECT_FALSE(view->isVisible()) << "the popup stays open";
}

// The lists of the cascade, by their place in Combo1.
struct Choice_List {
    const char* name;
    std::size_t list;
};
const Choice_List Choice_Lists[] = {{"工種", 2}, {"種類", 0}, {"内容", 1}};

// The entry a list is put to: the next one, the one before for the last, or the one shown where it has no
// other (chosen again, its table is read anew).
int Other_Entry(const QComboBox* list) {
    if (list->count() < 2) return list->currentIndex();
    return list->currentIndex() + 1 < list->count() ? list->currentIndex() + 1 : list->currentIndex() - 1;
}

// What a window's lists and boxes show, one a line, each by its name.
std::string Shown(const QWidget& window) {
    QStringList shown;
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
        shown << list->objectName() + "=" + QString::number(list->currentIndex()) + ":" + entries.join("|");
    }
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        if (!qobject_cast<const QComboBox*>(box->parentWidget()))
            shown << box->objectName() + "=" + box->text();
    return shown.join("\n").toStdString();
}

// The family's editor made anew, 基本 and the work type, kind and content `like` shows chosen in turn: the
// window as the choice shows it with nothing typed before.
std::unique_ptr<Labour_Table_Editor> Chosen_Like(const Family& f, valkaro::Global_Block& g,
                                                 const Labour_Table_Editor& like) {
    std::unique_ptr<Labour_Table_Editor> fresh = f.make(g);
    const auto choose = [](QComboBox* list, int position) {
        if (position < 0) return;
        list->setCurrentIndex(position);
        emit list->activated(position);
    };
    choose(fresh->Combo2, 0);
    for (const std::size_t list : {2u, 0u, 1u})
        choose(fresh->Combo1[list], like.Combo1[list]->currentIndex());
    return fresh;
}

const QString Choice_Answers =
    "保存：データを上書きしてから、選んだ歩掛に切り替えます。\n"
    "変更を破棄：入力した値を書き込まないで、選んだ歩掛に切り替えます。\n"
    "キャンセル：切り替えません。入力した値はそのまま残ります。";

QString Choice_Question(const fs::path& table) {
    return QString::fromStdString("入力した値を歩掛ファイル " + table.string() +
                                  " に書き込んでいません。\n\n") +
           Choice_Answers;
}

// The answers to the question, and how a test gives them: Return in the program's own box, or the answer.
enum class Reply { Return, Write, Drop };

const char* Reply_Name(Reply reply) {
    return reply == Reply::Return ? "Return" : reply == Reply::Write ? "保存" : "変更を破棄";
}

// `text` typed over the figure key by key and left by Tab, the question to come answered `reply`.
void Type_And_Leave(Editor_Open& e, const QString& text, Reply reply) {
    e.Type(text);
    QTest::keyClick(e.box, Qt::Key_Tab);
    if (reply == Reply::Return)
        e.Answer_By_Return();
    else
        e.Answer_With(reply == Reply::Write ? Answer::Write : Answer::Drop);
}

// What the one question asked before a choice, and its answer, left: Return the window as it stood
// (`before`), holding the figure, and the file as it was; 保存 the figure written as ＯＫ writes it, without
// ＯＫ's question, 変更を破棄 the file as it was, and nothing held. Whether the choice was made.
bool Expect_Choice_Answered(const Editor_Open& e, Reply reply, const Family& f, const std::string& before) {
    EXPECT_EQ(e.questions.size(), 1u);
    if (e.questions.size() != 1) return false;
    EXPECT_EQ(e.titles[0].toStdString(), f.question);
    EXPECT_EQ(e.questions[0].toStdString(), Choice_Question(e.table).toStdString());
    const std::string after = Bytes(e.table);
    if (reply == Reply::Return) {
        EXPECT_EQ(e.buttons, (QStringList{"キャンセル", "保存", "変更を破棄"}));
        EXPECT_EQ(after, e.before);
        EXPECT_EQ(Shown(*e.editor), before);
        EXPECT_EQ(e.editor->Write_Path(), e.table);
        EXPECT_EQ(e.box->text(), Typed_Figure);
        EXPECT_TRUE(e.editor->Holds_Unwritten());
        return false;
    }
    if (reply == Reply::Write) {
        EXPECT_EQ(e.overwrite_asked, 0);
        EXPECT_EQ(Count_Of(after, Typed_Figure.toStdString()),
                  Count_Of(e.before, Typed_Figure.toStdString()) + 1);
    } else {
        EXPECT_EQ(after, e.before);
    }
    EXPECT_FALSE(e.editor->Holds_Unwritten());
    return true;
}

// A figure typed key by key and left by Tab, then another entry clicked in each list that chooses the table
// shown: asked once, in the close's question with the answers a choice takes. Return (its default,
// キャンセル) keeps the figure and shows each list as before, reading and asking nothing more; 保存 and
// 変更を破棄 then show what the choice shows in a window where nothing was typed. The figure typed back as
// it stood asks nothing.
TEST(UnwrittenTables, ChoosingAnotherTableInAnEditorOfEachFamilyAsksAboutAFigureTypedAndNotWritten) {
    for (const Family& f : test_support::Table_Editor_Families()) {
        SCOPED_TRACE(f.name);
        for (const Choice_List& c : Choice_Lists) {
            SCOPED_TRACE(c.name);
            // None: the figure typed back as it stood.
            for (const std::optional<Reply> reply :
                 {std::optional(Reply::Return), std::optional(Reply::Write), std::optional(Reply::Drop),
                  std::optional<Reply>()}) {
                SCOPED_TRACE(reply ? Reply_Name(*reply) : "typed back as it stood");
                Editor_Open e(f, false);
                if (!e.box) continue;
                SCOPED_TRACE(e.table.string());
                Type_And_Leave(e, reply ? Typed_Figure : e.shown, reply.value_or(Reply::Drop));
                const std::string before = Shown(*e.editor);
                QComboBox* list = e.editor->Combo1[c.list];
                const int other = Other_Entry(list);
                Click_Entry(list, other);
                ASSERT_TRUE(e.editor);
                if (!reply) {
                    EXPECT_TRUE(e.questions.empty());
                } else if (!Expect_Choice_Answered(e, *reply, f, before)) {
                    continue;
                }
                EXPECT_EQ(list->currentIndex(), other);
                const std::unique_ptr<Labour_Table_Editor> fresh = Chosen_Like(f, *e.s.g, *e.editor);
                EXPECT_EQ(e.editor->Shown_File(), fresh->Shown_File());
                // Another work type or kind shows no table until a content is chosen, and leaves boxes the
                // cascade does not empty as they stood.
                if (!e.editor->Shown_File().empty()) {
                    EXPECT_EQ(Shown(*e.editor), Shown(*fresh));
                }
            }
        }
    }
}

// The light van chosen in table set １ of the agricultural surveying editor of edition 17 on, which hands it
// to the editor of the earlier editions; a failure when the later editor asks anything itself.
void Choose_Light_Van_In_The_Later_Editor(Editor_Open& e) {
    auto* later = qobject_cast<Labour_Table_Editor*>(e.s.w->Show_Window("Data_buka_norin_soku17"));
    ASSERT_TRUE(later);
    later->Ask_Unwritten = [](const QString&, const QString&) {
        ADD_FAILURE() << "asked in the later editor";
        return Answer::Keep;
    };
    Click_Entry(later->Combo2, 1);
    const int light_van = later->Combo1[2]->findText("ライトバン");
    ASSERT_GE(light_van, 0);
    Click_Entry(later->Combo1[2], light_van);
    EXPECT_EQ(later->Shown_File(), "NORIN_SOKUF-00.bug");
}

// The light-van table chosen in table set １ of the agricultural surveying editor of edition 17 on goes to
// the editor of the earlier editions, which holds a figure typed and not written: that editor asks, before
// its table set changes. Return keeps its figure, set and lists; 保存 writes the figure into the table it
// came from, 変更を破棄 leaves that file as it was, and either then shows the light-van table of set １.
TEST(UnwrittenTables, TheLightVanHandedToTheEarlierAgriculturalEditorAsksAboutAFigureTypedThere) {
    const auto& families = test_support::Table_Editor_Families();
    const auto earlier = std::find_if(families.begin(), families.end(), [](const Family& f) {
        return std::string_view(f.window) == "Data_buka_norin_soku";
    });
    ASSERT_NE(earlier, families.end());
    for (const Reply reply : {Reply::Return, Reply::Write, Reply::Drop}) {
        SCOPED_TRACE(Reply_Name(reply));
        Editor_Open e(*earlier, false);
        if (!e.box) continue;
        Type_And_Leave(e, Typed_Figure, reply);
        std::vector<QString> failures;
        e.editor->Report_Failure = [&failures](const QString&, const QString& text) {
            failures.push_back(text);
        };
        const std::string before = Shown(*e.editor);
        Choose_Light_Van_In_The_Later_Editor(e);
        ASSERT_TRUE(e.editor);
        EXPECT_TRUE(failures.empty()) << failures[0].toStdString();
        if (!Expect_Choice_Answered(e, reply, *earlier, before)) continue;
        EXPECT_EQ(e.editor->Combo1[2]->currentText().toStdString(), "ライトバン");
        EXPECT_EQ(e.editor->Shown_File(), "NORIN_SOKUF-00.bug");
        EXPECT_EQ(e.editor->Folder_Suffix(), "1");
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
