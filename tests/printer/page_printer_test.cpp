// The printer layer on PDF: pages counted in the written file, text placed by its top edge, and the price
// lists at 50 and 70 rows a page.
#include "platform/printer/page_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <filesystem>
#include <memory>

#include "estimator/calc/forms/price_lists.h"
#include "support/test_app.h"

using namespace valkaro;

namespace {

class Printer_Test : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test_support::App(); }
    void SetUp() override {
        path = QString::fromStdString(
            (std::filesystem::temp_directory_path() / ("printer_test_" + std::to_string(::getpid()) + ".pdf"))
                .string());
    }
    void TearDown() override { QFile::remove(path); }
    // Pages of a PDF: the page objects, "/Type /Page" not followed by "s".
    int Pdf_Pages() {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString bytes = QString::fromLatin1(file.readAll());
        return static_cast<int>(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    }
    QString path;
};

TEST_F(Printer_Test, NewPageAddsPagesToThePdf) {
    ASSERT_TRUE(platform::Print_To_Pdf(path, [](platform::Page_Printer& page) {
        page.Text(10, 10, QStringLiteral("一頁目"));
        page.Line(0, 0, 100, 0);
        page.New_Page();
        page.Text(10, 10, QStringLiteral("二頁目"));
        page.New_Page();
        EXPECT_EQ(page.Pages(), 3);
        EXPECT_GT(page.Page_Width(), 150);
        EXPECT_GT(page.Line_Height(), 2);
    }));
    EXPECT_EQ(Pdf_Pages(), 3);
}

TEST_F(Printer_Test, TextIsPlacedByItsTopEdge) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(3937);  // 100 dpi
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    // An image is no paged device; draw the same way the layer does: top at 10 mm is 39 pixels.
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPointSize(20);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &image);
    painter.drawText(QPointF(10, 10 * 100 / 25.4 + metrics.ascent()), QStringLiteral("H"));
    painter.end();
    int top = -1;
    for (int y = 0; y < image.height() && top < 0; ++y)
        for (int x = 0; x < 60; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = y;
                break;
            }
    EXPECT_GE(top, 39);
    EXPECT_LT(top, 39 + metrics.height());
}

TEST_F(Printer_Test, PriceListsBreakPagesAtFiftyAndSeventyRows) {
    struct Case {
        bool material;
        int rows;
        int pages;
    };
    auto labour = std::make_unique<Unit_Price_Table_Record>();
    auto material = std::make_unique<Material_Price_Table_Record>();
    for (int r = 1; r <= 50; ++r) {
        labour->Code[r] = "C" + std::to_string(r);
        labour->Name[r] = "技師長";
        labour->Price_1[r] = 1234567 * r;
    }
    for (int r = 1; r <= 300; ++r) {
        material->Code[r] = "M" + std::to_string(r);
        material->Price_1[r] = "1500";
    }
    for (const Case& c :
         {Case{false, 0, 1}, Case{false, 50, 1}, Case{true, 70, 1}, Case{true, 71, 2}, Case{true, 141, 3}}) {
        ASSERT_TRUE(platform::Print_To_Pdf(path, [&](platform::Page_Printer& page) {
            if (c.material) {
                calc::Draw_Material_List(page, *material, c.rows, QStringLiteral("2024年4月1日"));
            } else {
                calc::Draw_Labour_List(page, *labour, c.rows, QStringLiteral("2024年4月1日"));
            }
        }));
        EXPECT_EQ(Pdf_Pages(), c.pages) << c.rows;
    }
}

// A device that takes the first page and refuses the next, as a printer that runs out of paper.
class Refusing_Writer : public QPdfWriter {
  public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return false; }
};

// A refused page is a failure with its reason, told apart from a print that went through.
TEST_F(Printer_Test, RefusedPageIsAFailureNotACancel) {
    Refusing_Writer refusing(path);
    const platform::Print_Result failed = platform::Print_Document(refusing, [](platform::Page_Printer& page) {
        page.Print_Line("1");
        page.New_Page();
        page.Print_Line("2");
    });
    EXPECT_EQ(failed.outcome, platform::Print_Outcome::Failed);
    EXPECT_TRUE(failed.message.contains("ページを受け付けなかった"));
    QPdfWriter writer(path);
    const platform::Print_Result printed = platform::Print_Document(writer, [](platform::Page_Printer& page) {
        page.Print_Line("1");
        page.New_Page();
    });
    EXPECT_EQ(printed.outcome, platform::Print_Outcome::Printed);
}

// The page contents of a PDF, inflated: what the pages draw, with their colours.
QByteArray Pdf_Content(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QByteArray content;
    for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 1)) {
        if (at >= 3 && bytes.mid(at - 3, 3) == "end") continue;
        const qsizetype dictionary = bytes.lastIndexOf("<<", at);
        if (!bytes.mid(dictionary, at - dictionary).contains("/FlateDecode")) continue;
        qsizetype start = at + 6;
        if (bytes.mid(start, 2) == "\r\n") start += 2;
        else if (bytes.mid(start, 1) == "\n") start += 1;
        const qsizetype end = bytes.indexOf("endstream", start);
        if (end < 0) break;
        // qUncompress wants the size first; it grows its buffer past a small guess.
        QByteArray data("\0\0\x10\0", 4);
        data += bytes.mid(start, end - start);
        content += qUncompress(data);
    }
    return content;
}

// A text takes the colour set before it; lines stay black.
TEST_F(Printer_Test, TextColourReachesThePage) {
    ASSERT_TRUE(platform::Print_To_Pdf(path, [](platform::Page_Printer& page) {
        page.Set_Text_Color(QColor(128, 0, 0));
        page.Text(10, 10, QStringLiteral("表題"));
        page.Line(0, 30, 100, 30);
    }));
    const QByteArray content = Pdf_Content(path);
    // The fill colour of the text, the stroke colour of the line.
    EXPECT_TRUE(QString::fromLatin1(content).contains(QRegularExpression("0\\.50196\\d* 0 0 scn")))
        << content.toStdString();
    EXPECT_TRUE(content.contains("0 0 0 SCN")) << content.toStdString();
}

// Whatever the dialog chose, a sheet laid out for A4 portrait prints once on A4 portrait, every page.
TEST(Printer_Paper, FixedToA4PortraitOneCopyOfEveryPage) {
    test_support::App();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(4);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    platform::Fix_A4_Portrait(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
}

}  // namespace
