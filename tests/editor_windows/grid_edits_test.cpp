// What an edit in the summary-row and breakdown editors leaves on the screen, offscreen on the surveying
// sample's table 1: every sum of the table follows the edit at once; a value with which the statement could
// not be recalculated is refused where it was typed and changes nothing; the grid keeps its place, and a
// click on any line makes it current, so what is typed next lands on the line clicked. Pictures of both
// editors after an edit are kept beside the tests.
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include "editor/excel/forms/frm_excel.h"
#include "editor/ui/output_launcher.h"
#include "grid_editors.h"
#include "pictures.h"

using namespace editor_session;

namespace {

// The first line whose column `column` shows `text`.
int Line_Showing(const Row_Editor& e, int column, const char* text) {
    for (int l = 0; l < e.u->MSFlexGrid1->rowCount(); ++l)
        if (e.Cell(l, column) == QString::fromUtf8(text)) return l;
    ADD_FAILURE() << text;
    return 0;
}

std::string Text(const QTableWidget* grid, int line, int column) {
    const QTableWidgetItem* item = grid->item(line, column);
    return item ? item->text().toStdString() : std::string();
}

// The text typed into the cell (line, column) of `grid` through its floating box, taken back with Enter.
void Type(QTableWidget* grid, QLineEdit* box, int line, int column, const char* text) {
    grid->setCurrentCell(line, column);
    grid->setFocus();
    Key(grid, Qt::Key_F2);
    box->setText(QString::fromUtf8(text));
    Key(box, Qt::Key_Return);
}

// A left click in the middle of the cell (line, column), as the mouse gives it.
void Click(QTableWidget* grid, int line, int column) {
    QWidget* viewport = grid->viewport();
    const QPoint at = grid->visualItemRect(grid->item(line, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    QApplication::processEvents();
}

// 1級基準点測量 from 6 to 10 points at 31,409 yen: the item's line, the row's 計, the table's 合計, 諸経費
// and 工種計, the heading's amount and the totals under the grid all show the new figures at once.
TEST(GridEdits, AQuantityEditShowsEverySumOfTheTableAtOnce) {
    Row_Editor e;
    const int line = e.Line_Of("Tanka=１級基準点測量=");
    const int row_sum = Line_Showing(e, 2, "計");
    const int sum = Line_Showing(e, 2, "合　計");
    const int overhead = Line_Showing(e, 1, "　　　諸経費");
    const int whole = Line_Showing(e, 2, "工種計");
    QTableWidget* grid = e.u->MSFlexGrid1;
    ASSERT_EQ(Text(grid, line, 4), "6");
    EXPECT_EQ(Text(grid, sum, 6), "29915157");
    EXPECT_EQ(Text(grid, overhead, 6), "15645627");
    EXPECT_EQ(Text(grid, whole, 6), "45560784");

    Type(grid, e.u->Text1, line, 4, "10");
    EXPECT_EQ(Text(grid, line, 6), "314090");
    EXPECT_EQ(Text(grid, row_sum, 6), "1114626");
    EXPECT_EQ(Text(grid, sum, 6), "30040793");
    EXPECT_EQ(Text(grid, overhead, 6), "15711334");
    EXPECT_EQ(Text(grid, whole, 6), "45752127");
    EXPECT_EQ(Text(grid, 1, 6), "45752127");
    EXPECT_EQ(e.u->txtGKin->text(), QString::fromUtf8("¥45,752,127"));
    Save(e.u, "row_editor_after_edit.png");
}

// The water sample's table: the quantity of 新設詳細設計 200㎜ changed in the summary-row editor, then its
// breakdown's base quantity and a man-day of a row the estimator named with a blank. Only the indentation
// the grid shows before an item's name is taken off: the names keep their blanks in the grids, the heading
// box, the result file and the main window's tree.
TEST(GridEdits, AnEditKeepsTheBlanksOfTheNamesAsTyped) {
    const std::string name = "新設詳細設計 200㎜";
    Row_Editor e(test_support::Read_Bytes(Fixtures / "domain_suido_calc" / "sample_detail.dat"), 8);
    const auto item = [&](const editor::Estimate_Model& model) -> const editor::Estimate_Item& {
        return model.Estimate_Tables[8].Rows[1].Items[2];
    };
    ASSERT_EQ(item(e.session.s->model).Sheet_Title, name);
    QTableWidget* grid = e.u->MSFlexGrid1;
    const int line = e.Line_Of("Tanka=" + name + "=8=1=2");
    ASSERT_EQ(Text(grid, line, 1), "　　　" + name);
    Type(grid, e.u->Text1, line, 4, "0.5");
    EXPECT_TRUE(e.session.answers.Besides_Closing_Notices().empty());
    EXPECT_EQ(Text(grid, line, 1), "　　　" + name);
    EXPECT_EQ(Text(grid, line, 4), "0.5");
    EXPECT_EQ(item(e.File()).Sheet_Title, name);
    EXPECT_EQ(item(e.File()).Value_16, 0.5);

    editor::ui::frmEditD* d = Open_Breakdown(e, line);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text2[0]->text().toStdString(), name);
    d->Text2[1]->setText("2");
    d->Heading_Left();
    EXPECT_EQ(d->Text2[0]->text().toStdString(), name);
    EXPECT_EQ(item(e.File()).Base_Qty, 2);
    const std::string row_name = "現地 調査　A";
    Type(d->MSFlexGrid1, d->Text1, 2, 0, row_name.c_str());
    Type(d->MSFlexGrid1, d->Text1, 2, 1, "0.8");
    EXPECT_EQ(Text(d->MSFlexGrid1, 2, 0), row_name);
    EXPECT_EQ(item(e.File()).Breakdown_Rows[1].Name, row_name);
    EXPECT_EQ(item(e.File()).Breakdown_Rows[1].Values[1], 0.8);
    EXPECT_EQ(item(e.File()).Sheet_Title, name);
    d->OK_Click();
    QApplication::processEvents();

    // Retitled on its line, the box opened on the cell's text with its indentation: what follows it stays.
    Type(grid, e.u->Text1, line, 1, "　　　新設詳細設計　200㎜ 改");
    EXPECT_EQ(item(e.File()).Sheet_Title, "新設詳細設計　200㎜ 改");
    e.u->OK_Click();
    e.u = nullptr;
    QApplication::processEvents();
    const QAbstractItemModel* tree = e.session.w->TreeView1->model();
    EXPECT_FALSE(tree->match(tree->index(0, 0), Qt::DisplayRole, QString::fromUtf8("［新設詳細設計　200㎜ 改］"), 1,
                             Qt::MatchExactly | Qt::MatchRecursive)
                     .isEmpty());
}

// A quantity whose amount the statement cannot hold (3級基準点測量, 8 points at 19,428 yen): refused where it
// was typed with the recalculation's reason, told once; the statement, its file and the totals stay.
TEST(GridEdits, AQuantityTheStatementCannotHoldIsRefusedWhereTyped) {
    for (const char* typed : {"1e15", "999999999999999"}) {
        SCOPED_TRACE(typed);
        Row_Editor e;
        const int line = e.Line_Of("Tanka=３級基準点測量=1=1=3");
        const std::string file = e.session.Data_Bytes();
        const QString total = e.u->txtGKin->text();
        const std::size_t told = e.session.answers.messages.size();
        Type(e.u->MSFlexGrid1, e.u->Text1, line, 4, typed);
        ASSERT_EQ(e.session.answers.messages.size(), told + 1);
        EXPECT_EQ(
            e.session.answers.messages.back().toStdString(),
            "数量「" + std::string(typed) +
                "」では再計算できませんでした：「３級基準点測量」の金額が大きすぎます。入力した内容は保存"
                "されません。");
        EXPECT_EQ(e.session.answers.titles.back(), QString::fromUtf8("編集確認"));
        EXPECT_EQ(e.Item(3).Value_16, 8);
        EXPECT_EQ(Text(e.u->MSFlexGrid1, line, 4), "8");
        EXPECT_TRUE(e.session.s->model.Totals_Valid);
        EXPECT_EQ(e.u->txtGKin->text(), total);
        EXPECT_EQ(e.session.Data_Bytes(), file);
    }
}

// In the breakdown editor (1級基準点測量: 主任技師 at 47,800 yen, 作業計画 its first row), a man-day, an
// expense line's unit price and a class's unit price with which the statement could not be recalculated: each
// refused where it was typed, told once; the breakdown and the file stay.
TEST(GridEdits, BreakdownValuesTheStatementCannotHoldAreRefusedWhereTyped) {
    struct Case {
        const char* what;
        int line;  // 0: the first expense line
        int column;
        const char* typed;
        const char* named;
    };
    const Case cases[] = {
        {"man-days", 2, 1, "1e15", "主任技師　「1e15」"},
        {"an expense line's unit price", 0, 4, "1e17", "単価「1e17」"},
        {"a class's unit price", 1, 1, "1e17", "主任技師　の単価「1e17」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row_Editor e;
        editor::ui::frmEditD* d = Open_Breakdown(e, e.Line_Of("Tanka=１級基準点測量="));
        ASSERT_NE(d, nullptr);
        int line = c.line;
        if (line == 0)
            while (line < d->Grid().Lines() && d->Grid().Key(line) != "KoumokuND=1") ++line;
        const editor::Estimate_Item before = e.Item(1);
        const std::string file = e.session.Data_Bytes();
        const std::size_t told = e.session.answers.messages.size();
        Type(d->MSFlexGrid1, d->Text1, line, c.column, c.typed);
        ASSERT_EQ(e.session.answers.messages.size(), told + 1);
        EXPECT_EQ(
            e.session.answers.messages.back().toStdString(),
            std::string(c.named) +
                "では再計算できませんでした：「１級基準点測量」の金額が大きすぎます。入力した内容は保存さ"
                "れません。");
        EXPECT_EQ(e.Item(1).Heads.Values(1), before.Heads.Values(1));
        EXPECT_EQ(e.Item(1).Breakdown_Rows[1].Values[1], before.Breakdown_Rows[1].Values[1]);
        EXPECT_EQ(e.Item(1).TT_Lines[1].Unit_Price, before.TT_Lines[1].Unit_Price);
        EXPECT_EQ(e.session.Data_Bytes(), file);
        d->OK_Click();
        QApplication::processEvents();
    }
}

// The sample's result file with 3級基準点測量 (table 1, row 1, item 3) at 10^15 points: a statement that
// cannot be recalculated.
std::string Unrecalculable_Sample() {
    test_support::Temp_Folder temp;
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(Sample_Detail, model).ok);
    model.Estimate_Tables[1].Rows[1].Items[3].Value_16 = 1e15;
    const fs::path file = temp.Path() / "orsen_calc.dat";
    EXPECT_TRUE(editor::Estimate_File_Write(file, model).ok);
    return test_support::Read_Bytes(file);
}

// A statement read from a file with which it cannot be recalculated gets no workbook: "EXCEL変換" and
// "ﾌﾟﾚﾋﾞｭｰ / 印刷" say why and build nothing.
TEST(GridEdits, NoWorkbookFromAStatementThatCannotBeRecalculated) {
    Session e(Session::Default_Settings(), Unrecalculable_Sample());
    ASSERT_TRUE(e.loaded);
    EXPECT_FALSE(e.s->model.Totals_Valid);
    for (const char* menu : {"mnuFileEXCEL", "mnuFilePrint"}) {
        SCOPED_TRACE(menu);
        e.w->Run_Menu(menu);  // sets Output_Mode; the session records the launcher, which is called here
        const std::size_t told = e.answers.warnings.size();
        bool window = false;
        editor::ui::Output_Launch(*e.w, [&](editor_excel::frmEXCEL& form) {
            window = true;
            form.Set_Preview([](workbook::Workbook&, const std::vector<std::string>&) {});
            form.Set_Name_Dialog([] { return std::string(); });
            form.Set_Message_Box([](const std::string&, const std::string&, editor_excel::Message_Icon) {});
        });
        EXPECT_FALSE(window);
        ASSERT_EQ(e.answers.warnings.size(), told + 1);
        EXPECT_EQ(e.answers.warnings.back().toStdString(),
                  "最後の再計算ができなかったため、計算書を作成できません。金額を直してから実行して下さい。\n"
                  "再計算できませんでした：「３級基準点測量」の金額が大きすぎます");
        EXPECT_EQ(e.answers.titles.back(), QString::fromUtf8("計算書作成"));
        EXPECT_FALSE(fs::exists(e.folder / "brevak.xls"));
    }
}

// Such a statement takes what is typed in, which may mend it: the quantity typed back makes it one that can
// be recalculated, with every sum of the table shown at once and the workbook commands free again.
TEST(GridEdits, AStatementThatCannotBeRecalculatedIsMendedWhereTyped) {
    Row_Editor e(Unrecalculable_Sample());
    ASSERT_FALSE(e.session.s->model.Totals_Valid);
    const std::size_t told = e.session.answers.messages.size();
    Type(e.u->MSFlexGrid1, e.u->Text1, e.Line_Of("Tanka=３級基準点測量=1=1=3"), 4, "8");
    EXPECT_EQ(e.session.answers.messages.size(), told);
    EXPECT_TRUE(e.session.s->model.Totals_Valid);
    EXPECT_EQ(Text(e.u->MSFlexGrid1, Line_Showing(e, 2, "合　計"), 6), "29915157");
    EXPECT_EQ(Text(e.u->MSFlexGrid1, Line_Showing(e, 2, "工種計"), 6), "45560784");
    EXPECT_EQ(e.u->txtGKin->text(), QString::fromUtf8("¥45,560,784"));
    EXPECT_FALSE(editor::Workbook_Refusal(*e.session.s));
}

// After an edit the grid keeps its place: the same lines in view and the same cell current, so that the next
// click at the same place hits the same line. A click on line 1 (the table's heading line, which holds the
// first row's name) makes it current, and a name typed there is the row's.
TEST(GridEdits, TheSummaryGridKeepsItsPlaceAndAClickOnAnyLineMakesItCurrent) {
    Row_Editor e;
    QTableWidget* grid = e.u->MSFlexGrid1;
    const int line = e.Line_Of("Tanka=打合せ=1=5=27");
    grid->scrollToItem(grid->item(line - 10, 0), QAbstractItemView::PositionAtTop);
    const int scroll = grid->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    const int y = grid->visualItemRect(grid->item(line, 4)).center().y();
    Type(grid, e.u->Text1, line, 4, "4");
    ASSERT_EQ(e.session.s->model.Estimate_Tables[1].Rows[5].Items[27].Value_16, 4);
    EXPECT_EQ(grid->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(grid->rowAt(y), line);
    EXPECT_EQ(grid->currentRow(), line);
    EXPECT_EQ(grid->currentColumn(), 5);

    // Moving an item redraws too.
    e.Go(line, 1);
    e.u->Move_Item(true);
    EXPECT_EQ(grid->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(grid->currentRow(), line - 1);

    grid->scrollToTop();
    Click(grid, 1, 1);
    EXPECT_EQ(grid->currentRow(), 1);
    Key(grid, Qt::Key_K, "k");
    e.u->Text1->setText(QString::fromUtf8("基準点"));
    Key(e.u->Text1, Qt::Key_Return);
    EXPECT_EQ(e.session.s->model.Estimate_Tables[1].Rows[1].Row_Name, "基準点");
    EXPECT_EQ(grid->currentRow(), 1);
}

// The breakdown editor: a click on the classes' unit-price line makes it current, and the number typed there
// is 主任技師's unit price, not man-days of 作業計画 below it; after the edit the grid keeps its place.
TEST(GridEdits, ABreakdownsUnitPriceLineTakesWhatIsTypedThere) {
    Row_Editor e;
    editor::ui::frmEditD* d = Open_Breakdown(e, e.Line_Of("Tanka=１級基準点測量="));
    ASSERT_NE(d, nullptr);
    QTableWidget* grid = d->MSFlexGrid1;
    ASSERT_EQ(Text(grid, 1, 1), "47800");
    ASSERT_EQ(Text(grid, 2, 0), "作業計画");
    const double days = e.Item(1).Breakdown_Rows[1].Values[1];
    grid->setCurrentCell(2, 1);
    grid->setFocus();
    Click(grid, 1, 1);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    Key(grid, Qt::Key_5, "5");
    ASSERT_TRUE(d->Text1->isVisible());
    d->Text1->setText("50000");
    Key(d->Text1, Qt::Key_Return);
    EXPECT_EQ(e.Item(1).Heads.Values(1), 50000);
    EXPECT_EQ(e.File().Estimate_Tables[1].Rows[1].Items[1].Heads.Values(1), 50000);
    EXPECT_EQ(e.Item(1).Breakdown_Rows[1].Values[1], days);
    EXPECT_EQ(Text(grid, 1, 1), "50000");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);

    // An expense line edited with the grid scrolled: the same lines stay in view.
    int line = 2;
    while (line < d->Grid().Lines() && d->Grid().Key(line) != "KoumokuND=2") ++line;
    grid->scrollToItem(grid->item(line - 3, 0), QAbstractItemView::PositionAtTop);
    const int scroll = grid->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    Type(grid, d->Text1, line, 2, "2");
    EXPECT_EQ(e.Item(1).TT_Lines[2].Qty, 2);
    EXPECT_EQ(grid->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(grid->currentRow(), line);
    Save(d, "breakdown_editor_after_edit.png");
    d->OK_Click();
    QApplication::processEvents();
}

}  // namespace
