// The printer of the original programs on QPrinter and QPainter: positions and sizes in millimetres from
// the top-left of the printable area, text placed by its top edge, lines, fonts, new page and end of
// document; the print dialog, the on-screen preview and PDF output when no printer is installed.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace valkaro::platform {

// One document being drawn. Begins on construction; End_Doc (or destruction) finishes it.
class Page_Printer {
  public:
    explicit Page_Printer(QPagedPaintDevice& device);
    ~Page_Printer();
    Page_Printer(const Page_Printer&) = delete;
    Page_Printer& operator=(const Page_Printer&) = delete;

    bool Active() const;
    // The device refused something after the document began: a new page, or finishing the document.
    bool Failed() const { return failed_; }
    // Font by family and size in points; an empty family keeps the current one.
    void Set_Font(const QString& family, double points, bool bold = false);
    // Colour of the texts that follow (black until set); lines stay black.
    void Set_Text_Color(const QColor& colour) { text_colour_ = colour; }
    // Text whose top-left corner is at (x, y) millimetres.
    void Text(double x_mm, double y_mm, const QString& text);
    void Line(double x1_mm, double y1_mm, double x2_mm, double y2_mm, double width_mm = 0.2);
    // Height of one line of the current font, in millimetres.
    double Line_Height() const;
    // Width of the printable area, in millimetres.
    double Page_Width() const;
    double Page_Height() const;

    // The line cursor of the original's Print statement: text at the cursor's line, then the next line.
    double Cursor_Y = 0;
    void Print_Line(const QString& text, double x_mm = 0);
    void Next_Line() { Cursor_Y += Line_Height(); }

    void New_Page();
    void End_Doc();
    int Pages() const { return pages_; }

  private:
    double Px_X(double mm) const;
    double Px_Y(double mm) const;
    QPagedPaintDevice& device_;
    QPainter painter_;
    QColor text_colour_ = Qt::black;
    int pages_ = 1;
    bool ended_ = false;
    bool failed_ = false;
};

using Draw_Function = std::function<void(Page_Printer&)>;

// Draws the document into a PDF file; false when the file could not be written.
bool Print_To_Pdf(const QString& path, const Draw_Function& draw);

// What became of a print: the user is told a failure, not a Cancel.
enum class Print_Outcome { Printed, Cancelled, Failed };
struct Print_Result {
    Print_Outcome outcome = Print_Outcome::Printed;
    QString message;  // why it failed, in Japanese
};
// A whole document printed on `printer` by `print`, which is handed the file the printer writes (empty for a
// printer) to name in its messages. A printer that writes a file (a PDF file chosen in the print dialog, or
// instead of a printer when none is installed) writes it as the programs save every file
// (common::File_Replacement): the document goes into a new file beside the chosen one, which it replaces
// once the document is complete. What stands at the name and is not to be written (a pipe or device, a file
// this user could not write, a link another user put there) is refused before anything is drawn, with the
// message of every save, and a print that fails part way leaves the old file as it was.
Print_Result Print_On_Printer(QPrinter& printer,
                              const std::function<Print_Result(const QString& file)>& print);
// The failure of a device that does not begin the document: a printer's, or that of the file it writes.
Print_Result Print_Not_Begun(const QString& file);
// Draws the document on a device that is ready (a printer chosen in its dialog, through Print_On_Printer):
// Failed when the device does not begin the document, refuses a page or cannot finish it; a printer writing
// a file names the file.
Print_Result Print_Document(QPagedPaintDevice& device, const Draw_Function& draw);
// The print dialog on `printer`; with no printer installed the user chooses a PDF file instead, which the
// printer then writes (Print_On_Printer). False when cancelled.
bool Choose_Printer(QWidget* parent, QPrinter& printer, const QString& document_name);
// A4 portrait, one copy of every page, whatever the dialog chose: for a document laid out for that sheet.
void Fix_A4_Portrait(QPrinter& printer);
// The print dialog, then the document on the chosen printer. With no printer installed the user chooses a
// PDF file instead. Cancelled when a dialog was cancelled.
Print_Result Print_With_Dialog(QWidget* parent, const QString& document_name, const Draw_Function& draw);
// The document in an on-screen preview window (modal).
void Print_Preview(QWidget* parent, const Draw_Function& draw);

}  // namespace valkaro::platform
