// Page drawing in millimetres on QPrinter and QPainter.
#include "platform/printer/page_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "common/file_replace.h"
#include "platform/desktop/message_box.h"

namespace valkaro::platform {

namespace {
constexpr double Mm_Per_Inch = 25.4;

// A print to a file that did not get there whole.
Print_Result Not_Written(const QString& file) {
    return {Print_Outcome::Failed, file + QStringLiteral(" に書き込めませんでした。")};
}
}  // namespace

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
    return Print_Document(printer, draw).outcome == Print_Outcome::Printed;
}

namespace {

// Whether the file of `fd` holds a whole PDF document: its header, and the end-of-file mark written last. The
// writer does not say when the disk refused some of its bytes; a document cut short lacks its end.
bool Whole_Pdf(int fd) {
    struct stat written {};
    if (::fstat(fd, &written) != 0) return false;
    char head[5];
    if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
        std::string_view(head, sizeof head) != "%PDF-")
        return false;
    char tail[32];
    const off_t from = written.st_size > static_cast<off_t>(sizeof tail) ? written.st_size - sizeof tail : 0;
    const ssize_t n = ::pread(fd, tail, sizeof tail, from);
    return n > 0 &&
           std::string_view(tail, static_cast<std::size_t>(n)).find("%%EOF") != std::string_view::npos;
}

// The printer's output for the time of a print: the new file, by its descriptor; the chosen file after.
class Output_Redirected {
  public:
    Output_Redirected(QPrinter& printer, int fd)
        : printer_(printer), chosen_(printer.outputFileName()), fd_(fd) {
        // The printer opens its output by name. The new file's own name stands in the chosen file's folder,
        // where another user may have put anything in its place since; the descriptor's name reaches the file
        // made, whatever stands at its name now.
        printer_.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd_));
    }
    ~Output_Redirected() {
        printer_.setOutputFileName(chosen_);
        ::close(fd_);
    }
    Output_Redirected(const Output_Redirected&) = delete;
    Output_Redirected& operator=(const Output_Redirected&) = delete;

  private:
    QPrinter& printer_;
    QString chosen_;
    int fd_;
};

}  // namespace

Print_Result Print_On_Printer(QPrinter& printer,
                              const std::function<Print_Result(const QString& file)>& print) {
    const QString chosen = printer.outputFileName();
    if (chosen.isEmpty()) return print(chosen);
    common::File_Replacement file{std::filesystem::path(chosen.toStdString())};
    const int fd = file.Duplicate_Descriptor();
    if (fd < 0) {
        if (file.Ok()) file.Fail(errno);
        return {Print_Outcome::Failed, QString::fromStdString(file.Commit().message)};
    }
    Print_Result result;
    {
        const Output_Redirected output(printer, fd);
        result = print(chosen);
        if (result.outcome == Print_Outcome::Printed && !Whole_Pdf(fd))
            result = Not_Written(chosen);
    }
    if (result.outcome != Print_Outcome::Printed) return result;
    const common::Write_Result written = file.Commit();
    if (!written.ok) return {Print_Outcome::Failed, QString::fromStdString(written.message)};
    return result;
}

Print_Result Print_Not_Begun(const QString& file) {
    if (!file.isEmpty()) return Not_Written(file);
    return {Print_Outcome::Failed, QStringLiteral("プリンターが印刷を受け付けませんでした。")};
}

Print_Result Print_Document(QPagedPaintDevice& device, const Draw_Function& draw) {
    const auto print = [&](const QString& file) -> Print_Result {
        Page_Printer page(device);
        if (!page.Active()) return Print_Not_Begun(file);
        draw(page);
        page.End_Doc();
        if (page.Failed() && !file.isEmpty()) return Not_Written(file);
        if (page.Failed())
            return {Print_Outcome::Failed,
                    QStringLiteral("プリンターがページを受け付けなかったため、印刷は途中までです。")};
        return {};
    };
    auto* printer = dynamic_cast<QPrinter*>(&device);
    return printer ? Print_On_Printer(*printer, print) : print({});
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
    // The preview prints on the same printer: into a PDF file when the user chooses one there.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        const Print_Result result = Print_Document(*target, draw);
        if (result.outcome == Print_Outcome::Failed)
            Message_Box(&dialog, QMessageBox::Warning, dialog.windowTitle(), result.message);
    });
    dialog.exec();
}

}  // namespace valkaro::platform
