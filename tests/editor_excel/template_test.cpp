// The shipped template "brevak.org" and the two cover workbooks, read back from the program folder as the
// build made them: sheet names and order, the cells the builders rely on, page geometry and the markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "editor/excel/template_sheet_list.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/xlsx.h"

namespace {

namespace fs = std::filesystem;
using editor_excel::Sheet_Role;
using editor_excel::Template_Sheets;

fs::path Program_File(std::string_view name) {
    return fs::path(VALKARO_PROGRAM_DIR) / fs::path(std::u8string(name.begin(), name.end()));
}

// The shipped workbooks that carry covers: the template and both cover workbooks.
std::vector<std::string_view> Template_And_Cover_Books() {
    std::vector<std::string_view> books{"brevak.org"};
    books.insert(books.end(), std::begin(editor_excel::Cover_Book_Names),
                 std::end(editor_excel::Cover_Book_Names));
    return books;
}

class Shipped_Template : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        workbook::Read_Result read = workbook::Read_Xlsx_File(Program_File("brevak.org"));
        ASSERT_TRUE(read.ok()) << read.message;
        book_ = read.book.release();
    }
    static void TearDownTestSuite() {
        delete book_;
        book_ = nullptr;
    }
    workbook::Sheet& Sheet(std::string_view name) {
        workbook::Sheet* sheet = book_->Find_Sheet(name);
        if (!sheet) throw std::runtime_error("no sheet " + std::string(name));
        return *sheet;
    }
    static workbook::Workbook* book_;
};
workbook::Workbook* Shipped_Template::book_ = nullptr;

workbook::Cell_Pos At(std::string_view ref) {
    auto parsed = workbook::Parse_Cell_Ref(ref);
    if (!parsed) throw std::runtime_error("bad reference");
    return {parsed->row, parsed->col};
}

TEST_F(Shipped_Template, HoldsTheTwentyFourSheetsByExactNameInTheTableOrder) {
    ASSERT_EQ(book_->Sheet_Count(), static_cast<int>(Template_Sheets.size()));
    for (std::size_t i = 0; i < Template_Sheets.size(); ++i)
        EXPECT_EQ(book_->Sheet_At(static_cast<int>(i))->Name(), Template_Sheets[i].name) << i;
    // The system-check tool's upgrade compares whole names: both free covers are there, each right after
    // its model, and 新積算書横 holds 改め計, so a current template is left as it is.
    EXPECT_EQ(book_->Sheet_Index("フリータイプ縦"), book_->Sheet_Index("表書") + 1);
    EXPECT_EQ(book_->Sheet_Index("フリータイプ横"), book_->Sheet_Index("新表書横") + 1);
    EXPECT_TRUE(Sheet("新積算書横").Find(editor_excel::Adjusted_Total_Label).has_value());
    // Half-width look-alikes of the names are not there.
    EXPECT_EQ(book_->Find_Sheet("積算書C"), nullptr);
    EXPECT_EQ(book_->Find_Sheet("代価P"), nullptr);
}

// What Get_Formula reads (the formula, the text, or "" for an empty cell) of each bound cell.
struct Bound_Cell {
    const char* sheet;
    const char* cell;
    const char* content;
};

TEST_F(Shipped_Template, BoundCellsHoldTheirFormulasLabelsOrNothing) {
    const Bound_Cell cases[] = {
        // the layout-3 summary page
        {"新積算書横", "B5", ""},
        {"新積算書横", "B10", "=J22"},
        {"新積算書横", "B20", "小　計"},
        {"新積算書横", "J20", "=SUM(J14:J19)"},
        {"新積算書横", "B21", "調整額"},
        {"新積算書横", "J21", ""},
        {"新積算書横", "B22", "改め計"},
        {"新積算書横", "J22", "=SUM(J20-J21)"},
        {"新積算書横", "B23", "消費税"},
        {"新積算書横", "J23", "=SUM(J22)*0.1"},
        {"新積算書横", "B24", "合　計"},
        {"新積算書横", "J24", "=SUM(J22:J23)"},
        {"新積算書横", "J14", ""},
        {"新積算書横", "K1", ""},
        // with the separate sheet
        {"積算書Ｃ", "B8", ""},
        {"積算書Ｃ", "B10", "=J46"},
        {"積算書Ｃ", "J44", "=SUM(J14:J43)"},
        {"積算書Ｃ", "J45", ""},
        {"積算書Ｃ", "J46", "=SUM(J44-J45)"},
        {"積算書Ｃ", "J47", "=SUM(J46)*0.1"},
        {"積算書Ｃ", "J48", "=SUM(J46:J47)"},
        // page blocks: captions in row 4, lines from row 5
        {"新内訳横", "A4", "名　　称"},
        {"新内訳横", "B4", "規　　格"},
        {"新内訳横", "G4", "単位"},
        {"新内訳横", "H4", "数　量"},
        {"新内訳横", "I4", "単　価"},
        {"新内訳横", "J4", "金　　額"},
        {"新内訳横", "K4", "摘　　要"},
        {"新内訳横", "A5", ""},
        {"内訳縦Ｃ", "A4", "名　　称"},
        {"内訳縦Ｃ", "K4", "摘　　要"},
        // breakdown blocks: title row 2 and heading row 3 empty for the builder, captions in row 4
        {"新代価横", "A2", ""},
        {"新代価横", "F2", ""},
        {"新代価横", "A3", ""},
        {"新代価横", "J4", "金　　額"},
        {"新代価Ｐ横", "J29", "金　　額"},
        {"新明細横", "A4", "名　　称"},
        {"新明細横", "C4", ""},
        {"新明細Ｐ横", "A29", "名　　称"},
        {"明細縦Ｃ", "A4", "名　　称"},
        {"明細Ｐ縦Ｃ", "A54", "名　　称"},
        // the separate sheet's three blocks
        {"内訳Ｃ", "C4", ""},
        {"内訳Ｃ", "C6", "内　　　　　容"},
        {"内訳Ｃ", "C8", ""},
        {"内訳Ｃ", "A9", ""},
        {"内訳Ｃ", "J40", "=0"},
        {"内訳Ｃ", "F43", ""},
        {"内訳Ｃ", "F45", ""},
        {"内訳Ｃ", "J43", "=ROUNDDOWN(J40*F43,0)"},
        {"内訳Ｃ", "J45", "=ROUNDDOWN((J40+J43)*F45,0)"},
        {"内訳Ｃ", "A49", ""},
        {"内訳Ｃ", "K53", ""},
        {"内訳Ｃ", "K56", "=J40+J43+J45+SUM(K49:K55)"},
        {"内訳Ｃ", "J100", "=0"},
        {"内訳Ｃ", "F103", ""},
        {"内訳Ｃ", "F105", ""},
        {"内訳Ｃ", "K116", "=J100+J103+J105+SUM(K109:K115)"},
        {"内訳Ｃ", "C186", "内　　　　　容"},
        {"内訳Ｃ", "A189", ""},
        // layouts 1 and 2: B5, B10 totalling the summary lines from row 14
        {"積算書", "B5", ""},
        {"積算書", "B10", "=SUM(G14:G50)"},
        {"積算書横", "B10", "=SUM(G14:G25)"},
        {"内訳", "G4", "金　　額"},
        {"内訳横", "A4", "名　　称"},
        {"代価", "A2", ""},
        {"代価", "E4", "数　量"},
        {"代価横", "E4", "数　量"},
        {"代価Ｐ横", "E29", "数　量"},
    };
    for (const Bound_Cell& c : cases) {
        workbook::Cell_Pos at = At(c.cell);
        EXPECT_EQ(Sheet(c.sheet).Get_Formula(at.row, at.col), c.content) << c.sheet << "!" << c.cell;
    }
}

TEST_F(Shipped_Template, SummaryPageHasNothingBelowRow25AndB11ToJ12AreEmpty) {
    workbook::Sheet& sheet = Sheet("新積算書横");
    for (int r = 11; r <= 12; ++r)
        for (int c = 2; c <= 10; ++c) EXPECT_EQ(sheet.Get_Formula(r, c), "") << r << "," << c;
    auto used = sheet.Used_Range();
    ASSERT_TRUE(used);
    EXPECT_LE(used->last_row, 25);
    EXPECT_TRUE(sheet.Merges().empty() ||
                std::none_of(sheet.Merges().begin(), sheet.Merges().end(),
                             [](const workbook::Range& m) { return m.last_row >= 11 && m.first_row <= 12; }));
}

TEST_F(Shipped_Template, TemplateFormulasComputeTheStatementTotals) {
    // Filled as the builder fills them, the summary rows price the adjustment and the tax.
    workbook::Sheet& sheet = Sheet("新積算書横");
    sheet.Set_Number(14, 10, 1000000);
    sheet.Set_Number(16, 10, 200000);
    sheet.Set_Number(21, 10, 1200);
    EXPECT_EQ(sheet.Get_Value(20, 10).number, 1200000);
    EXPECT_EQ(sheet.Get_Value(22, 10).number, 1198800);
    EXPECT_EQ(sheet.Get_Value(23, 10).number, 119880);
    EXPECT_EQ(sheet.Get_Value(24, 10).number, 1318680);
    EXPECT_EQ(sheet.Get_Value(10, 2).number, 1198800);
    // The separate sheet totals its first block as the statement's closing lines price them.
    workbook::Sheet& separate = Sheet("内訳Ｃ");
    separate.Set_Formula(40, 10, "=0+J10+J12");
    separate.Set_Number(10, 10, 300000);
    separate.Set_Number(12, 10, 33333);
    separate.Set_Number(43, 6, 0.35);
    separate.Set_Number(45, 6, 0.2);
    separate.Set_Number(49, 11, 15000);
    separate.Set_Number(50, 11, 2500);
    const double direct = 333333, overhead = 116666, tech = 89999;  // ROUNDDOWN of 116666.55 and 89999.8
    EXPECT_EQ(separate.Get_Value(43, 10).number, overhead);
    EXPECT_EQ(separate.Get_Value(45, 10).number, tech);
    EXPECT_EQ(separate.Get_Value(56, 11).number, direct + overhead + tech + 17500);
}

// Block sizes: the print area ends at the block's last row, a break ends every page, and the paper is A4
// in the orientation of the name ("横" landscape).
TEST_F(Shipped_Template, EverySheetIsA4WithABreakPerPageAndItsBlockSize) {
    for (const auto& entry : Template_Sheets) {
        workbook::Sheet& sheet = Sheet(entry.name);
        const workbook::Page_Setup& page = sheet.Page();
        EXPECT_EQ(page.paper_size, 9) << entry.name;
        bool landscape = entry.name.find("横") != std::string_view::npos;
        EXPECT_EQ(page.orientation,
                  landscape ? workbook::Orientation::Landscape : workbook::Orientation::Portrait)
            << entry.name;
        ASSERT_TRUE(page.print_area) << entry.name;
        int rows = entry.rows ? entry.rows : 25;
        if (entry.role == Sheet_Role::Statement) rows = entry.rows;
        EXPECT_EQ(page.print_area->last_row, rows) << entry.name;
        int page_rows = entry.role == Sheet_Role::Separate_Sheet     ? 60
                        : entry.role == Sheet_Role::Breakdown_Double ? rows / 2
                                                                     : rows;
        if (entry.name == "代価Ｐ") page_rows = 50;  // the portrait double block is one whole page
        std::set<int> breaks;
        for (int r = page_rows; r <= rows; r += page_rows) breaks.insert(r);
        EXPECT_EQ(page.row_breaks, breaks) << entry.name;
    }
}

// Column K of the detail lines is left to the closing lines; the caption rows (名　　称 in A) head it
// 摘　　要.
TEST_F(Shipped_Template, DetailBlocksLeaveColumnKEmpty) {
    for (const char* name : {"新明細横", "新明細Ｐ横", "明細縦Ｃ", "明細Ｐ縦Ｃ"}) {
        workbook::Sheet& sheet = Sheet(name);
        for (const auto& [row, cells] : sheet.Rows()) {
            if (sheet.Get_Formula(row, 1) == "名　　称") {
                EXPECT_EQ(sheet.Get_Formula(row, 10), "金　　額") << name << " J" << row;
                EXPECT_EQ(sheet.Get_Formula(row, 11), "摘　　要") << name << " K" << row;
                continue;
            }
            if (const workbook::Cell* cell = sheet.Find_Cell(row, 11)) {
                EXPECT_TRUE(cell->formula.empty() && cell->value.Is_Empty()) << name << " K" << row;
            }
        }
    }
}

// Counts the cells of a sheet whose content holds `text`.
int Cells_Holding(workbook::Sheet& sheet, std::string_view text) {
    int count = 0;
    for (const auto& [row, cells] : sheet.Rows())
        for (const auto& [col, cell] : cells.cells)
            if (sheet.Get_Formula(row, col).find(text) != std::string::npos) ++count;
    return count;
}

TEST_F(Shipped_Template, EachCoverHoldsEachMarkerOnce) {
    for (std::string_view cover : editor_excel::Cover_Sheets)
        for (std::string_view marker : editor_excel::Cover_Markers)
            EXPECT_EQ(Cells_Holding(Sheet(cover), marker), 1) << cover << " " << marker;
}

TEST(Cover_Workbooks, HoldTheFiveCoversWithTheirMarkers) {
    for (std::string_view name : editor_excel::Cover_Book_Names) {
        workbook::Read_Result read = workbook::Read_Xlsx_File(Program_File(name));
        ASSERT_TRUE(read.ok()) << name << ": " << read.message;
        ASSERT_EQ(read.book->Sheet_Count(), 5) << name;
        for (std::string_view cover : editor_excel::Cover_Sheets) {
            workbook::Sheet* sheet = read.book->Find_Sheet(cover);
            ASSERT_NE(sheet, nullptr) << name << " " << cover;
            for (std::string_view marker : editor_excel::Cover_Markers)
                EXPECT_EQ(Cells_Holding(*sheet, marker), 1) << name << " " << cover << " " << marker;
        }
    }
}

// The covers of the template and of both cover workbooks note the consumption tax at the rate in force,
// 10 %: the three covers that note it, each once.
TEST(Cover_Workbooks, NoteTheTaxRateInForce) {
    for (std::string_view name : Template_And_Cover_Books()) {
        workbook::Read_Result read = workbook::Read_Xlsx_File(Program_File(name));
        ASSERT_TRUE(read.ok()) << name << ": " << read.message;
        int notes = 0;
        for (std::string_view cover : editor_excel::Cover_Sheets) {
            workbook::Sheet* sheet = read.book->Find_Sheet(cover);
            ASSERT_NE(sheet, nullptr) << name << " " << cover;
            EXPECT_EQ(Cells_Holding(*sheet, "（消費税は"), Cells_Holding(*sheet, "（消費税は10％）"))
                << name << " " << cover;
            notes += Cells_Holding(*sheet, "（消費税は10％）");
        }
        EXPECT_EQ(notes, 3) << name;
    }
}

// Every era date of the shipped workbooks names its locale, as the builders' own do: the date marker cells of
// the covers in the template and in both cover workbooks carry workbook::Era_Date_Format, and no cell shows
// the era without it.
TEST(Cover_Workbooks, EraDatesNameTheirLocale) {
    for (std::string_view name : Template_And_Cover_Books()) {
        workbook::Read_Result read = workbook::Read_Xlsx_File(Program_File(name));
        ASSERT_TRUE(read.ok()) << name << ": " << read.message;
        int dates = 0;
        for (const std::string& sheet_name : read.book->Sheet_Names()) {
            workbook::Sheet& sheet = *read.book->Find_Sheet(sheet_name);
            for (const auto& [row, cells] : sheet.Rows())
                for (const auto& [col, cell] : cells.cells) {
                    const std::string& format = sheet.Style_Of(row, col).number_format;
                    if (format.find("ggg") == std::string::npos) continue;
                    EXPECT_EQ(format, workbook::Era_Date_Format)
                        << name << " " << sheet_name << " " << workbook::Cell_Name(row, col);
                    const std::string marker = sheet.Get_Formula(row, col);
                    if (marker == "★工期１" || marker == "★工期２" || marker == "★日付") ++dates;
                }
        }
        EXPECT_EQ(dates, 3 * static_cast<int>(editor_excel::Cover_Sheets.size())) << name;
    }
}

}  // namespace
