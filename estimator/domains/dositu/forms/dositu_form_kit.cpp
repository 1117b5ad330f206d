/*
 * Places the soil forms' controls at twip coordinates and picks the depth list that goes with a
 * permeability method. The label, frame and button helpers all go through At, which converts twips
 * to pixels and sets the geometry. Fit_Page reads those geometries back, so it has to run after
 * the last control is placed.
 */
#include "estimator/domains/dositu/forms/dositu_form_kit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "estimator/app/twips.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Depth_10[] = {"GL-10m以内"};
constexpr std::string_view Depth_Casing[] = {"GL-10m以内", "GL-20m以内", "GL-30m以内", "GL-40m以内"};
constexpr std::string_view Depth_20[] = {"GL-20m以内"};
constexpr std::string_view Depth_20_40[] = {"GL-20m以内", "GL-40m以内"};

}  // namespace

// The spans view constant arrays with static lifetime, so a caller may keep them. An index outside
// 0 to 4, such as the -1 of a combo box without a selection, gives an empty span.
std::span<const std::string_view> Depth_Classes(int method) {
    switch (method) {
        case 0:
            return Depth_10;
        case 1:
            return Depth_Casing;
        case 2:
            return Depth_20;
        case 3:
        case 4:
            return Depth_20_40;
        default:
            return {};
    }
}

void At(QWidget* w, double left, double top, double width, double height) {
    const QSize own = w->sizeHint();
    // A button never cuts its caption.
    int wpx = width > 0 ? app::Px(width) : own.width();
    // A widened button ends further right than left + width, so a neighbour should be placed from
    // Right_Edge.
    if (qobject_cast<QPushButton*>(w)) wpx = std::max(wpx, own.width());
    const int hpx = height > 0 ? app::Px(height) : own.height();
    w->setGeometry(app::Px(left), app::Px(top), std::max(wpx, 1), std::max(hpx, 1));
}

QWidget* Label_At(QWidget* page, std::string_view caption, double left, double top) {
    QLabel* l = Make_Label(page, caption);
    At(l, left, top);
    return l;
}

QFrame* Frame_At(QWidget* page, double left, double top, double width, double height) {
    auto* f = new QFrame(page);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    At(f, left, top, width, height);
    // Goes to the bottom of the sibling stack, so it does not cover controls created before it.
    f->lower();
    return f;
}

void Button_At(QPushButton* b, QWidget* page, double left, double top, double width, double height) {
    b->setParent(page);
    At(b, left, top, width, height);
    // setParent hides a widget, so without this the moved button would stay invisible.
    b->show();
}

std::string Caption_With_Unit(std::string_view caption, std::string_view unit) {
    return std::string(caption) + "　　" + std::string(unit);
}

double Right_Edge(const QWidget* w) {
    // QRect::right() is left + width - 1: at left 10 and width 50 it gives 59, and the edge is 60.
    return app::Twips(w->geometry().right() + 1);
}

void Fit_Page(QWidget* page) {
    QRect all;
    // Only direct children count, because a nested widget's geometry is relative to its own
    // parent.
    for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        all |= w->geometry();
    page->setMinimumSize(all.right() + app::Px(240), all.bottom() + app::Px(240));
}

}  // namespace valkaro::dositu
