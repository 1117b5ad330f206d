// Page drawing in millimetres on QPrinter and QPainter.
#include "platform/printer/page_printer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace valkaro::platform {

namespace {
constexpr double Mm_Per_Inch = 25.4;
}

Page_Printer::Page_Printer(QPagedPaintDevice& device) : device_(device) {
    painter_.begin(&device_);
    QFont font = painter_.font();
    font.setPointSizeF(10);
    painter_.setFont(font);
}

Page_Printer::~Page_Printer() {
    End_Doc();
}

bool Page_Printer::Active() const {
    return painter_.isActive();
}

double Page_Printer::Px_X(double mm) const {
    return mm * device_.logicalDpiX() / Mm_Per_Inch;
}
double Page_Printer::Px_Y(double mm) const {
    return mm * device_.logicalDpiY() / Mm_Per_Inch;
}

void Page_Printer::Set_Font(const QString& family, double points, bool bold) {
    QFont font = painter_.font();
    if (!family.isEmpty()) font.setFamily(family);
    if (points > 0) font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
}

void Page_Printer::Text(double x_mm, double y_mm, const QString& text) {
    if (!Active()) return;
    const QFontMetricsF metrics(painter_.font(), &device_);
    painter_.setPen(text_colour_);
    painter_.drawText(QPointF(Px_X(x_mm), Px_Y(y_mm) + metrics.ascent()), text);
}

void Page_Printer::Line(double x1_mm, double y1_mm, double x2_mm, double y2_mm, double width_mm) {
    if (!Active()) return;
    QPen pen(Qt::black);
    pen.setWidthF(Px_X(width_mm));
    painter_.setPen(pen);
    painter_.drawLine(QPointF(Px_X(x1_mm), Px_Y(y1_mm)), QPointF(Px_X(x2_mm), Px_Y(y2_mm)));
}

double Page_Printer::Line_Height() const {
    const QFontMetricsF metrics(painter_.font(), &device_);
    return metrics.lineSpacing() * Mm_Per_Inch / device_.logicalDpiY();
}

double Page_Printer::Page_Width() const {
    return device_.width() * Mm_Per_Inch / device_.logicalDpiX();
}
double Page_Printer::Page_Height() const {
    return device_.height() * Mm_Per_Inch / device_.logicalDpiY();
}

void Page_Printer::Print_Line(const QString& text, double x_mm) {
    Text(x_mm, Cursor_Y, text);
    Next_Line();
}

void Page_Printer::New_Page() {
    if (!Active()) return;
    if (!device_.newPage()) failed_ = true;
    ++pages_;
    Cursor_Y = 0;
}

void Page_Printer::End_Doc() {
    if (ended_) return;
    ended_ = true;
    if (painter_.isActive() && !painter_.end()) failed_ = true;
}

bool Print_To_Pdf(const QString& path, const Draw_Function& draw) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    Page_Printer page(printer);
    if (!page.Active()) return false;
    draw(page);
    page.End_Doc();
    return !page.Failed() && QFileInfo(path).size() > 0;
}

Print_Result Print_Document(QPagedPaintDevice& device, const Draw_Function& draw) {
    // A printer that writes a file is told by the file's name.
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    const QString file = printer ? printer->outputFileName() : QString();
    Page_Printer page(device);
    if (!page.Active())
        return {Print_Outcome::Failed, file.isEmpty()
                                           ? QStringLiteral("プリンターが印刷を受け付けませんでした。")
                                           : file + QStringLiteral(" に書き込めませんでした。")};
    draw(page);
    page.End_Doc();
    if (page.Failed())
        return {Print_Outcome::Failed,
                file.isEmpty()
                    ? QStringLiteral("プリンターがページを受け付けなかったため、印刷は途中までです。")
                    : file + QStringLiteral(" に書き込めませんでした。")};
    return {};
}

bool Choose_Printer(QWidget* parent, QPrinter& printer, const QString& document_name) {
    printer.setDocName(document_name);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        const QString path = QFileDialog::getSaveFileName(
            parent, QStringLiteral("PDFに出力"), document_name + ".pdf", QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void Fix_A4_Portrait(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
}

Print_Result Print_With_Dialog(QWidget* parent, const QString& document_name, const Draw_Function& draw) {
    QPrinter printer(QPrinter::HighResolution);
    if (!Choose_Printer(parent, printer, document_name)) return {Print_Outcome::Cancelled, {}};
    return Print_Document(printer, draw);
}

void Print_Preview(QWidget* parent, const Draw_Function& draw) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        Page_Printer page(*target);
        draw(page);
    });
    dialog.exec();
}

}  // namespace valkaro::platform
