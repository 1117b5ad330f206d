// nimboEdit itself, with what the estimator does before the session ends given in its environment: once the
// program waits for events, VALKARO_TEST_TYPED is typed into 調整額 key by key ("\r" is Enter, "\t" Tab),
// then the menu command VALKARO_TEST_MENU is chosen, when one is given (a dialog it opens stays open). With
// VALKARO_TEST_CLASS_PRICE, the breakdown editor of the first item is opened from the tree instead, its
// 単価変更 chosen (「単価編集しますか。」 answered OK) and that price typed over the first class's, not taken
// in. "test|ready" on stderr says that all of it is done, or under way in the dialog left open. Installed in
// a program folder as "nimboEdit".
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "editor/ui/dlg_setb.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/program_main.h"

namespace {

void Tell_Ready() {
    std::fputs("test|ready\n", stderr);
    std::fflush(stderr);
}

// Keys typed one by one into `target`.
void Type(QWidget* target, const QString& text) {
    for (const QChar key : text) {
        if (key == '\r')
            QTest::keyClick(target, Qt::Key_Return);
        else if (key == '\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClicks(target, QString(key));
    }
}

// The breakdown editor of table 1's first item, opened from the tree, and its 単価変更 with `price` typed
// over the first class's price: the first key opens the cell's box, the others go on in it.
void Class_Price_Typed(editor::ui::frmMain& window, const QString& price) {
    window.Node_Click("child1-1-1");
    editor::ui::frmEditD* breakdown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<editor::ui::frmEditD*>(top); d && d->isVisible()) breakdown = d;
    if (!breakdown) return;
    auto* answering = new QTimer(&window);
    QObject::connect(answering, &QTimer::timeout, [answering, price] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            question->defaultButton()->click();
        } else if (auto* classes = qobject_cast<editor::ui::dlgSetB*>(modal)) {
            answering->stop();
            classes->MSFlexGrid1->setFocus();
            Type(classes->MSFlexGrid1, price.left(1));
            Type(classes->Text1, price.mid(1));
            Tell_Ready();
        }
    });
    answering->start(10);
    breakdown->Menu("mnuBu")->trigger();
}

}  // namespace

int main(int argc, char** argv) {
    return editor::ui::Run_nimboEdit(argc, argv, {}, [](editor::ui::frmMain& window) {
        QTimer::singleShot(0, &window, [&window] {
            auto* box = window.findChild<QLineEdit*>("txtMkin");
            if (!box) return;
            window.activateWindow();
            box->setFocus();
            const char* typed = std::getenv("VALKARO_TEST_TYPED");
            Type(box, QString::fromUtf8(typed ? typed : ""));
            if (const char* price = std::getenv("VALKARO_TEST_CLASS_PRICE"); price && *price)
                return Class_Price_Typed(window, QString::fromUtf8(price));
            Tell_Ready();
            if (const char* menu = std::getenv("VALKARO_TEST_MENU"); menu && *menu) window.Run_Menu(menu);
        });
    });
}
