// The print preview of sheets: each page on its own paper and printed from there, the toolbar whole at
// the opening size, and pictures of nimboEdit's sample workbook as the preview shows them.
#include "platform/workbook_view/print_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"
#include "support/cut_texts.h"
#include "support/fixture_workbook.h"
#include "support/font_cache_leaks.h"
#include "support/statement_fixture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace workbook_view {
namespace {

using namespace workbook;
namespace fs = std::filesystem;

// Where pictures are kept for a person to look at: the tests folder of the build.
std::string Pictures() {
    return (fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests").string();
}

// Shows the preview and hands the open dialog to `inspect`, then closes it, whatever `inspect` found.
void With_Preview(Workbook& book, const std::vector<std::string>& sheets, QWidget* parent,
                  const std::function<void(QWidget&)>& inspect) {
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            inspected = true;
            inspect(*dialog);
            dialog->close();
        }
    });
    Show_Print_Preview(book, sheets, parent);
    EXPECT_TRUE(inspected) << "no preview was shown";
}

// The toolbar actions of a window whose buttons are not on screen: pushed into the toolbar's » menu.
QStringList Hidden_Actions(QWidget& window) {
    QStringList hidden;
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            QWidget* button = bar->widgetForAction(action);
            if (!button || !button->isVisible() || !bar->rect().contains(button->geometry()))
                hidden << (action->text().isEmpty() ? action->objectName() : action->text());
        }
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbarext_button"));
        if (more && more->isVisible()) hidden << QStringLiteral("»");
    }
    return hidden;
}

// A cover of one portrait page.
Sheet& Add_Cover(Workbook& book) {
    Sheet* cover = nullptr;
    book.Add_Sheet("鑑", &cover);
    cover->Page().print_area = Range{1, 1, 40, 8};
    cover->Set_Text(3, 2, "業 務 委 託 料 内 訳 書");
    return *cover;
}

// A statement on landscape B4 paper, two pages of eleven columns whose last, 備考, has a thick right edge.
Sheet& Add_Statement(Workbook& book) {
    Sheet* sheet = nullptr;
    book.Add_Sheet("計算書", &sheet);
    sheet->Page().orientation = Orientation::Landscape;
    sheet->Page().paper_size = 12;
    sheet->Page().print_area = Range{1, 1, 50, 11};
    sheet->Page().row_breaks = {25};
    for (int c = 1; c <= 11; ++c) sheet->Set_Column_Width(c, c == 2 ? 40 : 12);
    Style edge;
    edge.right = Border_Line::Thick;
    sheet->Set_Style(Range{1, 11, 50, 11}, edge);
    for (int r = 1; r <= 50; ++r) {
        sheet->Set_Text(r, 2, "測量作業 " + std::to_string(r));
        sheet->Set_Number(r, 10, 1000 * r);
        sheet->Set_Text(r, 11, "備考");
    }
    return *sheet;
}

QAction* Action(QWidget& window, const char* text) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QString::fromUtf8(text)) return action;
    return nullptr;
}

void Choose_Zoom(QWidget& window, const char* text) {
    QComboBox* box = window.findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->setCurrentText(QString::fromUtf8(text));
}

// Dark pixels of a picture in the columns x - 2 .. x + 2.
int Ink_Near(const QImage& image, int x) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int c = std::max(0, x - 2); c <= std::min(image.width() - 1, x + 2); ++c)
            if (qGray(image.pixel(c, y)) < 128) ++dark;
    return dark;
}

TEST(Print_Preview, EachPageIsShownOnThePaperOfItsOwnSheet) {
    test_support::App();
    Workbook book;
    Add_Cover(book);
    Sheet& statement = Add_Statement(book);
    With_Preview(
        book, {"鑑", "計算書"}, nullptr, [&](QWidget& dialog) {
            auto* preview = qobject_cast<Print_Preview*>(&dialog);
            ASSERT_NE(preview, nullptr)
                << "the preview is not ours: it cannot show its pages on different papers";
            ASSERT_EQ(preview->Page_Count(), 3);
            struct Paper {
                QPageLayout::Orientation orientation;
                double width_mm, height_mm;
            };
            const Paper papers[] = {{QPageLayout::Portrait, 210, 297},
                                    {QPageLayout::Landscape, 364, 257},
                                    {QPageLayout::Landscape, 364, 257}};
            for (int page = 0; page < 3; ++page) {
                const QPageLayout layout = preview->Page_Layout(page);
                const QSizeF size = layout.fullRect(QPageLayout::Millimeter).size();
                const Paper& paper = papers[page];
                EXPECT_EQ(layout.orientation(), paper.orientation) << page;
                EXPECT_NEAR(size.width(), paper.width_mm, 0.5) << page;
                EXPECT_NEAR(size.height(), paper.height_mm, 0.5) << page;
            }

            // The first statement page at its real size: B4 across, the right edge of 備考 on the paper.
            Choose_Zoom(dialog, "100%");
            EXPECT_FALSE(Action(dialog, "前のページ")->isEnabled());
            Action(dialog, "次のページ")->trigger();
            EXPECT_EQ(preview->Current_Page(), 1);
            QLabel* number = nullptr;
            for (QLabel* label : dialog.findChildren<QLabel*>())
                if (label->text().contains('/')) number = label;
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->text(), QStringLiteral("2 / 3"));
            const QImage shown = preview->Shown_Page();
            ASSERT_FALSE(shown.isNull());
            EXPECT_NEAR(double(shown.width()) / shown.height(), 364.0 / 257, 0.01);
            const double pixels_per_point = shown.width() / (364 / 25.4 * 72);
            double right = statement.Page().margin_left * 72;
            for (int c = 1; c <= 11; ++c) right += Column_Points(statement, c);
            const int edge = static_cast<int>(right * pixels_per_point);
            ASSERT_LT(edge, shown.width() - 10);
            EXPECT_GT(Ink_Near(shown, edge), shown.height() / 3) << "the right edge of 備考 at x " << edge;
            Action(dialog, "次のページ")->trigger();
            EXPECT_FALSE(Action(dialog, "次のページ")->isEnabled());
            EXPECT_EQ(number->text(), QStringLiteral("3 / 3"));
        });
}

// A job without pages (an empty sheet, a sheet that is not there) opens with nothing to show or print.
TEST(Print_Preview, AJobWithoutPagesHasNothingToShowOrPrint) {
    test_support::App();
    Workbook book;
    Sheet* blank = nullptr;
    book.Add_Sheet("空", &blank);
    With_Preview(book, {"空", "ない"}, nullptr, [&](QWidget& dialog) {
        auto* preview = qobject_cast<Print_Preview*>(&dialog);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Page_Count(), 0);
        EXPECT_TRUE(preview->Shown_Page().isNull());
        for (const char* command : {"印刷", "前のページ", "次のページ"})
            EXPECT_FALSE(Action(dialog, command)->isEnabled()) << command;
        bool zero = false;
        for (QLabel* label : dialog.findChildren<QLabel*>()) zero = zero || label->text() == "0 / 0";
        EXPECT_TRUE(zero);
    });
}

// Pages of a PDF file: the size of each page, "w×h" in points, one after the other.
std::string Pdf_Page_Sizes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    QStringList sizes;
    static const QRegularExpression media(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (auto it = media.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        sizes << QStringLiteral("%1×%2")
                     .arg(qRound(match.captured(1).toDouble()))
                     .arg(qRound(match.captured(2).toDouble()));
    }
    return sizes.join(' ').toStdString();
}

// 印刷 asks for the printer (a PDF file on a machine without one), prints every page on its own paper and
// closes the preview.
TEST(Print_Preview, PrintsEachPageOnItsOwnPaperAndCloses) {
    test_support::App();
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed; nothing is printed";
    test_support::Temp_Folder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "計算書.pdf").string());
    Workbook book;
    Add_Cover(book);
    Add_Statement(book);
    bool closed = false;
    With_Preview(book, {"鑑", "計算書"}, nullptr, [&](QWidget& dialog) {
        QAction* print = Action(dialog, "印刷");
        ASSERT_NE(print, nullptr);
        QTimer::singleShot(0, [&] {
            QWidget* asked = QApplication::activeModalWidget();
            auto* files = qobject_cast<QFileDialog*>(asked);
            if (!files) {
                ADD_FAILURE() << "no file dialog for the PDF";
                if (asked) asked->close();
                return;
            }
            files->selectFile(pdf);
            static_cast<QDialog*>(files)->accept();  // as the dialog's own 保存 button does
        });
        print->trigger();
        closed = !dialog.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Pdf_Page_Sizes(pdf), "595×842 1032×729 1032×729");
}

TEST(Print_Preview, OpensAtNineTenthsOfTheScreenOverItsOwnerAndStaysOnIt) {
    const QRect screen(0, 0, 1024, 728);  // 1024×768 less a panel
    struct Case {
        const char* what;
        int toolbar_width;
        QRect owner;
        QRect expected;
    };
    const Case cases[] = {
        {"centred over its owner", 500, QRect(212, 164, 600, 400), QRect(51, 36, 921, 655)},
        {"owner at the corner", 500, QRect(0, 0, 300, 200), QRect(8, 32, 921, 655)},
        {"no owner", 500, QRect(), QRect(51, 36, 921, 655)},
        {"toolbar wider than nine tenths", 1000, QRect(), QRect(12, 36, 1000, 655)},
        {"toolbar wider than the screen", 2000, QRect(), QRect(8, 36, 1008, 655)},
    };
    for (const Case& c : cases) {
        const QRect placed = Preview_Geometry(screen, c.toolbar_width, c.owner);
        EXPECT_EQ(placed, c.expected) << c.what << ": " << placed.x() << "," << placed.y() << " "
                                      << placed.width() << "×" << placed.height();
    }
}

TEST(Print_Preview, ZoomFitsThePageOrItsWidthOrShowsItsRealSize) {
    const QSizeF portrait(595, 842), landscape(842, 595), room(600, 450);
    struct Case {
        const char* what;
        QSizeF paper, room;
        Zoom zoom;
        double scale;
    };
    const Case cases[] = {
        {"whole portrait page: by its height", portrait, room, {Zoom_Kind::Whole_Page, 0}, 450.0 / 842},
        {"width of a landscape page: no scroll bar",
         landscape,
         room,
         {Zoom_Kind::Page_Width, 0},
         600.0 / 842},
        {"width of a portrait page: room for the scroll bar",
         portrait,
         room,
         {Zoom_Kind::Page_Width, 0},
         585.0 / 595},
        {"150 % of the real size", landscape, room, {Zoom_Kind::Percent, 150}, 96.0 / 72 * 1.5},
        {"a window shrunk to nothing", landscape, {0, 0}, {Zoom_Kind::Whole_Page, 0}, 0.05},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Preview_Scale(c.paper, c.room, c.zoom, 96, 15), c.scale, 1e-9) << c.what;
}

// The preview opens showing its whole toolbar, within the screen and 1024×768, over its owner; its picture
// is kept beside the tests.
TEST(Print_Preview, OpensWithItsWholeToolbarWithinTheScreen) {
    test_support::App();
    Workbook book;
    Add_Cover(book);
    QWidget owner;
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    owner.resize(400, 300);
    owner.move(available.center() - owner.rect().center());
    owner.show();
    With_Preview(book, {"鑑"}, &owner, [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷プレビュー"));
        const QStringList hidden = Hidden_Actions(dialog);
        EXPECT_TRUE(hidden.isEmpty()) << "at " << dialog.width() << "×" << dialog.height()
                                      << " the toolbar hides: " << hidden.join(", ").toStdString();
        // The commands, and the zoom choices of its box.
        QStringList texts;
        for (QToolBar* bar : dialog.findChildren<QToolBar*>())
            for (QAction* action : bar->actions()) texts << action->text();
        for (QComboBox* box : dialog.findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        for (const char* text :
             {"印刷", "前のページ", "次のページ", "ページ全体", "幅に合わせる", "100%", "閉じる"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        const QRect frame = dialog.frameGeometry();
        EXPECT_LE(frame.width(), 1024);
        EXPECT_LE(frame.height(), 768);
        EXPECT_TRUE(available.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
        const QPoint off = dialog.geometry().center() - owner.geometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << "not centred over its owner";
        EXPECT_TRUE(dialog.grab().save(QString::fromStdString(Pictures() + "/preview_window.png")));
    });
}

// Dark pixels within `band` pixels of the right or bottom edge of a picture: ink that ran off the paper.
int Ink_At_The_Edges(const QImage& image, int band) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x >= image.width() - band || y >= image.height() - band) && qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// nimboEdit's workbook of the surveying sample with the output settings as shipped (the portrait cover
// 集計(縦)), previewed as the window shows it; the pictures of a cover page, a statement page and a
// breakdown block page are kept beside the tests.
TEST(Print_Preview_Pictures, CoverStatementAndBreakdownBlockOfTheSurveyingSample) {
    test_support::App();
    statement_fixture::Fixture_Workbook built;
    built.model.Progress_Scale = 40;
    ASSERT_NO_FATAL_FAILURE(
        built.Build(fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat"));
    editor_excel::Excel_Context& ctx = built.ctx;
    const std::vector<std::string> sheets = editor_excel::Output_Sheets(ctx);
    ASSERT_EQ(sheets, (std::vector<std::string>{"鑑", "計算書"}));

    // The page of the first breakdown block: the one that holds the title line of 第 1 表.
    Sheet& statement = *ctx.book->Find_Sheet("計算書");
    int title = 0;
    for (const auto& [row, cells] : statement.Rows())
        if (!title && statement.Get_Formula(row, 1).rfind("第 1 表", 0) == 0) title = row;
    ASSERT_NE(title, 0);
    const std::vector<Job_Page> pages = Job_Pages(*ctx.book, sheets);
    int block = -1;
    for (std::size_t k = 0; k < pages.size(); ++k)
        if (pages[k].sheet == &statement && pages[k].cells.first_row <= title &&
            title <= pages[k].cells.last_row)
            block = static_cast<int>(k);
    ASSERT_GT(block, 1);

    With_Preview(*ctx.book, sheets, nullptr, [&](QWidget& dialog) {
        auto* preview = qobject_cast<Print_Preview*>(&dialog);
        ASSERT_NE(preview, nullptr);
        Choose_Zoom(dialog, "100%");
        struct Picture {
            int page;
            bool landscape;
            const char* file;
        };
        // Job page 2 is the statement's summary page; page 3 holds its first item lines.
        const Picture pictures[] = {{0, false, "preview_cover.png"},
                                    {2, true, "preview_statement.png"},
                                    {block, true, "preview_breakdown_block.png"}};
        for (const Picture& picture : pictures) {
            preview->Show_Page(picture.page);
            const QImage shown = preview->Shown_Page();
            ASSERT_FALSE(shown.isNull()) << picture.file;
            EXPECT_EQ(shown.width() > shown.height(), picture.landscape) << picture.file;
            EXPECT_EQ(Ink_At_The_Edges(shown, 4), 0) << picture.file;
            const fs::path out = fs::path(Pictures()) / picture.file;
            EXPECT_TRUE(shown.save(QString::fromStdString(out.string()))) << out;
        }
    });
}

// nimboEdit's workbooks of the shipped samples, in either statement type, show every text whole: the
// item names of the statement shrink within their merged column, the soil investigation's outline on the
// portrait cover within its line.
TEST(Print_Preview_Texts, NimboEditsSamplesShowEveryTextWhole) {
    test_support::App();
    for (const test_support::Sample_Result& sample : test_support::Sample_Results) {
        statement_fixture::Fixture_Workbook built;
        ASSERT_NO_FATAL_FAILURE(built.Build(fs::path(VALKARO_FIXTURES_DIR) / sample.path));
        EXPECT_EQ(test_support::Cut_Texts(*built.ctx.book, editor_excel::Output_Sheets(built.ctx)),
                  std::vector<std::string>{})
            << sample.path;
    }
}

// The design on the separate sheet 内訳書 as the preview shows it: a design of few items (a surveying
// estimate whose design is road and intersection design with an extra item of direct personnel cost), and the
// surveying sample's design of 58 items numbered from 83 over the five pages of the form, in either statement
// type. Every text whole, no number too wide for its cell ("###", here or on the statement sheet beside it), and
// the one 合　　計 the design table's;
// the pictures of the sample's pages are kept beside the tests.
TEST(Print_Preview_Texts, TheDesignOnTheSeparateSheetShowsEveryTextWholeAndTheTablesTotal) {
    test_support::App();
    struct Case {
        const char* path;
        int pages;
        const char* pictures;  // the pictures' names, with the page's number; none when empty
    };
    const Case cases[] = {
        {"domain_sekkei_calc/road_design_summary.dat", 1, ""},
        {"domain_sekkei_calc/design_sample_summary.dat", 5, "preview_separate_sheet_"},
        {"domain_sekkei_calc/design_sample_detail.dat", 5, "preview_separate_sheet_detail_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        statement_fixture::Fixture_Workbook built;
        built.ctx.Separate_Flag = "F";
        ASSERT_NO_FATAL_FAILURE(built.Build(fs::path(VALKARO_FIXTURES_DIR) / c.path));
        EXPECT_EQ(test_support::Cut_Texts(*built.ctx.book, {"内訳書"}), std::vector<std::string>{});
        // The statement sheet beside it is portrait and narrower than the statements without 内訳書: the
        // overhead line's base, the detail blocks' class quantities and amounts, the blocks' headings and a
        // worked-out travel allowance, all whole.
        const std::vector<std::string> cut = test_support::Cut_Texts(*built.ctx.book, {"計算書"});
        EXPECT_EQ(std::vector<std::string>(cut.begin(), cut.begin() + std::min<std::size_t>(cut.size(), 10)),
                  std::vector<std::string>{})
            << cut.size() << " cut";
        // Each of its 50-row pages prints on a page of its own, a unit-price table's too (its rows are drawn
        // for the landscape page): no page breaks inside one and leaves its last rows on a page of their own.
        {
            workbook::Sheet& statement = built.ctx.Sheet_Named("計算書");
            for (const Page_Cells& page : Paginate(statement))
                EXPECT_EQ(page.first_row % 50, 1) << page.first_row << "-" << page.last_row;
        }
        // The statement sheet's amount beside it, nine digits (896,389,814) in its narrow column.
        int amounts = 0;
        for (const test_support::Page_Text& text : test_support::Page_Texts(*built.ctx.book, {"計算書"}))
            if (text.where == "計算書!B10") {
                ++amounts;
                EXPECT_NE(text.text.find_first_not_of('#'), std::string::npos) << text.text;
            }
        EXPECT_EQ(amounts, 1);
        const editor::Estimate_Table* design = nullptr;
        for (const editor::Estimate_Table& table : built.model.Estimate_Tables)
            if (table.Domain_Name == "設計業務") design = &table;
        ASSERT_NE(design, nullptr);
        workbook::Sheet& sheet = built.ctx.Sheet_Named("内訳書");
        std::vector<double> totals;
        for (const auto& [row, cells] : sheet.Rows())
            if (workbook::Value_Text(sheet.Get_Value(row, 1)) == "合　　計")
                totals.push_back(sheet.Get_Value(row, 11).number);
        EXPECT_EQ(totals, std::vector<double>{static_cast<double>(design->Total_Flag)});

        const std::vector<Job_Page> pages = Job_Pages(*built.ctx.book, {"内訳書"});
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.pages));
        if (!*c.pictures) continue;
        With_Preview(*built.ctx.book, {"内訳書"}, nullptr, [&](QWidget& dialog) {
            auto* preview = qobject_cast<Print_Preview*>(&dialog);
            ASSERT_NE(preview, nullptr);
            Choose_Zoom(dialog, "100%");
            for (int page = 0; page < c.pages; ++page) {
                preview->Show_Page(page);
                const QImage shown = preview->Shown_Page();
                ASSERT_FALSE(shown.isNull()) << page;
                EXPECT_EQ(Ink_At_The_Edges(shown, 4), 0) << page;
                const fs::path out = fs::path(Pictures()) / (c.pictures + std::to_string(page + 1) + ".png");
                EXPECT_TRUE(shown.save(QString::fromStdString(out.string()))) << out;
            }
        });
    }
}

}  // namespace
}  // namespace workbook_view
