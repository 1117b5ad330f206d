// The surfaces the input-data sheet is drawn on in the program: paper through the printer layer, and the
// print form's preview picture, a white A4 page kept as an image at 15 twips a pixel. Both draw in the
// sheet's one Japanese face.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include "estimator/print/page_surface.h"
#include "platform/printer/page_printer.h"

namespace valkaro::print {

// The face of the sheet on paper and on screen: the program's Japanese UI face.
QFont Sheet_Font();

// Paper of a print run.
class Paper_Surface : public Sheet_Surface {
  public:
    explicit Paper_Surface(platform::Page_Printer& page);
    void Set_Font_Size(double points) override;
    void Set_Bold(bool bold) override;
    void Set_Color(Rgb colour) override;
    void Text(int x_mm, int y_mm, std::string_view text) override;
    bool New_Page() override;

  private:
    void Apply_Font();
    platform::Page_Printer& page_;
    double points_ = 9;
    bool bold_ = false;
};

// Millimetres on the preview picture: 1440 / 25.4 twips a millimetre, 15 twips a pixel.
constexpr double Picture_Pixels_Per_Mm = 1440.0 / 25.4 / 15;

// Draws on an image in the picture's scale: a point is 96 / 72 pixels, as the screen's 15 twips a pixel.
class Picture_Surface : public Page_Surface {
  public:
    explicit Picture_Surface(QImage& image) : image_(image), font_(Sheet_Font()) {}
    void Set_Font_Size(double points) override;
    void Set_Bold(bool bold) override { font_.setBold(bold); }
    void Set_Color(Rgb colour) override { colour_ = QColor(colour.red, colour.green, colour.blue); }
    void Text(int x_mm, int y_mm, std::string_view text) override;

  private:
    QImage& image_;
    QFont font_;
    QColor colour_ = Qt::black;
};

// The preview page of the print form: 11906 x 16781 twips (210 x 296 mm), white, holding what was drawn on
// it until it is cleared.
class Preview_Page : public QWidget {
  public:
    explicit Preview_Page(QWidget* parent = nullptr);
    // A white page again.
    void Clear();
    QImage& Image() { return image_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QImage image_;
};

}  // namespace valkaro::print
