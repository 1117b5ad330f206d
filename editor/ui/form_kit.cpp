/*
 * Gives the editor's windows a common font, twips placement, a split label and two behaviours for
 * line edits. The two behaviours are attached once to a box and then work from its signals or
 * callbacks, without further calls from the window.
 */
#include "editor/ui/form_kit.h"

#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "common/twips.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/view/editor_grid.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/text_box.h"

namespace editor::ui {

namespace {

// The smallest pixel size a box takes to show its text whole: digits still read at it.
constexpr int Smallest_Whole_Text_Pixels = 7;

// The width a line edit lays its text out in without scrolling it: its contents less its text margins, the
// two pixels it keeps at either side and the pixel of its cursor.
int Text_Room(const QLineEdit* box) {
    // QLineEdit's own initStyleOption is protected, so the option is filled here by hand.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // Negative text margins widen the room: contents of 110 pixels with -1 at either side give 112
    // - 5 = 107.
    return contents.marginsRemoved(box->textMargins()).width() - 2 * 2 - 1;
}

bool Fits(const QLineEdit* box, const QFont& font) {
    // Rounded up, so a text of 107.2 pixels does not pass for a room of 107.
    return std::ceil(QFontMetricsF(font).horizontalAdvance(box->text())) <= Text_Room(box);
}

}  // namespace

QFont Form_Font() {
    QFont f = valkaro::platform::Ui_Font();
    // The Gothic names come first and the platform font's families follow as fallbacks, each name
    // once.
    QStringList families{"IPAPGothic", "IPA Pゴシック"};
    for (const QString& family : f.families())
        if (!families.contains(family)) families << family;
    f.setFamilies(families);
    f.setPixelSize(13);
    return f;
}

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(common::Px(left), common::Px(top), common::Px(width), common::Px(height));
}

Gap_Label::Gap_Label(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void Gap_Label::paintEvent(QPaintEvent*) {
    const QString whole = text();
    const QChar blank(0x3000);
    const qsizetype first = whole.indexOf(blank);
    // Without a blank `first` is -1, and the loop's first test keeps it from indexing there. For
    // "A", two blanks and "B", `first` is 1 and `after` 3.
    qsizetype after = first;
    while (after >= 0 && after < whole.size() && whole[after] == blank) ++after;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRect r = contentsRect();
    if (first < 0) {
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, whole);
        return;
    }
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, whole.left(first));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, whole.mid(after));
}

void Refuse_Quotes(QLineEdit* box, Editor_Dialogs& dialogs) {
    // The handler keeps a reference to `dialogs`, which must outlive the box.
    valkaro::platform::Refuse_Quotes(box, [&dialogs](QLineEdit* refused, const QString& message) {
        dialogs.Warning(refused, message, Not_Editable_Title);
    });
}

void Show_Texts_Whole(QLineEdit* box) {
    // Taken once: set the box's final font before this call, as a later one is overwritten when
    // the text next changes.
    const QFont own = box->font();
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the size in use.
    const int own_pixels = own.pixelSize() > 0 ? own.pixelSize() : QFontInfo(own).pixelSize();
    auto fit = [box, own, own_pixels] {
        QFont font = own;
        // Each text starts again from the box's own size. From 12 pixels, a text that first fits
        // at 10 fails at 12 and 11 and stops at 10; size 7 is taken even if the text is still too
        // wide.
        for (int pixels = own_pixels; pixels > Smallest_Whole_Text_Pixels && !Fits(box, font); --pixels)
            font.setPixelSize(pixels - 1);
        if (font != box->font()) box->setFont(font);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    // The signal tells only of later changes, so the text already in the box is fitted now.
    fit();
}

}  // namespace editor::ui
