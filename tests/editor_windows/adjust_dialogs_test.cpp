// "数量調整" and "単価変更" offscreen on the surveying sample: the percentage dialog opened from each of the
// three windows scales what that window holds and leaves its file; Cancel and a text that is not a number
// change nothing; the labour-class dialog asked for, edited with the floating box, refused and stored.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <map>
#include <tuple>

#include "editor/model/estimate_reader.h"
#include "editor/ui/dlg_kper.h"
#include "editor/ui/dlg_setb.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/registration.h"
#include "editor/ui/row_editor.h"
#include "editor/view/kper_calc.h"
#include "editor/view/main_view.h"
#include "editor_session.h"
#include "grid_editors.h"
#include "pictures.h"
#include "platform/desktop/flex_grid_cells.h"

using namespace editor_session;
using editor::ui::dlgKPer;
using editor::ui::dlgSetB;
using editor::ui::frmEditD;
using editor::ui::frmEditU;

namespace {

void Key(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

// Every breakdown row's man-days, by table, row, item and row number.
using Place = std::tuple<int, int, int, int>;
std::map<Place, std::array<double, 11>> Man_Days(const editor::Estimate_Model& model) {
    std::map<Place, std::array<double, 11>> days;
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t)
        for (std::size_t R = 1; R < model.Estimate_Tables[t].Rows.size(); ++R)
            for (const auto& [I, item] : model.Estimate_Tables[t].Rows[R].Items)
                for (std::size_t k = 0; k < item.Breakdown_Rows.size(); ++k)
                    days[{static_cast<int>(t), static_cast<int>(R), I, static_cast<int>(k)}] =
                        item.Breakdown_Rows[k].Values;
    return days;
}

editor::Estimate_Model File_Model(const fs::path& path) {
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(path, model).ok);
    return model;
}

// Runs `act` on the modal dialog of type D once it is shown.
template <class D>
void When_Shown(const std::function<void(D&)>& act) {
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        act(*d);
    });
}

using Editors = Editor_Pair;

// "数量調整(&K)" of the window `scope` names (the main window, or the editor of `e` the scope is of), its
// dialog answered with `text` and OK, after `check` has looked at it as it was shown.
void Adjust(Editors& e, std::int16_t scope, const char* text,
            const std::function<void(dlgKPer&)>& check = {}) {
    When_Shown<dlgKPer>([text, check](dlgKPer& k) {
        if (check) check(k);
        k.txtPer->setText(QString::fromUtf8(text));
        k.cmdOK->click();
    });
    switch (scope) {
        case editor::KPer_Estimate:
            e.session.s->KPer_Scope = editor::KPer_Estimate;
            editor::ui::Plugged_Windows().Quantity_Percentage(*e.session.w);
            break;
        case editor::KPer_Table:
            e.u->findChild<QAction*>("mnuTKin")->trigger();
            break;
        case editor::KPer_Item:
            e.d->findChild<QAction*>("mnuTKin")->trigger();
            break;
    }
}

TEST(QuantityPercentage, EachWindowScalesWhatItHolds) {
    struct Case {
        const char* what;
        std::int16_t scope;
        const char* text;
        // Whether a place is in the window's reach.
        std::function<bool(const Place&)> in_reach;
    };
    const std::vector<Case> cases{
        {"main window, 50 %", editor::KPer_Estimate, "50", [](const Place&) { return true; }},
        {"summary-row editor of table 1, 120 %", editor::KPer_Table, "120",
         [](const Place& p) { return std::get<0>(p) == 1; }},
        {"breakdown editor of item 1, -100 %", editor::KPer_Item, " -100 ",
         [](const Place& p) { return std::get<0>(p) == 1 && std::get<1>(p) == 1 && std::get<2>(p) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editors e(c.scope == editor::KPer_Item);
        if (c.scope == editor::KPer_Estimate) {
            e.u->OK_Click();
            e.u = nullptr;
        }
        const auto before = Man_Days(e.session.s->model);
        const std::int32_t total = e.session.s->model.Grand_Total;
        Adjust(e, c.scope, c.text, [](dlgKPer& k) {
            EXPECT_EQ(k.windowTitle(), "数量調整");
            EXPECT_EQ(k.txtPer->text(), "100");
        });
        EXPECT_EQ(e.session.s->KPer_Scope, c.scope);
        const double percentage = editor::KPer_Percentage(c.text).value();
        const auto after = Man_Days(e.session.s->model);
        const auto in_file = Man_Days(File_Model(e.session.data_file));
        int scaled = 0;
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [place, values] : before) {
            std::array<double, 11> expected = values;
            // Only items with breakdown rows are touched: a row list of one element (place 0) is none.
            if (c.in_reach(place) &&
                before.count({std::get<0>(place), std::get<1>(place), std::get<2>(place), 1})) {
                for (std::size_t j = 1; j <= 8; ++j) expected[j] = editor::KPer_Value(values[j], percentage);
            }
            if (expected != values) ++scaled;
            EXPECT_EQ(after.at(place), expected);
            if (std::get<3>(place) >= 1) {
                EXPECT_EQ(in_file.at(place), expected);
            }
        }
        EXPECT_GT(scaled, 0);
        EXPECT_EQ(e.session.s->Data_Path, e.session.data_file.string());
        // The totals follow, in the main window's boxes too.
        EXPECT_NE(e.session.s->model.Grand_Total, total);
        EXPECT_EQ(e.session.w->txtGKin->text().toStdString(),
                  editor::Amount_Box_Text(e.session.s->model.Grand_Total));
    }
}

// 1000000 % again and again, from each window, until the amounts pass what a statement holds: that step is
// refused as a quantity typed into the grid is. The statement, the window's totals and the data folder's file
// stay as the step before left them, and closing the windows has nothing more to say.
TEST(QuantityPercentage, AScalingTheStatementCannotHoldIsRefusedWhole) {
    const char* const table_too_large = "表の金額が999,999,999,999,999円を超えました";
    const std::pair<std::int16_t, const char*> cases[] = {
        {editor::KPer_Estimate, table_too_large},
        {editor::KPer_Table, table_too_large},
        // The item open in the breakdown editor is the first whose amount cannot be held.
        {editor::KPer_Item, "「１級基準点測量」の金額が大きすぎます"},
    };
    for (const auto& [scope, reason] : cases) {
        SCOPED_TRACE(scope);
        const QString refusal = QString::fromUtf8("数量「1000000」では再計算できませんでした：") +
                                QString::fromUtf8(reason) + QString::fromUtf8("。入力した内容は保存されません。");
        Editors e(scope == editor::KPer_Item);
        if (scope == editor::KPer_Estimate) {
            e.u->OK_Click();
            e.u = nullptr;
        }
        Answers& answers = e.session.answers;
        int taken = 0;
        for (int step = 0; step < 5 && answers.warnings.empty(); ++step) {
            const auto days = Man_Days(e.session.s->model);
            const std::string file = e.session.Data_Bytes();
            const std::int64_t total = e.session.s->model.Grand_Total;
            const QString shown = e.session.w->txtGKin->text();
            const QString under_grid = e.u ? e.u->txtGKin->text() : QString();
            Adjust(e, scope, "1000000");
            EXPECT_TRUE(e.session.s->model.Totals_Valid) << "step " << step;
            if (answers.warnings.empty()) {
                ++taken;
                EXPECT_NE(Man_Days(e.session.s->model), days);
                continue;
            }
            EXPECT_EQ(answers.warnings.back(), refusal) << answers.warnings.back().toStdString();
            EXPECT_EQ(answers.titles.back(), QString::fromUtf8("数量調整"));
            EXPECT_EQ(Man_Days(e.session.s->model), days);
            EXPECT_EQ(Man_Days(File_Model(e.session.data_file)), days);
            EXPECT_EQ(e.session.Data_Bytes(), file);
            EXPECT_EQ(e.session.s->model.Grand_Total, total);
            EXPECT_EQ(e.session.w->txtGKin->text(), shown);
            if (e.u) {
                EXPECT_EQ(e.u->txtGKin->text(), under_grid);
            }
        }
        EXPECT_GE(taken, 1);
        EXPECT_EQ(answers.warnings.size(), 1u);
        if (e.d) e.d->OK_Click();
        if (e.u) e.u->OK_Click();
        e.d = nullptr;
        e.u = nullptr;
        QApplication::processEvents();
        EXPECT_TRUE(e.session.w->close());
        EXPECT_EQ(answers.Besides_Closing_Notices().size(), 1u);
    }
}

TEST(QuantityPercentage, CancelAndATextThatIsNoNumberChangeNothing) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const std::string file = e.Data_Bytes();
    const auto before = Man_Days(e.s->model);
    When_Shown<dlgKPer>([&](dlgKPer& k) {
        k.txtPer->setText("５０％");
        k.cmdOK->click();
        // The dialog stays open and says why.
        EXPECT_TRUE(k.isVisible());
        ASSERT_FALSE(e.answers.warnings.empty());
        EXPECT_EQ(
            e.answers.warnings.back(),
            QString::fromUtf8("数量「５０％」は数値ではありません。パーセントを数値で入力して下さい。"));
        k.txtPer->setText("200");
        k.cmdCancel->click();
    });
    e.s->KPer_Scope = editor::KPer_Estimate;
    editor::ui::Plugged_Windows().Quantity_Percentage(*e.w);
    EXPECT_EQ(Man_Days(e.s->model), before);
    EXPECT_EQ(e.Data_Bytes(), file);
}

TEST(QuantityPercentage, DialogLayout) {
    Session e;
    dlgKPer k(e.answers, e.w.get());
    k.show();
    EXPECT_EQ(k.lblLabels[0]->text(), QString::fromUtf8("数　量　："));
    EXPECT_EQ(k.lblLabels[1]->text(), QString::fromUtf8("％"));
    EXPECT_EQ(k.cmdCancel->text(), QString::fromUtf8("ｷｬﾝｾﾙ"));
    EXPECT_TRUE(k.cmdOK->isDefault());
    EXPECT_EQ(k.txtPer->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    for (QWidget* w : k.findChildren<QWidget*>()) {
        if (w->isVisible() && !w->objectName().isEmpty()) {
            EXPECT_TRUE(k.rect().contains(w->geometry())) << w->objectName().toStdString();
        }
    }
    for (QLabel* l : {k.lblLabels[0], k.lblLabels[1]})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
    Save(&k, "dlg_kper.png");
    k.reject();
}

QString Cell(QTableWidget* grid, int line, int column) {
    const QTableWidgetItem* item = grid->item(line, column);
    return item ? item->text() : QString();
}

TEST(LabourClasses, TheMenuAsksFirst) {
    Editors e(true);
    const editor::Estimate_Item before = e.session.s->model.Estimate_Tables[1].Rows[1].Items[1];
    QAction* menu = e.d->findChild<QAction*>("mnuBu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->text(), QString::fromUtf8("単価変更(&T)"));
    e.session.answers.ok_cancel = {false};
    menu->trigger();
    ASSERT_EQ(e.session.answers.asked.size(), 1u);
    EXPECT_EQ(e.session.answers.asked.back(), QString::fromUtf8("単価編集しますか。"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    e.session.answers.ok_cancel = {true};
    bool shown = false;
    When_Shown<dlgSetB>([&](dlgSetB& b) {
        shown = true;
        EXPECT_EQ(b.windowTitle(), QString::fromUtf8("歩掛（作業区分）"));
        Save(&b, "dlg_setb.png");
        EXPECT_LE(b.frameGeometry().right(), 1024);
        b.reject();  // Esc: the dialog stays
        EXPECT_TRUE(b.isVisible());
        b.OKButton->click();
    });
    menu->trigger();
    EXPECT_TRUE(shown);
    const editor::Estimate_Item& after = e.session.s->model.Estimate_Tables[1].Rows[1].Items[1];
    EXPECT_EQ(after.Head_Count, before.Head_Count);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(before.Head_Count); ++j) {
        EXPECT_EQ(after.Heads.Names(j), before.Heads.Names(j));
        EXPECT_EQ(after.Heads.Values(j), before.Heads.Values(j));
    }
}

// The class names in the heading line show whole in the column widths the layout gives, the longest
// ("技　師　補", "普通作業員") and those padded with blanks ("主任技師　") included: the cells keep the narrow
// margin of the forms' grids, and blanks at the end take no room.
TEST(LabourClasses, NamesShowWholeInTheirColumns) {
    Editors e(true);
    dlgSetB b(*e.session.w, *e.d);
    b.show();
    QApplication::processEvents();
    for (QTableWidget* grid : {e.d->MSFlexGrid1, b.MSFlexGrid1}) {
        EXPECT_TRUE(valkaro::platform::Uses_Flex_Grid_Cells(*grid));
        bool five = false;
        for (int c = 1; c <= 8; ++c) {
            const QString text = Cell(grid, 0, c);
            const QString name = text.trimmed();  // the blanks of full and half width padding the name
            five = five || name == QString::fromUtf8("技　師　補");
            EXPECT_EQ(valkaro::platform::Flex_Cell_Text(grid->fontMetrics(), text, grid->columnWidth(c)).trimmed(),
                      name)
                << c << " " << name.toStdString();
        }
        EXPECT_TRUE(five);
    }
}

TEST(LabourClasses, EditedCellsReachTheItemAtOkOnly) {
    Editors e(true);
    const auto& item = [&]() -> const editor::Estimate_Item& {
        return e.session.s->model.Estimate_Tables[1].Rows[1].Items[1];
    };
    const int count = item().Head_Count;
    ASSERT_GE(count, 2);
    ASSERT_LT(count, 8);
    dlgSetB b(*e.session.w, *e.d);
    b.show();
    QApplication::processEvents();
    // Loaded from the breakdown editor's two heading lines; the first price current.
    for (int c = 0; c <= 10; ++c)
        EXPECT_EQ(Cell(b.MSFlexGrid1, 0, c), e.d->MSFlexGrid1->item(0, c)->text()) << c;
    EXPECT_EQ(Cell(b.MSFlexGrid1, 1, 1), e.d->MSFlexGrid1->item(1, 1)->text());
    EXPECT_EQ(b.MSFlexGrid1->currentRow(), 1);
    EXPECT_EQ(b.MSFlexGrid1->currentColumn(), 1);
    EXPECT_EQ(b.Text2[2]->text(), QString::fromUtf8("第 1 表"));
    EXPECT_EQ(b.Text2[0]->text().toStdString(), item().Sheet_Title.Str());

    // A new class typed into the column after the last one: name, Enter (to the next column), then its price.
    b.MSFlexGrid1->setCurrentCell(0, count + 1);
    b.MSFlexGrid1->setFocus();
    Key(b.MSFlexGrid1, Qt::Key_A, "a");
    b.Text1->setText(QString::fromUtf8("測量助手"));
    Key(b.Text1, Qt::Key_Return);
    EXPECT_FALSE(b.Text1->isVisible());
    EXPECT_EQ(Cell(b.MSFlexGrid1, 0, count + 1), QString::fromUtf8("測量助手"));
    EXPECT_EQ(b.MSFlexGrid1->currentColumn(), count + 2);
    Key(b.Text1, Qt::Key_Down);  // the box is closed: nothing
    b.MSFlexGrid1->setCurrentCell(0, count + 1);
    Key(b.MSFlexGrid1, Qt::Key_F2);
    Key(b.Text1, Qt::Key_Down);
    EXPECT_EQ(b.MSFlexGrid1->currentRow(), 1);
    EXPECT_EQ(item().Head_Count, count);  // nothing stored yet

    // A gap: refused with the cell named, the dialog open, nothing stored.
    b.MSFlexGrid1->setCurrentCell(1, 1);
    Key(b.MSFlexGrid1, Qt::Key_F2);
    b.Text1->clear();
    Key(b.Text1, Qt::Key_Tab);
    b.MSFlexGrid1->setCurrentCell(1, count + 1);
    Key(b.MSFlexGrid1, Qt::Key_1, "1");
    b.OK_Click();
    ASSERT_FALSE(e.session.answers.warnings.empty());
    EXPECT_EQ(e.session.answers.warnings.back(),
              QString::fromUtf8("1 列目の単価が空です。単価は 1 列目から空けずに入力して下さい。"));
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(item().Head_Count, count);

    // The first price again, and OK while the new price is being typed: the typed text counts.
    b.MSFlexGrid1->setCurrentCell(1, 1);
    Key(b.MSFlexGrid1, Qt::Key_4, "4");
    Key(b.Text1, Qt::Key_Escape);  // Escape: the cell keeps the text
    EXPECT_EQ(Cell(b.MSFlexGrid1, 1, 1), "4");
    b.MSFlexGrid1->setCurrentCell(1, count + 1);
    Key(b.MSFlexGrid1, Qt::Key_1, "1");
    b.Text1->setText("12000");
    ASSERT_TRUE(b.Text1->isVisible());
    b.OK_Click();
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(item().Head_Count, count + 1);
    EXPECT_EQ(item().Heads.Values(1), 4);
    EXPECT_EQ(item().Heads.Names(static_cast<std::size_t>(count + 1)), "測量助手");
    EXPECT_EQ(item().Heads.Values(static_cast<std::size_t>(count + 1)), 12000);
    // Redrawn and written.
    EXPECT_EQ(e.d->MSFlexGrid1->item(0, count + 1)->text(), QString::fromUtf8("測量助手"));
    const editor::Estimate_Model file = File_Model(e.session.data_file);
    EXPECT_EQ(file.Estimate_Tables[1].Rows[1].Items[1].Head_Count, count + 1);
}

}  // namespace
