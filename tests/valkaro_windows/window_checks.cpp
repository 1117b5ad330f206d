/*
 * Measures a live Qt window's widgets and reports layout faults as text lines, an empty list
 * meaning none were found. The reach, cut-text and overlap checks gather their widgets through
 * Shown, which leaves out hidden widgets, scroll bars and the inner parts of composite controls;
 * the heading check goes through the window's labels itself. Label_Text_Rect estimates where a
 * label's text is drawn, and both the overlap and the heading check work from that rectangle
 * instead of the label's box. The checks read current geometry, so the window must be laid out at
 * its final size before they run.
 */
#include "window_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "platform/desktop/area_window.h"
#include "platform/desktop/desktop.h"

namespace window_checks {

namespace {

// Controls that own their inner widgets (an editable combo's box, a spin box's text, a grid's headers).
bool Composite(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QScrollBar*>(w);
}

// Starts at the parent, so a composite itself still counts as a control, and stops at the window,
// so nothing outside it matters.
bool Inside_Composite(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (Composite(p)) return true;
    return false;
}

// The line edit inside an editable combo passes this test too; Shown drops it through
// Inside_Composite.
bool Is_Control(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || Composite(w);
}

// The controls and labels of the window that the user sees (hidden ones are hidden on purpose).
std::vector<QWidget*> Shown(QWidget* window, bool (*wanted)(const QWidget*)) {
    // The filter is a plain function pointer, so callers can pass only functions or lambdas that
    // capture nothing.
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so a widget on a
        // hidden panel is left out even when it was not hidden itself.
        if (qobject_cast<QScrollBar*>(w) || !wanted(w) || !w->isVisibleTo(window)) continue;
        if (Inside_Composite(w, window)) continue;
        out.push_back(w);
    }
    return out;
}

// Falls back to the class name when the widget has no object name, then adds its text in quotes so
// that a fault line can be matched to what is on screen.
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

// Rich text is reduced to the characters drawn; otherwise its tags would be measured as part of
// the width.
QString Plain(const QLabel* l) {
    if (l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
        QTextDocument doc;
        doc.setHtml(l->text());
        return doc.toPlainText();
    }
    return l->text();
}

// The order matters: "A&&B &C" first has its double ampersand parked as a control character, then
// loses the single one, and ends as "A&B C". Removing single ampersands first would lose the
// literal one too.
QString Without_Mnemonic(QString s) {
    s.replace("&&", QChar(0x1));
    s.remove('&');
    s.replace(QChar(0x1), "&");
    return s;
}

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
    QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
    const int width = std::min(Widest_Line(fm, text), cr.width());
    const int height = std::min(static_cast<int>(text.count('\n') + 1) * fm.height(), cr.height());
    // Swaps left and right for a right-to-left label, so the tests below deal with sides as they
    // appear on screen.
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    // QRect::right() is left + width - 1, hence the + 1. In a contents rectangle from 0, 100 wide,
    // a text of 40 starts at 60 when right-aligned, at 30 when centred and at 0 otherwise.
    const int x = (a & Qt::AlignRight)     ? cr.right() + 1 - width
                  : (a & Qt::AlignHCenter) ? cr.left() + (cr.width() - width) / 2
                                           : cr.left();
    const int y = (a & Qt::AlignBottom) ? cr.bottom() + 1 - height
                  : (a & Qt::AlignTop)  ? cr.top()
                                        : cr.top() + (cr.height() - height) / 2;
    return QRect(x, y, width, height);
}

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
    // A button that is neither a push button, a check box nor a radio button has no matching style
    // element here, so its full width counts as room.
    if (!qobject_cast<const QPushButton*>(b) && e == QStyle::SE_PushButtonContents) return b->width();
    return b->style()->subElementRect(e, &opt, b).width();
}

bool Is_Viewport_Of_Scroll_Area(const QWidget* w) {
    auto* area = w ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    // A scroll area's scroll bars are its descendants too, so having it as parent is not enough;
    // the widget must be the viewport itself.
    return area && area->viewport() == w;
}

}  // namespace

QStringList Unreachable_Controls(QWidget* window) {
    QStringList faults;
    for (QWidget* c : Shown(window, Is_Control)) {
        // A control this small is reported once and skips the parent walk, which would say nothing
        // more useful about it.
        if (c->width() < 4 || c->height() < 4) {
            faults << Name_Of(c) + QString(" has no room (%1x%2)").arg(c->width()).arg(c->height());
            continue;
        }
        // Up through the parents: each must hold the control's rectangle, except where a scroll area's
        // content scrolls it into view.
        QRect r(QPoint(0, 0), c->size());
        // r is held in w's coordinates and shifted by w's position at each step up. A control at
        // (10,10) in a panel at (5,5) is tested at (10,10) in the panel, then at (15,15) in the
        // panel's parent.
        for (QWidget* w = c; w != window;) {
            QWidget* p = w->parentWidget();
            if (!p) break;
            const QRect in_parent = r.translated(w->pos());
            if (Is_Viewport_Of_Scroll_Area(p)) {
                auto* area = static_cast<QAbstractScrollArea*>(p->parentWidget());
                // The scroll bar policy matters only in a direction where the content is larger
                // than the viewport.
                const bool wider = w->width() > p->width(), taller = w->height() > p->height();
                if ((wider && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) ||
                    (taller && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff))
                    faults << Name_Of(c) + " lies in a scroll area that cannot scroll to it";
                // Once scrolling can bring the control into view, its own position no longer
                // counts; from here up the parents must hold the whole viewport.
                r = QRect(QPoint(0, 0), p->size());
            } else if (!p->rect().contains(in_parent)) {
                faults << Name_Of(c) + " is cut off by " + Name_Of(p);
                // Stops at the first parent that clips, so one misplaced control is not reported
                // again for the parents further out.
                break;
            } else {
                r = in_parent;
            }
            w = p;
        }
    }
    // The frame's geometry is in the coordinates of the area's viewport, so the two rectangles
    // compare directly. When Area_Frame gives null, these checks are skipped.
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
        // One pixel of excess in either direction is tolerated.
        if (window->width() > frame->contentsRect().width() + 1 ||
            window->height() > frame->contentsRect().height() + 1)
            faults << "the window is larger than its frame";
    }
    return faults;
}

QStringList Cut_Texts(QWidget* window) {
    QStringList faults;
    // A table is listed for its captions; a group box is not composite, so the labels and buttons
    // inside it are still checked on their own.
    auto is_text = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTableWidget*>(w);
    };
    for (QWidget* w : Shown(window, is_text)) {
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = Plain(l);
            // A wrapping label breaks its lines to fit, so its unwrapped width says nothing about
            // a cut.
            if (text.isEmpty() || l->wordWrap()) continue;
            const int m = l->margin();
            const QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
            const int width = Widest_Line(fm, text);
            const int height = static_cast<int>(text.count('\n') + 1) * fm.height();
            if (width > cr.width())
                faults << Name_Of(l) + QString(" needs %1 pixels, has %2").arg(width).arg(cr.width());
            // A line may lose the foot of its descenders (a pixel or two) without losing a character.
            else if (height > cr.height() + 2)
                faults << Name_Of(l) + QString(" needs %1 pixels high, has %2").arg(height).arg(cr.height());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The mnemonic ampersand is not drawn as a character, so it must not add to the width.
            const QString text = Without_Mnemonic(b->text());
            if (text.isEmpty()) continue;
            const int width = Widest_Line(fm, text), room = Button_Text_Room(b);
            if (width > room) faults << Name_Of(b) + QString(" needs %1 pixels, has %2").arg(width).arg(room);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const int width = fm.horizontalAdvance(g->title());
            // Eight pixels are required beyond the title: one of 100 pixels needs a box at least
            // 108 wide.
            if (!g->title().isEmpty() && width + 8 > g->width())
                faults << Name_Of(g) + QString(" needs %1 pixels, has %2").arg(width + 8).arg(g->width());
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            // The captions: the header when it is shown, else the fixed first row.
            const QFontMetrics tfm = t->fontMetrics();
            // The item delegate keeps this margin on each side of a cell's text.
            const int margins = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
            for (int c = 0; c < t->columnCount(); ++c) {
                if (t->isColumnHidden(c)) continue;
                QString text;
                // isVisible is true only while the window itself is on show, so run this on a
                // shown window; otherwise the first row is read in place of the header.
                if (t->horizontalHeader()->isVisible()) {
                    if (auto* h = t->horizontalHeaderItem(c)) text = h->text();
                } else if (t->rowCount() > 0 && t->item(0, c)) {
                    text = t->item(0, c)->text();
                }
                // With a style margin of 2, margins is 2 × (2 + 1) = 6, so a caption of 50 pixels
                // needs a column of 56. A column without a caption is never reported.
                const int width = Widest_Line(tfm, text) + margins;
                if (!text.isEmpty() && width > t->columnWidth(c))
                    faults << Name_Of(t) + QString(" column %1 \"%2\" needs %3 pixels, has %4")
                                               .arg(c)
                                               .arg(text)
                                               .arg(width)
                                               .arg(t->columnWidth(c));
            }
        }
    }
    return faults;
}

QStringList Overlapping_Controls(QWidget* window) {
    QStringList faults;
    auto wanted = [](const QWidget* w) {
        // An empty label draws nothing, so it may lie over a control.
        if (auto* l = qobject_cast<const QLabel*>(w)) return !Plain(l).isEmpty();
        return Is_Control(w);
    };
    const std::vector<QWidget*> shown = Shown(window, wanted);
    // What each covers in its parent: a label its text, a control its box.
    auto ink = [](const QWidget* w) {
        // Label_Text_Rect answers in the label's own coordinates; moving it by pos() puts it in
        // the parent's, where geometry() already is.
        if (auto* l = qobject_cast<const QLabel*>(w)) return Label_Text_Rect(l).translated(l->pos());
        return w->geometry();
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting after i reports a pair once and never compares a widget with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            // The rectangles are relative to the parent, so only siblings can be compared.
            if (shown[i]->parentWidget() != shown[j]->parentWidget()) continue;
            const QRect both = ink(shown[i]).intersected(ink(shown[j]));
            // An overlap one pixel wide or high is let pass, as where two boxes share a border
            // line.
            if (both.width() > 1 && both.height() > 1)
                faults << Name_Of(shown[i]) + " and " + Name_Of(shown[j]) + " cover each other";
        }
    }
    return faults;
}

QStringList Stray_Headings(QWidget* window, int tolerance) {
    QStringList faults;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // Labels for which Heading_Column gives null are not headings and are passed over.
        QWidget* column = valkaro::platform::Heading_Column(l);
        if (!column || !l->isVisibleTo(window)) continue;
        const QRect text = Label_Text_Rect(l);
        // The heading and its column may have different parents, so both centres are mapped to the
        // window, which must be an ancestor of both.
        const int heading_centre = l->mapTo(window, text.center()).x();
        const int column_centre = column->mapTo(window, column->rect().center()).x();
        // With a tolerance of 4, centres at 104 and 100 pass while 105 and 100 are reported as 5
        // pixels off; a negative figure means the heading stands to the left.
        if (std::abs(heading_centre - column_centre) > tolerance)
            faults << Name_Of(l) + QString(" stands %1 pixels off %2")
                                       .arg(heading_centre - column_centre)
                                       .arg(Name_Of(column));
    }
    return faults;
}

// One control can appear several times, once for each check it fails. Headings are judged with the
// default tolerance.
QStringList All_Faults(QWidget* window) {
    return Unreachable_Controls(window) + Cut_Texts(window) + Overlapping_Controls(window) +
           Stray_Headings(window);
}

}  // namespace window_checks
