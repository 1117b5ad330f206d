#include "editor/ui/dlg_about.h"

#include <QFrame>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "common/twips.h"
#include "editor/ui/form_kit.h"
#include "platform/desktop/desktop.h"

namespace editor::ui {

namespace {

using common::Px;

// Draws the icon into any rectangle: a white sheet ruled as a statement, its heading line blue, and a
// yellow pencil across its lower right corner.
class Icon_Engine : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        const QRectF sheet(5, 2, 20, 27);
        painter->setPen(QPen(QColor(0, 0, 128), 1.2));
        painter->setBrush(Qt::white);
        painter->drawRect(sheet);
        painter->fillRect(QRectF(5.6, 2.6, 18.8, 4.4), QColor(0, 0, 128));
        painter->setPen(QPen(QColor(120, 140, 180), 0.8));
        for (double y = 10; y <= 26; y += 4) painter->drawLine(QPointF(8, y), QPointF(22, y));
        painter->drawLine(QPointF(15, 8), QPointF(15, 27));
        // The pencil: body, wooden tip, lead.
        painter->translate(25, 22);
        painter->rotate(-45);
        painter->setPen(QPen(QColor(90, 60, 0), 0.8));
        painter->setBrush(QColor(250, 200, 40));
        painter->drawRect(QRectF(-3, -2, 12, 4));
        QPainterPath tip;
        tip.moveTo(-3, -2);
        tip.lineTo(-7, 0);
        tip.lineTo(-3, 2);
        tip.closeSubpath();
        painter->setBrush(QColor(240, 210, 160));
        painter->drawPath(tip);
        painter->setBrush(QColor(40, 40, 40));
        painter->drawEllipse(QPointF(-6.3, 0), 0.8, 0.8);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap image(size);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return image;
    }
    QIconEngine* clone() const override { return new Icon_Engine; }
};

// The dialog's Japanese P Gothic at `points` (9.75 points is the form font).
QFont Font_At(double points, bool bold) {
    QFont font = Form_Font();
    font.setPixelSize(static_cast<int>(points * 96.0 / 72.0 + 0.5));
    font.setBold(bold);
    return font;
}

void White(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A label at its place; one that reaches past the box is cut at its edge, as the box draws it.
QLabel* Label(QWidget* parent, const char* name, int left, int top, int width, int height,
              const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    Place(label, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    White(label);
    return label;
}

}  // namespace

QIcon Program_Icon() {
    return QIcon(new Icon_Engine);
}

dlgAbout::dlgAbout(const QString& display_name, Program_Version version, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName("dlgAbout");
    setWindowTitle("ﾊﾞｰｼﾞｮﾝ情報");
    setModal(true);
    White(this);
    setFont(Form_Font());
    setFixedSize(Px(4020), Px(2145));

    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    Place(picIcon, 240, 240, 480, 480);
    picIcon->setPixmap(Program_Icon().pixmap(picIcon->size()));

    lblTitle = Label(this, "lblTitle", 1050, 210, 4095, 480, display_name + " Edit");
    lblTitle->setFont(Font_At(15.75, true));
    QPalette blue = lblTitle->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblTitle->setPalette(blue);
    lblVersion =
        Label(this, "lblVersion", 1050, 780, 4092, 225,
              QString("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision));
    lblDescription0 =
        Label(this, "lblDescription(0)", 210, 1365, 5460, 300, "『 " + display_name + " 』 編集オプション");
    lblDescription1 = Label(this, "lblDescription(1)", 210, 1680, 5460, 300, QString());

    // Line1(0): white, two pixels, on the white of the box.
    auto* line = new QFrame(this);
    line->setObjectName("Line1(0)");
    line->setFrameShape(QFrame::NoFrame);
    line->setGeometry(Px(240), Px(2130) - 1, Px(5657 - 240), 2);
    White(line);
}

}  // namespace editor::ui
