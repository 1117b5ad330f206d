// Every grid whose cells are edited in a box laid over the cell, in nimboEdit and in Valkaro: a text typed
// into a cell and not yet entered goes into that cell, whatever cell the estimator clicks next, another
// line's or the same line's; the cell clicked keeps what it held. The list is checked against the grids the
// windows of both programs build, so that a grid given a cell box later is in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/steady_read.h"
#include "editor/ui/dlg_setb.h"
#include "editor_windows/grid_editors.h"
#include "editor_windows/pictures.h"
#include "estimator/app/data_db_kakunin.h"
#include "estimator/calc/forms/tanka_main.h"
#include "estimator/calc/forms/zaitanka_main.h"
#include "support/temp_folder.h"
#include "support/typed_dates.h"

namespace {

using namespace editor_session;
namespace calc = valkaro::calc;

struct Quiet_Price_Dialogs : calc::Price_Dialogs {
    QStringList told;
    bool Ok_Cancel(QWidget*, const QString& text, const QString&, Default_Answer) override {
        told << text;
        return false;
    }
    void Message(QWidget*, const QString& text, const QString&) override { told << text; }
    void Warning(QWidget*, const QString& text, const QString&) override { told << text; }
    std::optional<QString> Open_File(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> Save_File(QWidget*, const QString&, const QString&) override { return {}; }
};

// How the estimator opens the box on a cell and types into it.
enum class Opening {
    Typed_On_Grid,  // nimboEdit: the first key on the grid opens the box with that key alone
    Double_Click,   // Valkaro: a double-click opens it on the cell's text, which is typed over
};

// One grid with a cell box, as a window shows it.
struct Grid_Window {
    std::shared_ptr<void> windows;  // what keeps the window open until the case ends
    QTableWidget* grid = nullptr;
    QLineEdit* box = nullptr;
    Opening opening = Opening::Typed_On_Grid;
    int line = 0, column = 0;  // the cell typed into
    int other_line = 0;        // a line below it, for the click on another line
    int other_column = 0;      // a column of the same line, for the click on the same line
};

QString Text(const QTableWidget* grid, int line, int column) {
    const QTableWidgetItem* item = grid->item(line, column);
    return item ? item->text().trimmed() : QString();
}

QPoint Centre(const QTableWidget* grid, int line, int column) {
    return grid->visualRect(grid->model()->index(line, column)).center();
}

// A double-click of the left button as the mouse gives it: press, release, the double-click, release.
void Double_Click(QWidget* viewport, QPoint at) {
    const QPoint global = viewport->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    QApplication::processEvents();
}

void Type_Into(const Grid_Window& w, const QString& typed) {
    w.grid->scrollTo(w.grid->model()->index(w.line, w.column));
    w.grid->setCurrentCell(w.line, w.column);
    w.grid->setFocus();
    if (w.opening == Opening::Typed_On_Grid) {
        test_support::Type_Keys(w.grid, typed.left(1));
        ASSERT_TRUE(w.box->isVisible());
        test_support::Type_Keys(w.box, typed.mid(1));
    } else {
        Double_Click(w.grid->viewport(), Centre(w.grid, w.line, w.column));
        ASSERT_TRUE(w.box->isVisible());
        QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
        test_support::Type_Keys(w.box, typed);
    }
    QApplication::processEvents();
}

// The line of the summary-row editor whose key starts with `prefix`, and the next item line below it.
int Next_Item_Line(const editor::ui::frmEditU* u, int line) {
    for (int l = line + 1; l < u->Grid().Lines(); ++l)
        if (u->Grid().Key(l).rfind("Tanka=", 0) == 0) return l;
    ADD_FAILURE() << "no item line below " << line;
    return line;
}

// The column of the breakdown grid whose heading is `name` (blanks aside), and the line named `row`.
int Heading_Column(const QTableWidget* grid, const char* name) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (Text(grid, 0, c).remove(QChar(0x3000)).remove(' ') == QString::fromUtf8(name)) return c;
    ADD_FAILURE() << name;
    return 1;
}
int Named_Line(const QTableWidget* grid, const char* name) {
    for (int l = 0; l < grid->rowCount(); ++l)
        if (Text(grid, l, 0) == QString::fromUtf8(name)) return l;
    ADD_FAILURE() << name;
    return 2;
}

// The summary-row editor on the surveying sample's table 1, and the breakdown editor of 1級基準点測量.
struct Editors {
    Row_Editor e;
    QPointer<editor::ui::frmEditD> d;
    std::unique_ptr<editor::ui::dlgSetB> classes;
    ~Editors() {
        classes.reset();
        if (d && d->isVisible()) d->OK_Click();
        QApplication::processEvents();
    }
};

Grid_Window Row_Editor_Cell(int column, int other_column) {
    auto editors = std::make_shared<Editors>();
    editor::ui::frmEditU* u = editors->e.u;
    const int line = editors->e.Line_Of("Tanka=１級基準点測量=");
    return {editors, u->MSFlexGrid1, u->Text1, Opening::Typed_On_Grid, line, column, Next_Item_Line(u, line),
            other_column};
}

std::shared_ptr<Editors> With_Breakdown() {
    auto editors = std::make_shared<Editors>();
    editors->d = Open_Breakdown(editors->e, editors->e.Line_Of("Tanka=１級基準点測量="));
    EXPECT_TRUE(editors->d);
    return editors;
}

Grid_Window Breakdown_Cell() {
    auto editors = With_Breakdown();
    QTableWidget* grid = editors->d->MSFlexGrid1;
    const int column = Heading_Column(grid, "技師");
    return {editors,       grid, editors->d->Text1, Opening::Typed_On_Grid, Named_Line(grid, "選点"), column,
            Named_Line(grid, "観測"), column + 1};
}

Grid_Window Class_Price_Cell() {
    auto editors = With_Breakdown();
    editors->classes = std::make_unique<editor::ui::dlgSetB>(*editors->e.session.w, *editors->d);
    editors->classes->show();
    QApplication::processEvents();
    // The classes' names above, their prices below: the click on another line is one on the name above.
    return {editors, editors->classes->MSFlexGrid1, editors->classes->Text1, Opening::Typed_On_Grid, 1, 1, 0, 2};
}

// A price master opened on a file of three rows, in an area of its own.
struct Master {
    test_support::Temp_Folder folder;
    valkaro::Global_Block g;
    Quiet_Price_Dialogs dialogs;
    QMdiArea area;
    Master(const char* name, const char* text) {
        g.Price_File_Name = (folder.Path() / name).string();
        // Written in the code page the masters are read in.
        const common::Write_Result written = common::Write_Cp932_File(g.Price_File_Name, text);
        EXPECT_TRUE(written.ok);
        common::Note_Own_Version(g.Price_File_Name, written.version);
        area.resize(1000, 700);
        area.show();
    }
    ~Master() {
        for (QMdiSubWindow* sub : area.subWindowList()) delete sub;
    }
};

Grid_Window Labour_Price_Cell() {
    auto m = std::make_shared<Master>("TANKA.tnk",
                                      "3\r\nC001,技師長,72100,63000,64000\r\nC002,主任技師,51000,52000,53000\r\n"
                                      "C003,技師Ａ,41000,42000,43000\r\n");
    calc::tanka_main* form = calc::Show_Tanka_Main(m->area, m->g, m->dialogs);
    return {m, form->tankagrid, form->Txtcell, Opening::Double_Click, 1, 3, 2, 4};
}

Grid_Window Material_Price_Cell() {
    auto m = std::make_shared<Master>("ZAITANKA.ztn",
                                      "3\r\nT031,ボーリング,φ66,66,1,12000,0,0,101,202,15.5\r\n"
                                      "K113,ライトバン,1500cc,0,7,8000,8500,9000,p1,p2,\r\n"
                                      "T032,ボーリング,φ86,86,1,14000,0,0,103,204,12.5\r\n");
    calc::Zaitanka_main* form = calc::Show_Zaitanka_Main(m->area, m->g, m->dialogs);
    return {m, form->tankagrid, form->Txtcell, Opening::Double_Click, 1, 6, 2, 7};
}

Grid_Window Code_Cell() {
    auto form = std::make_shared<valkaro::app::Data_DB_kakunin>();
    form->show();
    QApplication::processEvents();
    return {form, form->MSFlexGrid1, form->Txtcell, Opening::Double_Click, 1, 2, 2, 1};
}

struct Grid_Case {
    const char* what;
    const char* source;  // the file that lays the box over the grid
    std::function<Grid_Window()> open;
    const char* typed;
    const char* shown;  // what the cell typed into shows once the text went into it
};

constexpr const char* Editor_Grids = "editor/ui/grid_editor_parts.cpp";
constexpr const char* Price_Grids = "estimator/calc/forms/price_grid_form.cpp";

const std::vector<Grid_Case>& Grid_Cases() {
    static const std::vector<Grid_Case> cases = {
        {"nimboEdit summary-row editor, 数量", Editor_Grids, [] { return Row_Editor_Cell(4, 5); }, "9", "9"},
        {"nimboEdit summary-row editor, 内容", Editor_Grids, [] { return Row_Editor_Cell(1, 2); }, "新しい点",
         "新しい点"},
        {"nimboEdit breakdown editor, 技師's man-days", Editor_Grids, Breakdown_Cell, "0.9", "0.9"},
        {"nimboEdit 単価変更, a class's price", "editor/ui/dlg_setb.cpp", Class_Price_Cell, "1250", "1250"},
        {"Valkaro 人件費単価, 単価１", Price_Grids, Labour_Price_Cell, "１５，０００", "１５，０００"},
        {"Valkaro 材料単価, 単価１", Price_Grids, Material_Price_Cell, "１５，０００", "１５，０００"},
        {"Valkaro 登録変更 (code grid), 名称", "estimator/app/data_db_kakunin.cpp", Code_Cell, "abc", "ａｂｃ"},
    };
    return cases;
}

// A text typed into a cell, then a click on another line's cell of the same column, or on another column of
// the same line: the text is in the cell typed into, the cell clicked is current and keeps what it held.
TEST(CellBoxGrids, WhatIsTypedGoesIntoItsCellWhateverCellIsClickedNext) {
    for (const Grid_Case& c : Grid_Cases()) {
        for (const bool same_line : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (same_line ? ", the same line's other column" : ", another line"));
            const Grid_Window w = c.open();
            ASSERT_TRUE(w.grid);
            const int line = same_line ? w.line : w.other_line;
            const int column = same_line ? w.other_column : w.column;
            const QString clicked_before = Text(w.grid, line, column);
            ASSERT_NE(Text(w.grid, w.line, w.column), QString::fromUtf8(c.shown));
            Type_Into(w, QString::fromUtf8(c.typed));
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, Centre(w.grid, line, column));
            QApplication::processEvents();
            EXPECT_FALSE(w.box->isVisible());
            EXPECT_EQ(Text(w.grid, w.line, w.column), QString::fromUtf8(c.shown));
            EXPECT_EQ(Text(w.grid, line, column), clicked_before);
            EXPECT_EQ(w.grid->currentRow(), line);
            EXPECT_EQ(w.grid->currentColumn(), column);
            if (!same_line) {
                const std::string picture = "cell_box_grid_" + std::to_string(&c - Grid_Cases().data()) + ".png";
                Save(w.grid->window(), picture.c_str());
            }
        }
    }
}

// Every file of every program that lays a box over a grid's cell (the shared box, the grid editors' box, or
// a line box made on a grid's viewport) has its grids in the cases above.
TEST(CellBoxGrids, EveryGridWithACellBoxIsInTheList) {
    namespace fs = std::filesystem;
    std::set<std::string> listed;
    for (const Grid_Case& c : Grid_Cases()) listed.insert(c.source);
    std::set<std::string> found;
    const fs::path source = VALKARO_SOURCE_DIR;
    for (const char* folder : {"editor", "estimator", "excel_output", "tools", "platform"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                const bool shared = line.find("Cell_Box::Build(") != std::string::npos &&
                                    line.find("QLineEdit* Cell_Box::Build(") == std::string::npos;
                const bool editors = line.find("Build_Grid_Box(") != std::string::npos &&
                                     line.find("QLineEdit* Build_Grid_Box(") == std::string::npos;
                const bool own = line.find("QLineEdit(") != std::string::npos &&
                                 line.find("viewport()") != std::string::npos;
                if (shared || editors || own) found.insert(fs::relative(entry.path(), source).generic_string());
            }
        }
    }
    // The shared box itself makes its line box on the viewport.
    found.erase("platform/desktop/cell_box.cpp");
    EXPECT_EQ(found, listed);
}

}  // namespace
