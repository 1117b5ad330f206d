/*
 * Measures a laid-out window and reports, as readable lines, where a user would miss something:
 * controls cut off, texts wider than their room, controls covering each other, headings off their
 * columns, bar entries pushed out of sight. The window checks mostly gather candidates through
 * Shown, work out rectangles with the same fonts and styles the widgets use, and return a
 * QStringList that is empty when nothing is wrong. All_Faults joins five of them;
 * Sideways_Controls and Off_Screen are called separately. On_Screen_Watch runs Off_Screen by
 * itself on top-level windows as they are shown, collecting names and faults while it lives.
 */
#include "support/window_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/desktop/area_window.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/flex_grid_cells.h"
#include "support/qt_app.h"

namespace window_checks {

namespace {

// Controls that own their inner widgets (an editable combo's box, a spin box's text, a grid's headers).
bool Composite(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QScrollBar*>(w);
}

// Climbs from the parent of w, so a composite does not count as being inside itself, and stops
// before the window, whose own kind does not matter.
bool Inside_Composite(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (Composite(p)) return true;
    return false;
}

// Labels and group boxes are left out: the checks that want them ask for them separately, since a
// label is judged by its text and not by its box.
bool Is_Control(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || Composite(w);
}

// The controls and labels of the window that the user sees (hidden ones are hidden on purpose).
std::vector<QWidget*> Shown(QWidget* window, bool (*wanted)(const QWidget*)) {
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so a window not yet
        // shown can be checked too. Scroll bars are dropped here although Composite, and so
        // Is_Control, accepts them.
        if (qobject_cast<QScrollBar*>(w) || !wanted(w) || !w->isVisibleTo(window)) continue;
        // Without this the line edit of an editable combo box would be reported once more beside
        // the combo box that lays it out.
        if (Inside_Composite(w, window)) continue;
        out.push_back(w);
    }
    return out;
}

// The object name, or the class name where none is set, followed by the raw text in quotes, so
// that a fault can be traced to one widget among many of its class.
QString Name_Of(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty()) name = w->metaObject()->className();
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    if (!text.isEmpty()) name += " \"" + text + "\"";
    return name;
}

QString Plain(const QLabel* l) {
    // AutoText is decided by the test QLabel itself uses, so markup is measured as the characters
    // drawn and not as its tags. Line breaks in the markup come out as '\n', which Widest_Line
    // splits on.
    if (l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
        QTextDocument doc;
        doc.setHtml(l->text());
        return doc.toPlainText();
    }
    return l->text();
}

// A label that a box stands inside: the text before its run of full-width blanks is drawn at its left edge,
// the text after the run at its right edge, and the box sits between the two.
bool Around_A_Box(const QLabel* l) {
    return l->inherits("editor::ui::Gap_Label") && l->text().contains(QChar(0x3000));
}

// Only for a label Around_A_Box accepts: the search for the first full-width blank must succeed.
// With two characters, two blanks and a unit, first is 2 and after is 4, giving the two characters
// and the unit. Blanks after a later character stay in the second part.
std::pair<QString, QString> Parts_Around_The_Box(const QLabel* l) {
    const QString whole = l->text();
    const qsizetype first = whole.indexOf(QChar(0x3000));
    qsizetype after = first;
    while (after < whole.size() && whole[after] == QChar(0x3000)) ++after;
    return {whole.left(first), whole.mid(after)};
}

QString Without_Mnemonic(QString s) {
    // The doubled ampersand stands for one that is drawn, so it is parked as a control character
    // before the single ones are removed, then put back. "A&&B (&C)" becomes "A&B (C)"; removing
    // first would lose the drawn one as well.
    s.replace("&&", QChar(0x1));
    s.remove('&');
    s.replace(QChar(0x1), "&");
    return s;
}

// Each line is measured alone because horizontalAdvance takes the string as a single line and does
// not break it at '\n'. An empty text gives 0.
int Widest_Line(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Where a label draws its text, in its own coordinates (text wider than the label: the label's width).
QRect Label_Text_Rect(const QLabel* l) {
    const QString text = Plain(l);
    const QFontMetrics fm = l->fontMetrics();
    const int m = l->margin();
    // contentsRect does not take off the label's margin property, so it is taken off here on all
    // four sides.
    QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
    const int width = std::min(Widest_Line(fm, text), cr.width());
    const int height = std::min(static_cast<int>(text.count('\n') + 1) * fm.height(), cr.height());
    // Turns left and right around for a right-to-left layout, so the tests below can read the
    // flags as sides of the screen.
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    // QRect::right() is the last pixel inside, hence the + 1: in a rectangle from 0 to 99, a
    // right-aligned text 30 wide starts at 70 and ends at 99.
    const int x = (a & Qt::AlignRight)     ? cr.right() + 1 - width
                  : (a & Qt::AlignHCenter) ? cr.left() + (cr.width() - width) / 2
                                           : cr.left();
    const int y = (a & Qt::AlignBottom) ? cr.bottom() + 1 - height
                  : (a & Qt::AlignTop)  ? cr.top()
                                        : cr.top() + (cr.height() - height) / 2;
    return QRect(x, y, width, height);
}

// What a label's text covers in its parent: one rectangle, or two for a label around a box.
std::vector<QRect> Label_Ink(const QLabel* l) {
    // Moved by the label's position, so the result is in the parent's coordinates and can be
    // compared with the geometry() of siblings.
    if (!Around_A_Box(l)) return {Label_Text_Rect(l).translated(l->pos())};
    const auto [before, after] = Parts_Around_The_Box(l);
    const QFontMetrics fm = l->fontMetrics();
    const QRect cr = l->contentsRect();
    const int top = cr.top() + (cr.height() - fm.height()) / 2;
    // The second part ends at the right edge, so its left edge follows from its own width. The
    // stretch between the two rectangles is not counted as covered, which is what lets a box stand
    // there.
    const int right = fm.horizontalAdvance(after);
    return {QRect(cr.left(), top, fm.horizontalAdvance(before), fm.height()).translated(l->pos()),
            QRect(cr.right() + 1 - right, top, right, fm.height()).translated(l->pos())};
}

// The style works out a button's parts from this option and not from the widget, so the text and
// the icon must be filled in as well as what initFrom copies.
QStyleOptionButton Button_Option(const QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    return opt;
}

// Room a button leaves for its text.
int Button_Text_Room(const QAbstractButton* b) {
    const QStyleOptionButton opt = Button_Option(b);
    QStyle::SubElement e = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) e = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(b)) e = QStyle::SE_RadioButtonContents;
    // A button that is neither a push button, a check box nor a radio button, such as a tool
    // button, is given its whole width.
    if (!qobject_cast<const QPushButton*>(b) && e == QStyle::SE_PushButtonContents) return b->width();
    return b->style()->subElementRect(e, &opt, b).width();
}

// Being a child of the scroll area is not enough, since its scroll bars have ancestors there too;
// the parent must name w as its viewport. Null is accepted and gives false.
bool Is_Viewport_Of_Scroll_Area(const QWidget* w) {
    auto* area = w ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

QString Cell_Fault(const QTableView* t, const QString& where, const QString& text, int needs, int has) {
    return Name_Of(t) +
           QString(" %1 \"%2\" needs %3 pixels, has %4").arg(where).arg(text).arg(needs).arg(has);
}

// The captions of a grid's shown header, and every cell of it: a text wider than its column (its spanned
// columns) is cut, unless the grid wraps it onto lines its row is high enough for.
void Cut_Cells(const QTableView* t, QStringList& faults) {
    const QAbstractItemModel* model = t->model();
    if (!model) return;
    // The item delegate keeps this margin on each side of a cell's text; a grid line takes a pixel of each
    // cell.
    const int margins = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    // A grid line is drawn inside the cell's own width and height, so it is taken off both the
    // room for the text and the row height.
    const int grid_line = t->showGrid() ? 1 : 0;
    const QFontMetrics tfm = t->fontMetrics();
    const bool flex = valkaro::platform::Uses_Flex_Grid_Cells(*t);
    if (t->horizontalHeader()->isVisible()) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (t->isColumnHidden(c)) continue;
            const QString text = model->headerData(c, Qt::Horizontal).toString();
            // Captions are measured in the grid's own font and against their single column; spans
            // concern the cells only.
            const int width = Widest_Line(tfm, text) + margins;
            if (!text.isEmpty() && width > t->columnWidth(c))
                faults << Cell_Fault(t, QString("column %1").arg(c), text, width, t->columnWidth(c));
        }
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        if (t->isRowHidden(r)) continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (t->isColumnHidden(c)) continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QVariant font = index.data(Qt::FontRole);
            // An item may carry its own font, larger or bolder than the grid's, and its text must
            // be measured in that one.
            const QFontMetrics fm = font.isValid() ? QFontMetrics(font.value<QFont>(), t) : tfm;
            // Starts below zero so that the columns added next leave the net room. With margins of
            // 8 and a grid line of 1, a column of 100 leaves 91 for the text.
            int room = -grid_line - margins;
            for (int s = c; s < c + std::max(1, t->columnSpan(r, c)) && s < model->columnCount(); ++s)
                if (!t->isColumnHidden(s)) room += t->columnWidth(s);
            // A cell with a check state draws its box before the text, which costs the box's width
            // and another pair of margins.
            if (index.data(Qt::CheckStateRole).isValid())
                room -= t->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, t) + margins;
            const int width = Widest_Line(fm, text);
            if (width <= room) continue;
            if (flex) {
                // The form grids' cells give up their margins, and blanks at the end, before they cut a text.
                QString seen = text;
                while (!seen.isEmpty() && (seen.back() == u' ' || seen.back() == u'\u3000')) seen.chop(1);
                // Following the same numbers, a text 95 wide passes here because 91 + 8 is 99. A
                // flex grid gets only this second chance; the wrapping test below is for the other
                // grids.
                if (Widest_Line(fm, seen) <= room + margins) continue;
            } else if (t->wordWrap() && room > 0) {
                // The height given is practically unlimited, so only the width makes the text
                // wrap. Both results count: a word that cannot be broken may still be wider than
                // the room, and the lines together may be higher than the row.
                const QRect wrapped = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
                if (wrapped.width() <= room && wrapped.height() <= t->rowHeight(r) - grid_line) continue;
            }
            // Margins and grid line are added back to both figures, so they compare with the
            // column width: a text 95 wide in a plain column of 100 is reported as needing 104 and
            // having 100.
            faults << Cell_Fault(t, QString("cell %1,%2").arg(r).arg(c), text, width + margins + grid_line,
                                 room + margins + grid_line);
        }
    }
}

// The actions of a toolbar or a menu bar that are not on the bar but in its » list.
void Hidden_Entries(QWidget* bar, const QString& what, QStringList& faults) {
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        bool shown = false;
        if (auto* tools = qobject_cast<QToolBar*>(bar)) {
            const QWidget* button = tools->widgetForAction(action);
            // A tool bar hides the buttons it has no place for, so a button must be both visible
            // and wholly inside the bar to count as shown.
            shown = button && button->isVisibleTo(bar) && bar->rect().contains(button->geometry());
        } else if (auto* menus = qobject_cast<QMenuBar*>(bar)) {
            // An entry the menu bar could not place has no valid rectangle, so validity is tested
            // before containment.
            const QRect place = menus->actionGeometry(action);
            shown = place.isValid() && bar->rect().contains(place);
        }
        if (!shown) {
            QString text = Without_Mnemonic(action->text());
            // An action with an icon alone may have no text; its object name then identifies it in
            // the message.
            if (text.isEmpty()) text = action->objectName();
            faults << what + " entry \"" + text + "\" hides behind its »";
        }
    }
}

}  // namespace

// Checks each control or label text against its ancestors up to the window, then, for a window in
// an MDI area, the frame against the area. An area that can scroll is no fault, however far its
// content reaches.
QStringList Unreachable_Controls(QWidget* window) {
    QStringList faults;
    auto wanted = [](const QWidget* w) {
        if (auto* l = qobject_cast<const QLabel*>(w)) return !Plain(l).isEmpty();
        return Is_Control(w);
    };
    for (QWidget* c : Shown(window, wanted)) {
        // A control squeezed below 4 pixels either way is reported once for that, and its
        // ancestors are not looked at.
        if (Is_Control(c) && (c->width() < 4 || c->height() < 4)) {
            faults << Name_Of(c) + QString(" has no room (%1x%2)").arg(c->width()).arg(c->height());
            continue;
        }
        // Up through the parents: each must hold the control's rectangle (a label's text), except where a
        // scroll area's content scrolls it into view.
        QRect r(QPoint(0, 0), c->size());
        if (auto* l = qobject_cast<QLabel*>(c)) {
            r = QRect();
            // Label_Ink answers in the parent's coordinates, so the position is taken off again:
            // the climb below adds it itself. A label around a box is followed as the rectangle
            // that spans both parts.
            for (const QRect& ink : Label_Ink(l)) r |= ink.translated(-l->pos());
        }
        for (QWidget* w = c; w != window;) {
            QWidget* p = w->parentWidget();
            if (!p) break;
            // At each step r goes from w's coordinates to its parent's. A control at 10,5 in a
            // group at 100,40 is tested at 10,5 against the group and then at 110,45 against the
            // group's parent.
            const QRect in_parent = r.translated(w->pos());
            if (Is_Viewport_Of_Scroll_Area(p)) {
                auto* area = static_cast<QAbstractScrollArea*>(p->parentWidget());
                const bool wider = w->width() > p->width(), taller = w->height() > p->height();
                if ((wider && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) ||
                    (taller && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff))
                    faults << Name_Of(c) + " lies in a scroll area that cannot scroll to it";
                // Whatever the content can be scrolled to appears somewhere in the viewport, so
                // from here up the viewport as a whole must fit in its ancestors.
                r = QRect(QPoint(0, 0), p->size());
            } else if (!p->rect().contains(in_parent)) {
                faults << Name_Of(c) + " is cut off by " + Name_Of(p);
                // Stops at the first ancestor that cuts the control, so one cut is not repeated
                // for each ancestor above it.
                break;
            } else {
                r = in_parent;
            }
            w = p;
        }
    }
    // Null for a window that does not stand in an MDI area, which then has no frame to check.
    if (QMdiSubWindow* frame = valkaro::platform::Area_Frame(window)) {
        QMdiArea* area = frame->mdiArea();
        const QRect view = area->viewport()->rect();
        const QRect g = frame->geometry();
        if ((g.right() > view.right() || g.left() < 0) &&
            area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            faults << "the window reaches past the area, which cannot scroll sideways";
        if ((g.bottom() > view.bottom() || g.top() < 0) &&
            area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            faults << "the window reaches below the area, which cannot scroll down";
        // The frame may be one pixel short in either direction before this counts.
        if (window->width() > frame->contentsRect().width() + 1 ||
            window->height() > frame->contentsRect().height() + 1)
            faults << "the window is larger than its frame";
    }
    return faults;
}

// Compares the width each kind of widget needs for its present text with the room its style
// leaves. Each branch finds that room differently, because frames, margins and indicators differ
// by kind.
QStringList Cut_Texts(QWidget* window) {
    QStringList faults;
    auto is_text = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTableView*>(w) ||
               qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
    };
    for (QWidget* w : Shown(window, is_text)) {
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = Plain(l);
            // A label that wraps fits its lines to its width, so a width measured on unwrapped
            // lines would say nothing about it.
            if (text.isEmpty() || l->wordWrap()) continue;
            const int m = l->margin();
            const QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
            int width = Widest_Line(fm, text);
            if (Around_A_Box(l)) {
                const auto [before, after] = Parts_Around_The_Box(l);
                // The run of blanks is left out, since the box covers it: parts of 40 and 20 need
                // 60 pixels, however many blanks stand between them.
                width = fm.horizontalAdvance(before) + fm.horizontalAdvance(after);
            }
            const int height = static_cast<int>(text.count('\n') + 1) * fm.height();
            if (width > cr.width())
                faults << Name_Of(l) + QString(" needs %1 pixels, has %2").arg(width).arg(cr.width());
            // A line may lose the foot of its descenders (a pixel or two) without losing a character.
            else if (height > cr.height() + 2)
                faults << Name_Of(l) + QString(" needs %1 pixels high, has %2").arg(height).arg(cr.height());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The ampersand that marks a shortcut is not drawn and must not add to the width.
            const QString text = Without_Mnemonic(b->text());
            if (text.isEmpty()) continue;
            // A toolbar button that shows its icon alone keeps its text for its tip.
            auto* tool = qobject_cast<QToolButton*>(b);
            if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) continue;
            const int width = Widest_Line(fm, text), room = Button_Text_Room(b);
            if (width > room) faults << Name_Of(b) + QString(" needs %1 pixels, has %2").arg(width).arg(room);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const int width = fm.horizontalAdvance(g->title());
            // Asks for 8 pixels beyond the title: a title 100 wide in a group box 105 wide is
            // reported as needing 108.
            if (!g->title().isEmpty() && width + 8 > g->width())
                faults << Name_Of(g) + QString(" needs %1 pixels, has %2").arg(width + 8).arg(g->width());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // The text's room: the box less its frame and margins, as the box lays its text out.
            QStyleOptionFrame option;
            // initFrom fills only the common fields. The line width must be set as well, or the
            // style would not take the frame off the contents rectangle.
            option.initFrom(box);
            option.lineWidth =
                box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
            const int room = box->style()
                                 ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                 .marginsRemoved(box->textMargins())
                                 .width() -
                             2;
            const int width = fm.horizontalAdvance(box->text());
            if (width > room)
                faults
                    << Name_Of(box) +
                           QString(" \"%1\" needs %2 pixels, has %3").arg(box->text()).arg(width).arg(room);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            // The style lays the edit field out differently for an editable or framed box, and
            // initFrom sets neither flag.
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            // A closed list draws its text across the whole field; a box typed into keeps its margins.
            const int room =
                combo->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                    .width() -
                (combo->isEditable() ? 4 : 0);
            // Only the chosen entry is measured; longer ones in the list are not looked at until
            // they are current.
            const int width = fm.horizontalAdvance(combo->currentText());
            if (width > room)
                faults << Name_Of(combo) + QString(" \"%1\" needs %2 pixels, has %3")
                                               .arg(combo->currentText())
                                               .arg(width)
                                               .arg(room);
        } else if (auto* t = qobject_cast<QTableView*>(w)) {
            Cut_Cells(t, faults);
        }
    }
    return faults;
}

// Compares what siblings cover, pair by pair, and names both of a pair that meets. Group boxes are
// not among the candidates, so a frame drawn around controls is no overlap.
QStringList Overlapping_Controls(QWidget* window) {
    QStringList faults;
    auto wanted = [](const QWidget* w) {
        if (auto* l = qobject_cast<const QLabel*>(w)) return !Plain(l).isEmpty();
        return Is_Control(w);
    };
    const std::vector<QWidget*> shown = Shown(window, wanted);
    // What each covers in its parent: a label its text, a control its box.
    auto ink = [](const QWidget* w) {
        if (auto* l = qobject_cast<const QLabel*>(w)) return Label_Ink(l);
        return std::vector<QRect>{w->geometry()};
    };
    auto cover = [&](const QWidget* a, const QWidget* b) {
        for (const QRect& x : ink(a))
            for (const QRect& y : ink(b)) {
                const QRect both = x.intersected(y);
                // An overlap of one pixel is let pass, as where borders touch. Boxes 50 wide at 0
                // and 49 share one column and pass; at 0 and 48 they share two and are reported if
                // they also share more than one row.
                if (both.width() > 1 && both.height() > 1) return true;
            }
        return false;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            // The rectangles are in parent coordinates, so they can be compared only between
            // children of the same parent.
            if (shown[i]->parentWidget() != shown[j]->parentWidget()) continue;
            if (cover(shown[i], shown[j]))
                faults << Name_Of(shown[i]) + " and " + Name_Of(shown[j]) + " cover each other";
        }
    }
    return faults;
}

QStringList Stray_Headings(QWidget* window, int tolerance) {
    QStringList faults;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // Null for a label that heads no column; such labels are skipped.
        QWidget* column = valkaro::platform::Heading_Column(l);
        if (!column || !l->isVisibleTo(window)) continue;
        // The centre of the drawn text is used and not that of the label, because a wide
        // left-aligned label may be centred on the column while its text is not.
        const QRect text = Label_Text_Rect(l);
        const int heading_centre = l->mapTo(window, text.center()).x();
        const int column_centre = column->mapTo(window, column->rect().center()).x();
        // Both centres are in the window's coordinates, so the two widgets may have different
        // parents. The figure reported keeps its sign: a heading at 120 over a column at 110
        // stands 10 off, one at 100 stands -10 off.
        if (std::abs(heading_centre - column_centre) > tolerance)
            faults << Name_Of(l) + QString(" stands %1 pixels off %2")
                                       .arg(heading_centre - column_centre)
                                       .arg(Name_Of(column));
    }
    return faults;
}

QStringList Hidden_Tools(QWidget* window) {
    QStringList faults;
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        if (bar->isVisibleTo(window)) Hidden_Entries(bar, Name_Of(bar), faults);
    // A native menu bar is drawn by the desktop outside the window, so its entries have no place
    // on the bar to check.
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->isVisibleTo(window) && !bar->isNativeMenuBar()) Hidden_Entries(bar, Name_Of(bar), faults);
    return faults;
}

// Finds controls that stand past the right edge of their scroll area's viewport.
// Unreachable_Controls accepts these as long as the area can scroll, so this stricter check is
// left out of All_Faults.
QStringList Sideways_Controls(QWidget* window) {
    QStringList faults;
    for (QWidget* c : Shown(window, Is_Control)) {
        // The page the control stands on, measured from its left edge, whatever the area is scrolled to.
        for (QWidget *page = c, *p = c->parentWidget(); p && page != window;
             page = p, p = p->parentWidget()) {
            // Once p is a viewport, page is the widget lying directly in it, the one that
            // scrolling moves. Only the innermost scroll area is judged, as the loop ends after
            // it.
            if (!Is_Viewport_Of_Scroll_Area(p)) continue;
            // Measured within the page, so the scroll position does not enter: a control at 380
            // that is 60 wide ends at 440, and a viewport of 400 must be scrolled 40 pixels to
            // show it.
            const int right = c->mapTo(page, QPoint(c->width(), 0)).x();
            if (right > p->width())
                faults << Name_Of(c) + QString(" shows only when its page is scrolled %1 pixels sideways")
                                           .arg(right - p->width());
            break;
        }
    }
    return faults;
}

// The lists are joined in this order, and headings are judged with the default tolerance.
QStringList All_Faults(QWidget* window) {
    return Unreachable_Controls(window) + Cut_Texts(window) + Overlapping_Controls(window) +
           Stray_Headings(window) + Hidden_Tools(window);
}

namespace {

// Popups and tool tips are placed beside what opened them, and maximized or full-screen windows
// take their size from the screen, so none of these is held to the on-screen rule.
bool Placed_Top_Level(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop &&
           type != Qt::SubWindow && !window->isMaximized() && !window->isFullScreen();
}

// Both values go into one arg call, which replaces them in a single pass, so a percent sign and
// digit in the title is not taken for a place to fill.
QString Window_Name(const QWidget* window) {
    return QString("%1 \"%2\"").arg(window->metaObject()->className(), window->windowTitle());
}

}  // namespace

// Accepts any widget and judges the top-level window it belongs to. Null, or a window
// Placed_Top_Level turns down, gives an empty list, the same as a window that fits.
QStringList Off_Screen(QWidget* window) {
    QWidget* top = window ? window->window() : nullptr;
    if (!top || !Placed_Top_Level(top)) return {};
    const QScreen* screen = top->screen();
    if (!screen) return {QString("%1: on no screen").arg(Window_Name(top))};
    // The available area leaves out task bars and panels, and frameGeometry includes the title bar
    // and borders, so a title bar pushed off the top is caught too.
    const QRect free = screen->availableGeometry();
    const QRect frame = top->frameGeometry();
    if (free.contains(frame)) return {};
    return {QString("%1: frame %2,%3 %4x%5 past the screen's %6x%7")
                .arg(Window_Name(top))
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(free.width())
                .arg(free.height())};
}

On_Screen_Watch::On_Screen_Watch() {
    // A filter on the application sees the events of its widgets, so windows need not be
    // registered one by one.
    test_support::Lasting_App().installEventFilter(this);
}

On_Screen_Watch::~On_Screen_Watch() {
    // qApp must still point to the application here, so a watch has to end before the application
    // is deleted.
    qApp->removeEventFilter(this);
}

// Returns false on every path, so the watch only looks on and the show event still reaches its
// window. The isWidgetType test is what makes the cast below valid.
bool On_Screen_Watch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!Placed_Top_Level(window)) return false;
    // Looked at once the show is through (the program's own fitting comes after this filter's turn).
    QTimer::singleShot(0, window, [this, window] {
        // The window may have been hidden again before the timer ran. One deleted by then is not
        // reached at all, since it is the timer's context object.
        if (!window->isVisible()) return;
        // Noted whether or not there is a fault, so a test can tell that windows were looked at. A
        // window shown twice is entered twice.
        seen_ << Window_Name(window);
        faults_ += Off_Screen(window);
    });
    return false;
}

}  // namespace window_checks
