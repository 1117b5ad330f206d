/*
 * Paints the programs' icons from shapes, so that they stay sharp at any size. Program_Icon finds
 * the program's drawing function in Program_Marks and hands it to a Drawn_Icon, which Qt then asks
 * to paint or to give a pixmap. Both ways end in paint, which scales the 32-unit square to the
 * rectangle asked for and calls the function; the icon's mode and state change nothing.
 */
#include "platform/desktop/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace valkaro::platform {

namespace {

// Each mark is drawn on a square of 32 units, whatever the size asked for.
constexpr double Icon_Units = 32.0;

// A sheet of the statement: white, ruled, its heading line navy.
void Draw_Statement_Sheet(QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2, 20, 27));
    // The band starts at the inner edge of the outline: the pen is 1.2 wide, half of it inside the
    // rectangle, so 5 + 0.6 = 5.6 and 20 - 1.2 = 18.8.
    p.fillRect(QRectF(5.6, 2.6, 18.8, 4.4), QColor(0, 0, 128));
    p.setPen(QPen(QColor(120, 140, 180), 0.8));
    for (double y = 10; y <= 26; y += 4) p.drawLine(QPointF(8, y), QPointF(22, y));
    p.drawLine(QPointF(15, 8), QPointF(15, 27));
}

// A survey begins at a triangulation point, and so does the estimate of one.
void Draw_Valkaro(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 92, 104));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    QPainterPath triangle;
    triangle.moveTo(16, 7);
    triangle.lineTo(26, 24);
    triangle.lineTo(6, 24);
    triangle.closeSubpath();
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QPointF(16, 18.4), 2.5, 2.5);
}

// The statement's sheet with a pencil across its lower right corner: body, wooden tip, lead.
void Draw_nimboEdit(QPainter& p) {
    Draw_Statement_Sheet(p);
    // From here the pencil is drawn lying along the x axis, its point at (-7, 0); the turn brings
    // that point to about (20, 27) on the sheet. The transform is left on the painter, and paint's
    // restore takes it off.
    p.translate(25, 22);
    p.rotate(-45);
    p.setPen(QPen(QColor(90, 60, 0), 0.8));
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(QRectF(-3, -2, 12, 4));
    QPainterPath tip;
    tip.moveTo(-3, -2);
    tip.lineTo(-7, 0);
    tip.lineTo(-3, 2);
    tip.closeSubpath();
    p.setBrush(QColor(240, 210, 160));
    p.drawPath(tip);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(-6.3, 0), 0.8, 0.8);
}

// A sheet of the workbook: ruled in cells, its heading row green.
void Draw_brevak(QPainter& p) {
    const QColor green(24, 110, 64);
    p.setPen(QPen(green, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 4, 24, 24));
    p.fillRect(QRectF(4.6, 4.6, 22.8, 5), green);
    p.setPen(QPen(QColor(110, 160, 130), 0.8));
    for (double y = 14; y <= 24; y += 5) p.drawLine(QPointF(4.6, y), QPointF(27.4, y));
    // Gives lines at 11.5 and 19.5, so three columns; they start at 9.6, the lower edge of the
    // green row.
    for (double x = 11.5; x <= 20; x += 8) p.drawLine(QPointF(x, 9.6), QPointF(x, 27.4));
}

// The statement's sheet, checked.
void Draw_nimboCheck(QPainter& p) {
    Draw_Statement_Sheet(p);
    QPainterPath check;
    check.moveTo(12, 18);
    check.lineTo(17.5, 24);
    check.lineTo(28, 10);
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice, the wider white first, which leaves a white rim of (5.2 -
    // 3.2) / 2 = 1 unit around the green where it crosses the sheet's lines.
    p.setPen(QPen(Qt::white, 5.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(check);
    p.setPen(QPen(QColor(30, 150, 60), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(check);
}

// An arrow going into a box.
void Draw_setup(QPainter& p) {
    p.setPen(QPen(QColor(110, 70, 30), 1.2));
    p.setBrush(QColor(205, 150, 90));
    p.drawRect(QRectF(5, 16, 22, 13));
    p.drawLine(QPointF(5, 16), QPointF(2, 12));
    p.drawLine(QPointF(27, 16), QPointF(30, 12));
    // Drawn after the box, so that its point, at y = 20, shows over the box's upper edge at y =
    // 16.
    QPainterPath arrow;
    arrow.moveTo(13.5, 2);
    arrow.lineTo(18.5, 2);
    arrow.lineTo(18.5, 11);
    arrow.lineTo(23, 11);
    arrow.lineTo(16, 20);
    arrow.lineTo(9, 11);
    arrow.lineTo(13.5, 11);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 60, 140), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(50, 110, 200));
    p.drawPath(arrow);
}

using Draw_Mark = void (*)(QPainter&);

struct Program_Mark {
    Program program;
    Draw_Mark draw;
};
constexpr Program_Mark Program_Marks[] = {
    {Program::Valkaro, Draw_Valkaro}, {Program::nimboEdit, Draw_nimboEdit},
    {Program::brevak, Draw_brevak},   {Program::nimboCheck, Draw_nimboCheck},
    {Program::setup, Draw_setup},
};

// Draws a program's mark into any rectangle.
class Drawn_Icon : public QIconEngine {
  public:
    explicit Drawn_Icon(Draw_Mark draw) : draw_(draw) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The move comes before the scaling, so the rectangle's corner is not itself scaled. In a
        // rectangle 64 wide the factor is 2, and x = 16 of a mark lands 32 from the left edge; pen
        // widths grow alike.
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / Icon_Units, rect.height() / Icon_Units);
        draw_(*painter);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap image(size);
        // A new pixmap's contents are undefined until filled, and the marks leave parts of their
        // square unpainted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return image;
    }
    QIconEngine* clone() const override { return new Drawn_Icon(draw_); }

  private:
    Draw_Mark draw_;
};

}  // namespace

QIcon Program_Icon(Program program) {
    // The QIcon takes ownership of the engine. A program without a row in the table gets a null
    // icon.
    for (const Program_Mark& mark : Program_Marks)
        if (mark.program == program) return QIcon(new Drawn_Icon(mark.draw));
    return {};
}

}  // namespace valkaro::platform
