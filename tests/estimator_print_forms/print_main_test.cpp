// The print form of the input-data sheet: its window as the File command shows it, the preview page and its
// panning, and the print command on a printer that tests choose (a PDF file, a cancelled dialog).
#include "estimator/print/forms/print_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFrame>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include "common/twips.h"
#include "estimator/print/forms/print_forms.h"
#include "estimator/print/forms/sheet_surfaces.h"
#include "estimator/print/print_dositu_data.h"
#include "estimator/print/print_sekkei_data.h"
#include "estimator_app/frame_fixture.h"
#include "estimator_print/sheet_fixtures.h"
#include "support/font_cache_leaks.h"
#include "support/test_app.h"

using namespace valkaro;
using namespace valkaro::print;

namespace {

namespace fs = std::filesystem;

// The main window with a project open and the print form registered.
struct Print_Frame : frame_fixture::Frame {
    Print_Frame() {
        Register_Print_Forms(answers);
        g->Project_State = 2;
        g->Project_Path = "/home/sekisan/data/見本.ork";
    }
    Print_main* Open() {
        w->File_print();
        QApplication::processEvents();
        return w->findChild<Print_main*>();
    }
};

struct Geometry {
    const char* name;
    QRect twips;
};

TEST(PrintForm, CaptionsPlacesAndTabOrder) {
    Print_Frame f;
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "データ印刷");
    EXPECT_EQ(form->size(), QSize(626, 390));  // 9390 x 5850 twips
    const Geometry places[] = {
        {"Picture1", {360, 480, 8415, 3975}},  {"HScroll1", {360, 4440, 8655, 255}},
        {"VScroll1", {8760, 480, 255, 3975}},  {"Command1", {1800, 5040, 1215, 375}},
        {"Command2", {3240, 5040, 1095, 375}}, {"Command3", {4560, 5040, 1095, 375}},
    };
    for (const Geometry& p : places) {
        auto* w = form->findChild<QWidget*>(p.name);
        ASSERT_TRUE(w) << p.name;
        EXPECT_EQ(w->geometry(), QRect(common::Px(p.twips.x()), common::Px(p.twips.y()),
                                       common::Px(p.twips.width()), common::Px(p.twips.height())))
            << p.name;
    }
    // The page: 210 x 296 mm, 240 twips inside the viewport, on its top edge.
    EXPECT_EQ(form->Picture2->parentWidget(), form->Picture1);
    EXPECT_EQ(form->Picture2->geometry(), QRect(16, 0, 794, 1119));
    EXPECT_EQ(form->Command1->text(), "表　　示");
    EXPECT_EQ(form->Command2->text(), "印　　刷");
    EXPECT_EQ(form->Command3->text(), "キャンセル");
    QWidget* order[] = {form->Picture1, form->Picture2, form->HScroll1, form->VScroll1,
                        form->Command1, form->Command2, form->Command3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_EQ(order[i - 1]->nextInFocusChain(), order[i]) << order[i]->objectName().toStdString();
}

// A window of its own beside the main window, not a child in its area; the command shows the one instance.
TEST(PrintForm, FileCommandShowsItsOneWindowBesideTheMainWindow) {
    Print_Frame f;
    const int frames = static_cast<int>(f.w->Mdi()->subWindowList().size());
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(f.w->Mdi()->subWindowList().size(), frames);
    EXPECT_EQ(f.Open(), form);
    EXPECT_EQ(f.w->findChildren<Print_main*>().size(), 1);
    EXPECT_TRUE(f.answers.messages.empty());
}

TEST(PrintForm, ScrollBarsPanThePageByItsWidth) {
    Print_Frame f;
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    const int width = form->Picture2->width();
    // Both bars reach the page's far edges: 2000 shows the right edge, 7000 the bottom.
    EXPECT_GE(-Pan_Edge(form->HScroll1->maximum(), width) + form->Picture1->width(), width);
    EXPECT_GE(-Pan_Edge(form->VScroll1->maximum(), width) + form->Picture1->height(),
              form->Picture2->height());
    form->HScroll1->setMaximum(5500);
    form->HScroll1->setValue(5500);
    EXPECT_EQ(form->Picture2->x(), -width);
    EXPECT_EQ(form->Picture2->y(), 0);
    form->HScroll1->setValue(0);
    EXPECT_EQ(form->Picture2->x(), 0);  // flush, not back to its opening place
    form->VScroll1->setValue(5500);
    EXPECT_EQ(form->Picture2->y(), -width);  // the vertical edge also goes by the width
    // A thumb in motion moves nothing until it is let go.
    form->VScroll1->setSliderDown(true);
    form->VScroll1->setSliderPosition(1100);
    EXPECT_EQ(form->Picture2->y(), -width);
    form->VScroll1->setSliderDown(false);
    EXPECT_EQ(form->Picture2->y(), std::lround(-1100 / 5500.0 * width));
}

// Pixels of the page that are not white.
int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++ink;
    return ink;
}

TEST(PrintForm, PreviewShowsTheSoilPageOnAWhitePage) {
    Print_Frame f;
    sheet_fixtures::Fill_Soil(*f.g);
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    form->Set_Clock(&sheet_fixtures::Fixed_Day);
    EXPECT_EQ(Ink(form->Picture2->Image()), 0);
    form->Command1->click();
    const QImage full = form->Picture2->Image();
    EXPECT_GT(Ink(full), 1000);
    // The page and the form showing it, kept beside the tests for a person to look at.
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";
    EXPECT_TRUE(full.save(QString::fromStdString((out / "print_soil_preview.png").string())));
    form->VScroll1->setValue(100);
    EXPECT_TRUE(form->grab().save(QString::fromStdString((out / "print_main_preview.png").string())));
    // The title in dark red at (80, 0).
    bool red = false;
    for (int y = 0; y < 20 && !red; ++y)
        for (int x = 300; x < 380 && !red; ++x) red = full.pixel(x, y) == qRgb(128, 0, 0);
    EXPECT_TRUE(red);

    // After a change of the data the second drawing is the new page alone, as a fresh form draws it.
    f.g->DOSI_BOLING2.I1[1] = 0;
    f.g->DOSI_JYOKEN_2.Job_Title = "別件";
    form->Command1->click();
    QImage fresh(form->Picture2->Image().size(), QImage::Format_RGB32);
    fresh.fill(Qt::white);
    Picture_Surface surface(fresh);
    Input_Page page(*f.g, surface, sheet_fixtures::Fixed_Clock());
    Hyoji_dositu_data(page);
    EXPECT_TRUE(form->Picture2->Image() == fresh);
    EXPECT_FALSE(form->Picture2->Image() == full);
}

// A full first design page drawn as the screen draws it, kept beside the tests for a person to look at:
// both columns within the page, nothing overlapping.
TEST(PrintForm, FullDesignPageAsAPicture) {
    test_support::App();
    auto g = sheet_fixtures::Project();
    sheet_fixtures::Fill_Sekkei(*g);
    Preview_Page picture;
    Picture_Surface surface(picture.Image());
    Input_Page page(*g, surface, sheet_fixtures::Fixed_Clock());
    Print_sekkei_data1(page);
    EXPECT_GT(Ink(picture.Image()), 1000);
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";
    EXPECT_TRUE(picture.Image().save(QString::fromStdString((out / "print_design_page1.png").string())));
}

TEST(PrintForm, ClosedAndShownAgainItHasABlankPage) {
    Print_Frame f;
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    form->Command1->click();
    EXPECT_GT(Ink(form->Picture2->Image()), 0);
    QPointer<Print_main> gone = form;
    form->Command3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
    Print_main* again = f.Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(Ink(again->Picture2->Image()), 0);
}

struct Pdf_Output {
    fs::path path = fs::temp_directory_path() / ("print_form_" + std::to_string(::getpid()) + ".pdf");
    ~Pdf_Output() { fs::remove(path); }
    // The printer dialog answered with a PDF file at `path`, in landscape Letter, three copies of page 2:
    // choices the sheet does not take.
    Printer_Dialog Dialog() const {
        return [file = QString::fromStdString(path.string())](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setCopyCount(3);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 2);
            return true;
        };
    }
    QString Bytes() const {
        QFile file(QString::fromStdString(path.string()));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(file.readAll());
    }
};

template <int N>
void Test_Page(Input_Page& page) {
    page.Frame(File_Label);
    page.Print_At(10, 20 + N, "page");
}

// Five pages in their slots give five A4 portrait pages; the form stays open to print again.
TEST(PrintForm, RunToPdfGivesFiveA4PortraitPages) {
    Print_Frame f;
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    Pdf_Output pdf;
    form->Set_Printer_Dialog(pdf.Dialog());
    form->Set_Pages({&Test_Page<1>, &Test_Page<2>, &Test_Page<3>, &Test_Page<4>, &Test_Page<5>});
    form->Command2->click();
    const QString bytes = pdf.Bytes();
    EXPECT_EQ(bytes.count(QRegularExpression("/Type\\s*/Page(?!s)")), 5);
    EXPECT_EQ(bytes.count(QRegularExpression("/MediaBox\\s*\\[0 0 595(\\.0+)? 842(\\.0+)?\\]")), 5);
    EXPECT_TRUE(f.answers.messages.empty());
    EXPECT_TRUE(form->isVisible());
}

// The program's own sheet: a sheet of paper for each of its pages.
TEST(PrintForm, RunOfTheSheetToPdf) {
    Print_Frame f;
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    Pdf_Output pdf;
    form->Set_Printer_Dialog(pdf.Dialog());
    form->Command2->click();
    const auto& pages = Input_Data_Sheet();
    const auto count =
        std::count_if(pages.begin(), pages.end(), [](Page_Procedure p) { return p != nullptr; });
    EXPECT_EQ(pdf.Bytes().count(QRegularExpression("/Type\\s*/Page(?!s)")), count);
    EXPECT_TRUE(f.answers.messages.empty());
    EXPECT_TRUE(f.answers.warnings.empty());
}

TEST(PrintForm, CancelledDialogPrintsAndSaysNothing) {
    Print_Frame f;
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    static int drawn = 0;
    drawn = 0;
    form->Set_Printer_Dialog([](QWidget*, QPrinter&) { return false; });
    form->Set_Pages({nullptr, nullptr, nullptr, +[](Input_Page&) { ++drawn; }, nullptr});
    form->Command2->click();
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(f.answers.messages.empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Ink(form->Picture2->Image()), 0);
}

// An output that cannot be written is told with its reason, and the form stays open to try again.
TEST(PrintForm, UnwritableOutputIsReported) {
    Print_Frame f;
    Print_main* form = f.Open();
    ASSERT_TRUE(form);
    form->Set_Printer_Dialog([](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/nonexistent/folder/sheet.pdf");
        return true;
    });
    form->Command2->click();
    ASSERT_EQ(f.answers.warnings.size(), 1u);
    EXPECT_EQ(f.answers.warnings[0],
              "印刷できませんでした。\n/nonexistent/folder/sheet.pdf "
              "を書き込めませんでした（ファイルまたはフォルダがありません）。");
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
