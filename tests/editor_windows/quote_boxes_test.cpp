// The boxes of nimboEdit whose text goes into a text field of the result file, offscreen on the surveying
// sample: a double quote typed, pasted or opening a grid cell is refused where it is typed, the box keeping
// what it held, and the estimator is told; the name asked for a registered breakdown refuses it too.
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "editor/ui/dlg_insert.h"
#include "editor/ui/dlg_setb.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor_session.h"
#include "platform/desktop/text_box.h"

using namespace editor_session;

namespace {

void Press_Key(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, text == "\"" ? Qt::ShiftModifier : Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

// The main window, the summary-row editor of table 1, the breakdown editor of its first item, and that
// editor's insert and labour-class dialogs.
struct Quote_Windows {
    Session session;
    editor::ui::frmEditU* u = nullptr;
    editor::ui::frmEditD* d = nullptr;
    std::unique_ptr<editor::ui::dlgInsertD> insert;
    std::unique_ptr<editor::ui::dlgSetB> classes;
    Quote_Windows() {
        session.s->model.Current_Table = 1;
        u = new editor::ui::frmEditU(*session.w);
        u->show();
        session.s->model.Current_Row = 1;
        session.s->model.Current_Item = 1;
        d = new editor::ui::frmEditD(*session.w, u);
        d->show();
        insert = std::make_unique<editor::ui::dlgInsertD>(*session.w, *d);
        classes = std::make_unique<editor::ui::dlgSetB>(*session.w, *d);
        QApplication::processEvents();
    }
    ~Quote_Windows() {
        classes.reset();
        insert.reset();
        d->OK_Click();
        QApplication::processEvents();
        u->OK_Click();
        QApplication::processEvents();
    }
};

// The floating box of `grid` opened with F2 on a line and column that take a text, its window shown.
QLineEdit* Opened_Box(QTableWidget* grid, QLineEdit* box, int line, int column) {
    grid->window()->show();
    grid->setCurrentCell(line, column);
    Press_Key(grid, Qt::Key_F2);
    EXPECT_TRUE(box->isVisible());
    return box;
}

TEST(QuoteBoxes, EveryTextBoxRefusesATypedDoubleQuote) {
    struct Case {
        const char* box;
        std::function<QLineEdit*(Quote_Windows&)> find;
    };
    const Case cases[] = {
        {"frmMain 業務名", [](Quote_Windows& w) { return w.session.w->txtGName; }},
        {"frmMain 位置", [](Quote_Windows& w) { return w.session.w->txtGIti; }},
        {"frmMain 業務概要", [](Quote_Windows& w) { return w.session.w->txtGGai; }},
        {"frmMain 提出先", [](Quote_Windows& w) { return w.session.w->txtGTei; }},
        {"frmEditU 名称のセル", [](Quote_Windows& w) { return Opened_Box(w.u->MSFlexGrid1, w.u->Text1, 2, 1); }},
        {"frmEditD 表題", [](Quote_Windows& w) { return w.d->Text2[0]; }},
        {"frmEditD 単位", [](Quote_Windows& w) { return w.d->Text2[3]; }},
        {"frmEditD 種別のセル", [](Quote_Windows& w) { return Opened_Box(w.d->MSFlexGrid1, w.d->Text1, 2, 0); }},
        {"dlgInsertD 内容", [](Quote_Windows& w) { return w.insert->Text1; }},
        {"dlgSetB 表題", [](Quote_Windows& w) { return w.classes->Text2[0]; }},
        {"dlgSetB 単位", [](Quote_Windows& w) { return w.classes->Text2[3]; }},
        {"dlgSetB 職種のセル", [](Quote_Windows& w) { return Opened_Box(w.classes->MSFlexGrid1, w.classes->Text1, 1, 0); }},
    };
    Quote_Windows w;
    Answers& answers = w.session.answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = c.find(w);
        ASSERT_TRUE(box);
        const QString before = box->text();
        const std::size_t told = answers.warnings.size();
        Press_Key(box, Qt::Key_A, "a");
        Press_Key(box, Qt::Key_QuoteDbl, "\"");
        Press_Key(box, Qt::Key_B, "b");
        EXPECT_EQ(box->text(), before + "ab");
        // A pasted text that holds one is refused whole.
        box->insert("c\"d");
        QApplication::processEvents();
        EXPECT_EQ(box->text(), before + "ab");
        ASSERT_EQ(answers.warnings.size(), told + 2);
        EXPECT_EQ(answers.warnings.back(), valkaro::platform::Quote_Refused_Text());
        EXPECT_EQ(answers.titles.back(), "編集確認");
    }
    // What the main window's boxes hold is what the statement keeps.
    EXPECT_EQ(w.session.s->model.Statement_Head.Submit_To.find('"'), std::string::npos);
}

// A quote typed on a grid's cell would open its box with the quote: the box stays closed, the cell as it was.
TEST(QuoteBoxes, AQuoteTypedOnAGridCellOpensNoBox) {
    Quote_Windows w;
    QTableWidget* grid = w.u->MSFlexGrid1;
    grid->setCurrentCell(2, 1);
    const QString cell = grid->item(2, 1)->text();
    Press_Key(grid, Qt::Key_QuoteDbl, "\"");
    EXPECT_FALSE(w.u->Text1->isVisible());
    EXPECT_EQ(grid->item(2, 1)->text(), cell);
    ASSERT_EQ(w.session.answers.warnings.size(), 1u);
    EXPECT_EQ(w.session.answers.warnings.back(), valkaro::platform::Quote_Refused_Text());
}

// The program's own prompt for a registered breakdown's name, answered on screen: the quote typed is refused
// with the warning, and the name comes back with what was typed besides.
TEST(QuoteBoxes, TheNameOfARegisteredBreakdownRefusesADoubleQuote) {
    test_support::Lasting_App();
    QString refused;
    bool typed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            refused = box->text();
            box->accept();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            QLineEdit* name = input->findChild<QLineEdit*>();
            if (!typed) {
                // Sent, not processed here: the warning comes up from the dialog's own loop.
                typed = true;
                for (const QString& key : {QString("\""), QString("a")}) {
                    QKeyEvent press(QEvent::KeyPress, key == "a" ? Qt::Key_A : Qt::Key_QuoteDbl,
                                    key == "a" ? Qt::NoModifier : Qt::ShiftModifier, key);
                    QApplication::sendEvent(name, &press);
                }
            } else if (!refused.isEmpty()) {
                input->accept();
            }
        }
    });
    poll.start();
    const std::optional<QString> name =
        editor::ui::Standard_Editor_Dialogs().Input_Text(nullptr, "代価名称を入力して下さい。", "代価保存名", "名称");
    poll.stop();
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "a");  // the name shown at first is selected: typing replaces it
    EXPECT_EQ(refused, valkaro::platform::Quote_Refused_Text());
}

}  // namespace
