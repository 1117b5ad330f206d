// The window checks on small windows that have one fault each, and on the same windows made sound: a grid
// cell, an amount box or a combo's text wider than its room, a label cut off by its frame, a toolbar or
// menu entry behind its », and the label an amount box stands inside.
#include "support/window_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>
#include <functional>
#include <memory>

#include "editor/ui/form_kit.h"
#include "platform/desktop/flex_grid_cells.h"
#include "support/qt_app.h"

namespace {

// A window of `width` pixels; `fill` puts its controls in, given the width to lay them out for.
struct Case {
    const char* what;
    std::function<void(QMainWindow&, bool sound)> fill;
    const char* fault;  // a piece of the fault the faulty window shows
};

QTableWidget* Grid(QWidget* parent, const QString& text, int width, bool flex) {
    auto* grid = new QTableWidget(2, 2, parent);
    grid->setObjectName("MSFlexGrid1");
    grid->setGeometry(5, 5, 400, 120);
    if (flex) valkaro::platform::Use_Flex_Grid_Cells(*grid);
    grid->setItem(0, 1, new QTableWidgetItem("金額"));
    grid->setItem(1, 1, new QTableWidgetItem(text));
    grid->setColumnWidth(0, 60);
    grid->setColumnWidth(1, width);
    return grid;
}

int Advance(QWidget* w, const QString& text) {
    return w->fontMetrics().horizontalAdvance(text);
}

const Case Cases[] = {
    {"a cell of a grid",
     [](QMainWindow& w, bool sound) {
         QTableWidget* g = Grid(w.centralWidget(), "28,897,001×2.9", 60, false);
         if (sound) g->setColumnWidth(1, Advance(g, "28,897,001×2.9") + 10);
     },
     "cell 1,1 \"28,897,001×2.9\""},
    {"a cell of a form grid, which gives up its margins before it cuts",
     [](QMainWindow& w, bool sound) {
         QTableWidget* g = Grid(w.centralWidget(), "1115343889　", 60, true);
         g->setColumnWidth(1, Advance(g, "1115343889") + (sound ? 1 : 0));
     },
     "cell 1,1 \"1115343889　\""},
    {"an amount box",
     [](QMainWindow& w, bool sound) {
         auto* box = new QLineEdit("¥2,301,919,578", w.centralWidget());
         box->setObjectName("txtGKei");
         box->setGeometry(5, 5, sound ? Advance(box, box->text()) + 20 : 70, 24);
     },
     "txtGKei \"¥2,301,919,578\""},
    {"a combo box",
     [](QMainWindow& w, bool sound) {
         auto* combo = new QComboBox(w.centralWidget());
         combo->setObjectName("Combo1");
         combo->addItem("鉛直下方=1.0");
         combo->setGeometry(5, 5, sound ? Advance(combo, combo->currentText()) + 60 : 70, 24);
     },
     "Combo1 \"鉛直下方=1.0\""},
    {"a label past its frame",
     [](QMainWindow& w, bool sound) {
         auto* frame = new QWidget(w.centralWidget());
         frame->setGeometry(5, 5, 200, 40);
         auto* label = new QLabel("数量", frame);
         label->setObjectName("Label1");
         label->setGeometry(sound ? 10 : 190, 5, 40, 20);
     },
     "Label1 \"数量\" is cut off"},
    {"a toolbar",
     [](QMainWindow& w, bool) {
         QToolBar* bar = w.addToolBar("tools");
         bar->setObjectName("tools");
         bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
         for (const char* text : {"前のページ", "次のページ", "幅に合わせる", "ページ全体", "閉じる", "印刷"})
             bar->addAction(QString::fromUtf8(text));
     },
     "tools entry \"印刷\" hides behind its »"},
    {"a menu bar",
     [](QMainWindow& w, bool) {
         for (const char* text :
              {"ファイル(&F)", "編集(&E)", "表示(&V)", "数量調整(&K)", "単価変更(&T)", "OK(&O)"})
             w.menuBar()->addMenu(QString::fromUtf8(text));
     },
     "entry \"OK(O)\" hides behind its »"},
    {"the label an amount box stands inside",
     [](QMainWindow& w, bool sound) {
         auto* label = new editor::ui::Gap_Label("（消費税　　　　　　　　） 合計", w.centralWidget());
         label->setObjectName("lblKin(1)");
         label->setGeometry(5, 5, 260, 24);
         auto* box = new QLineEdit(w.centralWidget());
         box->setObjectName("txtGZei");
         const int left = 5 + Advance(label, "（消費税") + 2;
         box->setGeometry(sound ? left : 265 - Advance(label, "） 合計"), 5, 100, 24);
     },
     "lblKin(1) \"（消費税　　　　　　　　） 合計\" and txtGZei cover each other"},
};

TEST(WindowChecks, EachFaultFoundAndTheSoundWindowPasses) {
    test_support::Lasting_App();
    for (const Case& c : Cases) {
        for (const bool sound : {false, true}) {
            QMainWindow window;
            window.setCentralWidget(new QWidget);
            // Narrow, the bars cannot show all their entries; wide, they can.
            window.resize(sound ? 900 : 250, 200);
            c.fill(window, sound);
            window.show();
            QApplication::processEvents();
            const QStringList faults = window_checks::All_Faults(&window);
            if (sound) {
                EXPECT_TRUE(faults.isEmpty()) << c.what << ":\n" << faults.join("\n").toStdString();
            } else {
                EXPECT_TRUE(faults.join("\n").contains(QString::fromUtf8(c.fault)))
                    << c.what << ":\n"
                    << faults.join("\n").toStdString();
            }
        }
    }
}

}  // namespace
