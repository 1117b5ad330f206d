// The summary-row editor offscreen on the surveying sample: opening it from the main window, the floating
// box driven by keys (what it opens with, where the cursor goes, what reaches the model and the file), the
// delete question, "OK", and a picture of the window at 1024×768.
#include "editor/ui/row_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "common/numbers.h"
#include "editor/model/estimate_reader.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/registration.h"
#include "grid_editors.h"

using namespace editor_session;

namespace {

TEST(RowEditor, OpensInTheMainWindowsPlaceAndFitsTheScreen) {
    Row_Editor e;
    EXPECT_FALSE(e.session.w->isVisible());
    EXPECT_TRUE(e.u->windowTitle().startsWith("ABC Edit "));
    EXPECT_EQ(e.u->txtGName->text(),
              QString::fromStdString(e.session.s->model.Estimate_Tables[1].Domain_Name));
    EXPECT_EQ(e.Cell(0, 1), "内容");
    EXPECT_TRUE(e.u->MSFlexGrid1->isColumnHidden(8));
    EXPECT_EQ(e.u->Text1->palette().color(QPalette::Base), QColor(255, 248, 236));
    EXPECT_TRUE(e.u->txtGKin->text().startsWith(QString::fromUtf8("\u00a5")));
    EXPECT_LE(e.u->frameGeometry().width(), 1024);
    EXPECT_LE(e.u->frameGeometry().height(), 768);
    for (QWidget* w : {static_cast<QWidget*>(e.u->OKButton), static_cast<QWidget*>(e.u->txtGKei)})
        EXPECT_TRUE(e.u->centralWidget()->rect().contains(w->geometry())) << w->objectName().toStdString();
    QApplication::processEvents();
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "row_editor.png";
    EXPECT_TRUE(e.u->grab().save(QString::fromStdString(out.string())));
}

TEST(RowEditor, TheMainWindowPlugsItIn) {
    Session session;
    editor::ui::Editor_Windows windows = editor::ui::Plugged_Windows();
    ASSERT_TRUE(windows.Row_Editor);
    session.s->model.Current_Table = 1;
    windows.Row_Editor(*session.w);
    QApplication::processEvents();
    editor::ui::frmEditU* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<editor::ui::frmEditU*>(top); f && f->isVisible()) found = f;
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(session.w->isVisible());
    found->OK_Click();
    QApplication::processEvents();
    EXPECT_TRUE(session.w->isVisible());
}

TEST(RowEditor, KeysOpenTheBoxAndMoveTheCursor) {
    struct Case {
        const char* what;
        int key;
        QString text;
        bool open;
        bool typed_alone;  // the box holds the typed text, else the cell's
    };
    const std::vector<Case> cases = {
        {"F2", Qt::Key_F2, "", true, false},
        {"Enter", Qt::Key_Return, "\r", true, false},
        {"space", Qt::Key_Space, " ", true, false},
        {"Escape", Qt::Key_Escape, QString(QChar(27)), true, false},
        {"a letter", Qt::Key_A, "a", true, true},
        {"a double-byte character", 0, QString::fromUtf8("測"), true, true},
        {"Delete", Qt::Key_Delete, QString(QChar(127)), false, false},
    };
    Row_Editor e;
    const int line = e.Line_Of("Tanka=");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.Go(line, 1);
        Key(e.u->MSFlexGrid1, c.key, c.text);
        EXPECT_EQ(e.u->Text1->isVisible(), c.open);
        if (!c.open) continue;
        const QString expected = c.typed_alone ? c.text : e.Cell(line, 1);
        EXPECT_EQ(e.u->Text1->text(), expected);
        EXPECT_EQ(e.u->Text1->cursorPosition(), expected.size());
        Key(e.u->Text1, Qt::Key_Escape);
        EXPECT_FALSE(e.u->Text1->isVisible());
    }
}

TEST(RowEditor, EnterTakesTheTextBackAndEscapeDoesNot) {
    Row_Editor e;
    const int line = e.Line_Of("Tanka=");
    const std::string title = e.Item(1).Sheet_Title.Str();

    // Escape after typing: the cell shows the text, the model keeps its value.
    e.Go(line, 1);
    Key(e.u->MSFlexGrid1, Qt::Key_X, "x");
    Key(e.u->Text1, Qt::Key_Escape);
    EXPECT_EQ(e.Cell(line, 1), "x");
    EXPECT_EQ(e.Item(1).Sheet_Title, title);

    // Enter: stored as typed, redrawn, written; the cursor one column right.
    e.Go(line, 1);
    Key(e.u->MSFlexGrid1, Qt::Key_F2);
    e.u->Text1->setText(QString::fromUtf8("新しい 名前"));
    Key(e.u->Text1, Qt::Key_Return);
    EXPECT_FALSE(e.u->Text1->isVisible());
    EXPECT_EQ(e.Item(1).Sheet_Title, "新しい 名前");
    EXPECT_EQ(e.File().Estimate_Tables[1].Rows[1].Items[1].Sheet_Title, "新しい 名前");
    EXPECT_EQ(e.Cell(line, 1), QString::fromUtf8("　　　新しい 名前"));
    EXPECT_EQ(e.u->MSFlexGrid1->currentRow(), line);
    EXPECT_EQ(e.u->MSFlexGrid1->currentColumn(), 2);

    // Enter at the wrap column goes to column 0 of the next line; on the last line it stays.
    e.Go(line, 7);
    Key(e.u->MSFlexGrid1, Qt::Key_F2);
    Key(e.u->Text1, Qt::Key_Return);
    EXPECT_EQ(e.u->MSFlexGrid1->currentRow(), line + 1);
    EXPECT_EQ(e.u->MSFlexGrid1->currentColumn(), 0);
    const int last = e.u->MSFlexGrid1->rowCount() - 1;
    e.Go(last, 7);
    Key(e.u->MSFlexGrid1, Qt::Key_F2);
    Key(e.u->Text1, Qt::Key_Return);
    EXPECT_EQ(e.u->MSFlexGrid1->currentRow(), last);
    EXPECT_EQ(e.u->MSFlexGrid1->currentColumn(), 7);
}

TEST(RowEditor, DeleteAsksFirstAndOkTakesTheOpenBox) {
    Row_Editor e;
    const int line = e.Line_Of("Tanka=");
    const std::string title = e.Item(1).Sheet_Title.Str();
    const int count = e.session.s->model.Estimate_Tables[1].Rows[1].Item_Count;
    e.Go(line, 1);
    e.session.answers.yes_no = {false};
    e.u->Delete_Item();
    ASSERT_FALSE(e.session.answers.asked.empty());
    EXPECT_EQ(e.session.answers.asked.back().toStdString(), "【" + title + "】を削除します。");
    EXPECT_EQ(e.session.s->model.Estimate_Tables[1].Rows[1].Item_Count, count);
    e.session.answers.yes_no = {true};
    e.u->Delete_Item();
    EXPECT_EQ(e.session.s->model.Estimate_Tables[1].Rows[1].Item_Count, count - 1);

    // A sum line: the message, nothing deleted.
    int sum = 2;
    while (sum < e.u->MSFlexGrid1->rowCount() && e.Cell(sum, 2) != QString::fromUtf8("計")) ++sum;
    e.Go(sum, 1);
    e.u->Delete_Item();
    ASSERT_FALSE(e.session.answers.messages.empty());
    EXPECT_EQ(e.session.answers.messages.back(), QString::fromUtf8("編集項目ではありません。"));

    e.Go(line, 1);
    Key(e.u->MSFlexGrid1, Qt::Key_Y, "y");
    e.u->OK_Click();
    e.u = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(e.Item(1).Sheet_Title, "y");
    EXPECT_EQ(e.File().Estimate_Tables[1].Rows[1].Items[1].Sheet_Title, "y");
    EXPECT_TRUE(e.session.w->isVisible());
}

}  // namespace

namespace {

TEST(BreakdownEditor, OpensFromAnItemLineEditsAManDayAndReturns) {
    Row_Editor e;
    const int line = e.Line_Of("Tanka=");
    editor::ui::frmEditD* d = Open_Breakdown(e, line);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(e.u->isVisible());
    EXPECT_TRUE(d->Text2[2]->text().startsWith(QString::fromUtf8("第 1 表")));
    EXPECT_EQ(d->Text2[0]->text().toStdString(), e.Item(1).Sheet_Title);
    EXPECT_EQ(d->Grid().Key(2), "KoumokuN=1");
    QApplication::processEvents();
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "breakdown_editor.png";
    EXPECT_TRUE(d->grab().save(QString::fromStdString(out.string())));
    EXPECT_LE(d->frameGeometry().width(), 1024);
    EXPECT_LE(d->frameGeometry().height(), 768);

    // A man-day typed into class 2 of the first row: stored, written, the cursor one column right.
    d->MSFlexGrid1->setCurrentCell(2, 2);
    d->MSFlexGrid1->setFocus();
    Key(d->MSFlexGrid1, Qt::Key_9, "9");
    EXPECT_EQ(d->Text1->text(), "9");
    Key(d->Text1, Qt::Key_Return);
    EXPECT_EQ(e.Item(1).Breakdown_Rows[1].Values[2], 9);
    EXPECT_EQ(e.File().Estimate_Tables[1].Rows[1].Items[1].Breakdown_Rows[1].Values[2], 9);
    EXPECT_EQ(d->MSFlexGrid1->currentColumn(), 3);

    d->OK_Click();
    QApplication::processEvents();
    EXPECT_TRUE(e.u->isVisible());
    EXPECT_FALSE(e.session.w->isVisible());
    // Shown again, the summary-row editor redrew once: the item's amount is the one the edit gave.
    EXPECT_EQ(e.session.s->Summary_Redraw_Flag, "close");
    EXPECT_EQ(e.Cell(line, 6).toStdString(), common::Plain_Number_Text(e.Item(1).Value_51));
}

// Man-days typed into a labour-class cell and taken back with Enter: the number the text shows ("1,200" is
// 1200, an emptied cell none), in the model and the file alike; a text that is not a number is refused with
// a message and the cell keeps its man-days; the cursor one column on either way.
TEST(BreakdownEditor, ManDaysTypedIntoAClassCell) {
    struct Case {
        const char* typed;
        double stored;
        bool refused = false;
    };
    const Case cases[] = {{"9", 9},          {"0.5", 0.5},        {"1.5人", 0.5, true}, {"", 0},
                          {"abc", 0, true},  {"1,200", 1200},     {"2,5", 1200, true},  {"-1", -1}};
    Row_Editor e;
    // The table's notice of its closing lines, told at its first edit, is not what is counted here.
    e.session.s->Closing_Told.push_back(1);
    const int line = e.Line_Of("Tanka=");
    editor::ui::frmEditD* d = Open_Breakdown(e, line);
    ASSERT_NE(d, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d->MSFlexGrid1->setCurrentCell(2, 3);
        d->MSFlexGrid1->setFocus();
        Key(d->MSFlexGrid1, Qt::Key_F2);
        ASSERT_TRUE(d->Text1->isVisible());
        const std::size_t told = e.session.answers.messages.size();
        d->Text1->setText(QString::fromUtf8(c.typed));
        Key(d->Text1, Qt::Key_Return);
        EXPECT_FALSE(d->Text1->isVisible());
        if (c.refused) {
            ASSERT_EQ(e.session.answers.messages.size(), told + 1);
            EXPECT_TRUE(e.session.answers.messages.back().endsWith(
                "「" + QString::fromUtf8(c.typed) + "」は数値ではありません。入力した内容は保存されません。"))
                << e.session.answers.messages.back().toStdString();
        } else {
            EXPECT_EQ(e.session.answers.messages.size(), told);
        }
        EXPECT_EQ(e.Item(1).Breakdown_Rows[1].Values[3], c.stored);
        EXPECT_EQ(e.File().Estimate_Tables[1].Rows[1].Items[1].Breakdown_Rows[1].Values[3], c.stored);
        EXPECT_EQ(d->MSFlexGrid1->currentColumn(), 4);
    }
    d->OK_Click();
    QApplication::processEvents();
}

// "OK" while the box is open: what was typed is taken, as Enter takes it, in the model and the file.
TEST(BreakdownEditor, OkWithTheBoxOpenTakesTheTypedText) {
    Row_Editor e;
    const int line = e.Line_Of("Tanka=");
    editor::ui::frmEditD* d = Open_Breakdown(e, line);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(e.Item(1).Breakdown_Rows[1].Values[3], 7);
    d->MSFlexGrid1->setCurrentCell(2, 3);
    d->MSFlexGrid1->setFocus();
    Key(d->MSFlexGrid1, Qt::Key_7, "7");
    ASSERT_TRUE(d->Text1->isVisible());
    d->OK_Click();
    QApplication::processEvents();
    EXPECT_EQ(e.Item(1).Breakdown_Rows[1].Values[3], 7);
    EXPECT_EQ(e.File().Estimate_Tables[1].Rows[1].Items[1].Breakdown_Rows[1].Values[3], 7);
    EXPECT_TRUE(e.u->isVisible());
}

}  // namespace
