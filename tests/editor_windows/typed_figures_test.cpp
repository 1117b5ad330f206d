// A figure nimboEdit's windows work out from a box follows what was typed there as soon as the typed figure is
// whole, however the box is left: Tab, Enter, Shift+Tab, a click into another box, a click on a grid or the
// tree, a command. A text the box refuses is told once, wherever the focus went, and nothing follows it. The
// boxes are drawn from the windows themselves: each box the estimator can type into is one the table below
// says a figure follows, or a text box no figure follows, so a box added to a window is placed in one or the
// other. Offscreen on the surveying sample, the keys typed one by one.
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "editor/ui/dlg_kper.h"
#include "editor/ui/dlg_setb.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor_session.h"
#include "grid_editors.h"

using namespace editor_session;

// A namespace of its own: the folder's tests are built as one unit.
namespace typed_figures {

enum class Window { Main, Rows, Breakdown };

// The window a case types into, opened as the estimator opens it: the main window, the summary-row editor of
// table 1, or the breakdown editor of its first item above it.
struct Opened {
    explicit Opened(Window which)
        : window(which),
          own(which == Window::Main ? std::make_unique<Session>() : nullptr),
          pair(which == Window::Main ? nullptr : std::make_unique<Editor_Pair>(which == Window::Breakdown)) {
        // The notice that table 1's closing lines stay the calculation's, told at its first edit, is not
        // what the cases count.
        session().s->Closing_Told.push_back(1);
        Top()->activateWindow();
        QApplication::processEvents();
    }
    Session& session() { return pair ? pair->session : *own; }
    QWidget* Top() { return pair ? static_cast<QWidget*>(pair->Window()) : session().w.get(); }
    QLineEdit* Box(const char* name) { return Top()->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QTableWidget* Grid() { return pair ? pair->Window()->MSFlexGrid1 : session().w->MSFlexGrid1; }
    // The grid line whose hidden key begins with `key`.
    int Line_Of(const std::string& key) {
        const editor::Edit_Grid& grid = pair->d ? pair->d->Grid() : pair->u->Grid();
        for (int l = 0; l < grid.Lines(); ++l)
            if (grid.Key(l).rfind(key, 0) == 0) return l;
        ADD_FAILURE() << key;
        return 0;
    }

    Window window;
    std::unique_ptr<Session> own;
    std::unique_ptr<Editor_Pair> pair;
};

// Each key of `text` typed where the focus is, as the keyboard gives it.
void Type_Keys_At_Focus(const char* text) {
    for (const char* c = text; *c; ++c) {
        QTest::keyClick(QApplication::focusWidget(), *c);
        QApplication::processEvents();
    }
}

// A box a figure follows: a box of the window's own, clicked into and typed over, or a grid's floating box,
// opened over the cell (the line with the key, the column) by the first key typed there.
struct Source {
    const char* what;
    Window window;
    const char* box;
    const char* key;
    int column;
    const char* typed;
};

const Source Sources[] = {
    {"main window, 調整額", Window::Main, "txtMkin", nullptr, 0, "1000"},
    {"summary-row editor, 1級基準点測量's quantity", Window::Rows, "Text1", "Tanka=１級基準点測量=", 4, "10"},
    {"breakdown editor, 作業計画's 主任技師", Window::Breakdown, "Text1", "KoumokuN=1", 1, "0.9"},
    {"breakdown editor, 機械経費's quantity", Window::Breakdown, "Text1", "KoumokuND=1", 2, "3"},
    {"breakdown editor, 機械経費's unit price", Window::Breakdown, "Text1", "KoumokuND=1", 4, "9000"},
    {"breakdown editor, 基準数量", Window::Breakdown, "Text2(1)", nullptr, 0, "5"},
};

// The boxes of each window that take typing and that no figure follows (the dates are pickers, not boxes).
const std::set<std::string> Text_Boxes[] = {
    {"txtGName", "txtGIti", "txtGGai", "txtGTei"},
    {},
    {"Text2(0)", "Text2(3)"},
};

// The boxes of a window the estimator can type into: its own and a grid's floating box (hidden until a cell
// is opened), not the box inside a date picker.
std::set<std::string> Typed_Boxes(QWidget* window) {
    std::set<std::string> names;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        if (!box->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(box->parentWidget()))
            names.insert(box->objectName().toStdString());
    return names;
}

// Every figure the window shows: its grid's cells and its boxes that take no typing.
std::vector<QString> Figures(QWidget* window) {
    std::vector<QString> figures;
    for (const QTableWidget* grid : window->findChildren<QTableWidget*>())
        for (int l = 0; l < grid->rowCount(); ++l)
            for (int c = 0; c < grid->columnCount(); ++c)
                figures.push_back(grid->item(l, c) ? grid->item(l, c)->text() : QString());
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->isReadOnly()) figures.push_back(box->objectName() + "=" + box->text());
    return figures;
}

// The focus in the source box, and `text` typed: its first key opens a grid's box over its cell.
void Type_Into(Opened& o, const Source& s, const char* text) {
    if (s.key) {
        o.Grid()->setCurrentCell(o.Line_Of(s.key), s.column);
        o.Grid()->setFocus();
    } else {
        QLineEdit* box = o.Box(s.box);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    }
    Type_Keys_At_Focus(text);
    ASSERT_EQ(QApplication::focusWidget(), o.Box(s.box)) << s.box;
}

// Another box of the window to click into.
QLineEdit* Another_Box(Opened& o) {
    return o.Box(o.window == Window::Main ? "txtGTei" : o.window == Window::Rows ? "txtGName" : "Text2(0)");
}

void Click_Grid_Line(Opened& o, int line) {
    QTableWidget* grid = o.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(line, 0)).center());
}

void Click_Tree_Node(Opened& o, const QString& key) {
    QTreeView* tree = o.session().w->TreeView1;
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::UserRole, key, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << key.toStdString();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(found.first()).center());
}

// The figures after the estimator typed into the box and left it by Tab, which every other way is held to.
std::vector<QString> By_Tab(const Source& s) {
    Opened o(s.window);
    Type_Into(o, s, s.typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    return Figures(o.Top());
}

// The dialogs over the editors show no figure worked out from their boxes: what is typed there goes into the
// statement by their "OK" alone, and the window under them shows it then.
TEST(TypedFigures, EveryBoxOfTheEditorsWindowsIsOneAFigureFollowsOrATextBox) {
    for (Window window : {Window::Main, Window::Rows, Window::Breakdown}) {
        SCOPED_TRACE(static_cast<int>(window));
        Opened o(window);
        std::set<std::string> expected = Text_Boxes[static_cast<int>(window)];
        for (const Source& s : Sources)
            if (s.window == window) expected.insert(s.box);
        EXPECT_EQ(Typed_Boxes(o.Top()), expected);
        if (window != Window::Breakdown) continue;
        editor::ui::dlgSetB classes(*o.session().w, *o.pair->d);
        EXPECT_EQ(Typed_Boxes(&classes), (std::set<std::string>{"Text1", "Text2(0)", "Text2(1)", "Text2(3)"}));
        editor::ui::dlgKPer percentage(o.session().answers, o.Top());
        EXPECT_EQ(Typed_Boxes(&percentage), std::set<std::string>{"txtPer"});
    }
}

struct Way {
    const char* what;
    std::function<void(Opened&)> leave;
    // Where the focus is then (none: where the way puts it).
    std::function<QWidget*(Opened&)> focus = {};
    std::optional<Window> only = std::nullopt;  // the way of one window alone
};

// Each box typed into and left each way: the window shows the figures Tab gives, which are not those it
// showed before, and the focus is where the estimator put it.
TEST(TypedFigures, TheFiguresFollowATypedFigureHoweverItsBoxIsLeft) {
    const Way ways[] = {
        {"Enter", [](Opened&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, {}},
        {"Shift+Tab", [](Opened&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); }, {}},
        {"a click into another box", [](Opened& o) { QTest::mouseClick(Another_Box(o), Qt::LeftButton); },
         [](Opened& o) -> QWidget* { return Another_Box(o); }},
        {"a click on a line of the grid", [](Opened& o) { Click_Grid_Line(o, 5); },
         [](Opened& o) -> QWidget* { return o.Grid(); }},
        {"a click on the tree's root", [](Opened& o) { Click_Tree_Node(o, "t"); },
         [](Opened& o) -> QWidget* { return o.session().w->TreeView1; }, Window::Main},
        {"上書保存", [](Opened& o) { o.session().w->Menu("mnuFileSave")->trigger(); }, {}, Window::Main},
    };
    for (const Source& s : Sources) {
        const std::vector<QString> tab = By_Tab(s);
        for (const Way& way : ways) {
            if (way.only && *way.only != s.window) continue;
            SCOPED_TRACE(std::string(s.what) + ", left by " + way.what);
            Opened o(s.window);
            ASSERT_NE(Figures(o.Top()), tab);
            Type_Into(o, s, s.typed);
            way.leave(o);
            QApplication::processEvents();
            EXPECT_TRUE(o.session().answers.messages.empty());
            EXPECT_EQ(Figures(o.Top()), tab);
            if (way.focus) {
                EXPECT_EQ(QApplication::focusWidget(), way.focus(o));
            }
        }
    }
}

// Each box typed into with a text it refuses, then left by Tab or by a click: into another box, or on what
// runs a command (an item's node of the main window's tree, which opens its breakdown; an editor's "OK").
// The refusal is told once, the figures stay as they were, the command does not run, and the estimator is
// on the box (the main window's) or on the grid (the editors').
TEST(TypedFigures, ARefusedFigureIsToldOnceHoweverItsBoxIsLeftAndNothingFollows) {
    const Way ways[] = {
        {"Tab", [](Opened&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, {}},
        {"a click into another box", [](Opened& o) { QTest::mouseClick(Another_Box(o), Qt::LeftButton); }, {}},
        {"a click on what runs a command",
         [](Opened& o) {
             if (o.window == Window::Main) return Click_Tree_Node(o, "child1-1-1");
             QTest::mouseClick(static_cast<editor::ui::Grid_Editor*>(o.Top())->OKButton, Qt::LeftButton);
         },
         {}},
    };
    for (const Source& s : Sources) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(s.what) + ", left by " + way.what);
            Opened o(s.window);
            const QPointer<QWidget> window = o.Top();
            const std::vector<QString> before = Figures(window);
            Type_Into(o, s, "abc");
            way.leave(o);
            QApplication::processEvents();
            ASSERT_TRUE(window && window->isVisible());
            EXPECT_EQ(o.session().answers.messages.size(), 1u);
            EXPECT_EQ(Figures(window), before);
            EXPECT_TRUE(o.session().plugged.empty());
            EXPECT_EQ(QApplication::focusWidget(),
                      s.window == Window::Main ? static_cast<QWidget*>(o.Box(s.box)) : o.Grid());
        }
    }
}

}  // namespace typed_figures
