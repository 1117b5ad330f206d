#include "estimator/domains/dositu/forms/dositu_form_kit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>
#include <algorithm>

#include "estimator/app/twips.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Depth_10[] = {"GL-10m以内"};
constexpr std::string_view Depth_Casing[] = {"GL-10m以内", "GL-20m以内", "GL-30m以内", "GL-40m以内"};
constexpr std::string_view Depth_20[] = {"GL-20m以内"};
constexpr std::string_view Depth_20_40[] = {"GL-20m以内", "GL-40m以内"};

// Draws its indicator and then its caption wrapped in the room beside it.
class Wrapped_Check : public QCheckBox {
  public:
    Wrapped_Check(const QString& text, int width, QWidget* parent) : QCheckBox(text, parent), width_(width) {}
    QSize sizeHint() const override {
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, Text_Room(), 10000), Flags(), text());
        return {width_, std::max(r.height(), Indicator()) + 2};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        o.rect = QRect(0, 0, Indicator(), height());
        p.drawControl(QStyle::CE_CheckBox, o);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(Indicator() + Spacing(), 1, Text_Room(), height() - 1), Flags(), text());
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    static int Flags() { return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap; }
    int Indicator() const { return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this); }
    int Spacing() const { return style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this); }
    int Text_Room() const { return std::max(width_ - Indicator() - Spacing(), 10); }
    int width_;
};

}  // namespace

QCheckBox* Make_Wrapped_Check(QWidget* parent, std::string_view array, int index, std::string_view caption,
                              double width) {
    auto* b = new Wrapped_Check(Q(caption), app::Px(width), parent);
    b->setObjectName(index < 0 ? Q(array) : Element_Name(array, index));
    return b;
}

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
    f->lower();
    return f;
}

void Button_At(QPushButton* b, QWidget* page, double left, double top, double width, double height) {
    b->setParent(page);
    At(b, left, top, width, height);
    b->show();
}

void Pad_Caption_To(QCheckBox* box, std::string_view caption, std::string_view unit, double left,
                    double unit_left) {
    const QFontMetrics m(box->font());
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    const int room = app::Px(unit_left) - app::Px(left) - indicator;
    QString text = Q(caption);
    while (m.horizontalAdvance(text + QString::fromUtf8("　")) <= room) text += QString::fromUtf8("　");
    box->setText(text + Q(unit));
}

void Fit_Page(QWidget* page) {
    QRect all;
    for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        all |= w->geometry();
    page->setMinimumSize(all.right() + app::Px(240), all.bottom() + app::Px(240));
}

}  // namespace valkaro::dositu
