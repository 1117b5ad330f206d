/*
 * Draws the sheet's text on two surfaces from the same millimetre coordinates: printed pages,
 * through Page_Printer, and an in-memory image that Preview_Page paints on screen. Text uses the
 * font and colour set before it.
 */
#include "estimator/print/forms/sheet_surfaces.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include "common/twips.h"
#include "platform/desktop/desktop.h"

namespace valkaro::print {

namespace {
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QFont Sheet_Font() {
    QFont f = platform::Ui_Font();
    f.setPointSizeF(9);
    return f;
}

Paper_Surface::Paper_Surface(platform::Page_Printer& page) : page_(page) {
    Apply_Font();
}

void Paper_Surface::Apply_Font() {
    // The page takes family, size and weight together, so each setter stores its part and sends
    // all three again.
    page_.Set_Font(Sheet_Font().families().value(0), points_, bold_);
}

void Paper_Surface::Set_Font_Size(double points) {
    points_ = points;
    Apply_Font();
}

void Paper_Surface::Set_Bold(bool bold) {
    bold_ = bold;
    Apply_Font();
}

void Paper_Surface::Set_Color(Rgb colour) {
    page_.Set_Text_Color(QColor(colour.red, colour.green, colour.blue));
}

void Paper_Surface::Text(int x_mm, int y_mm, std::string_view text) {
    page_.Text(x_mm, y_mm, Q(text));
}

bool Paper_Surface::New_Page() {
    page_.New_Page();
    return !page_.Failed();
}

void Picture_Surface::Set_Font_Size(double points) {
    // Points become pixels at 96 per inch, rounded: 9 points give 12 pixels, 10 give 13.
    font_.setPixelSize(static_cast<int>(points * 96 / 72 + 0.5));
}

void Picture_Surface::Text(int x_mm, int y_mm, std::string_view text) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(colour_);
    const QFontMetricsF metrics(font_, &image_);
    // drawText places the baseline, so the ascent is added to make y_mm the top of the text.
    painter.drawText(QPointF(x_mm * Picture_Pixels_Per_Mm, y_mm * Picture_Pixels_Per_Mm + metrics.ascent()),
                     Q(text));
}

Preview_Page::Preview_Page(QWidget* parent)
    : QWidget(parent), image_(common::Px(11906), common::Px(16781), QImage::Format_RGB32) {
    // The widget takes the image's size, so paintEvent can draw it unscaled from the corner.
    resize(image_.size());
    Clear();
}

void Preview_Page::Clear() {
    image_.fill(Qt::white);
    update();
}

void Preview_Page::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace valkaro::print
