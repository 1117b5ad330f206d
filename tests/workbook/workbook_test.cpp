// Sheet and row operations of the workbook: the reference updates the builders rely on.
#include "platform/workbook/workbook.h"

#include <gtest/gtest.h>

namespace workbook {
namespace {

constexpr int J = 10;

// A statement-like sheet: values in J14..J19, subtotal formulas below, and a template page sheet.
class Operations : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(book.Add_Sheet("計算書", &main).ok);
        ASSERT_TRUE(book.Add_Sheet("新内訳横", &page).ok);
        ASSERT_TRUE(book.Add_Sheet("鑑", &cover).ok);
        for (int row = 14; row <= 19; ++row) main->Set_Number(row, J, row * 10);
        main->Set_Formula(20, J, "=SUM(J14:J19)");
        main->Set_Formula(21, J, "=SUM(J20)*0.05");
        main->Set_Formula(22, J, "=SUM(J20:J21)");
        cover->Set_Formula(3, 2, "=計算書!J22");
        // Template page: a heading and a line formula that refers to its own row.
        page->Set_Text(1, 11, "Page");
        page->Set_Number(5, 8, 2);
        page->Set_Number(5, 9, 150);
        page->Set_Formula(5, J, "=ROUNDDOWN($H5*I5,0)");
        page->Set_Row_Height(1, 20);
        page->Merge(Range{2, 1, 2, 3});
        page->Set_Number_Format(Range{5, J, 5, J}, "###,##0 ");
    }
    Workbook book;
    Sheet* main = nullptr;
    Sheet* page = nullptr;
    Sheet* cover = nullptr;
};

TEST_F(Operations, InsertCopiedRowsShiftsReferencesBelow) {
    ASSERT_TRUE(book.Insert_Copied_Rows(*page, 1, 5, *main, 16).ok);
    // Rows 16.. moved down by five: J21 is now J26 and points at J25.
    EXPECT_EQ(main->Get_Formula(26, J), "=SUM(J25)*0.05");
    EXPECT_EQ(main->Get_Formula(25, J), "=SUM(J14:J24)");  // the range spans the insertion and grows
    EXPECT_EQ(main->Get_Formula(27, J), "=SUM(J25:J26)");
    EXPECT_EQ(cover->Get_Formula(3, 2), "=計算書!J27");  // other sheets follow
    // The copied block: relative references moved to its new rows, formats, heights and merges with it.
    EXPECT_EQ(main->Get_Formula(20, J), "=ROUNDDOWN($H20*I20,0)");
    EXPECT_EQ(main->Get_Value(20, J), Value::Of_Number(300));
    EXPECT_EQ(main->Style_Of(20, J).number_format, "###,##0 ");
    EXPECT_EQ(main->Row_Height(16), 20);
    EXPECT_EQ(main->Get_Value(16, 11), Value::Of_Text("Page"));
    ASSERT_EQ(main->Merges().size(), 1u);
    EXPECT_EQ(main->Merges()[0], (Range{17, 1, 17, 3}));
    // The template itself is unchanged.
    EXPECT_EQ(page->Get_Formula(5, J), "=ROUNDDOWN($H5*I5,0)");
    // Totals still add up: 14..19 hold 10*row (with 300 from the block in between now).
    EXPECT_EQ(main->Get_Value(25, J), Value::Of_Number(990 + 300));
}

TEST_F(Operations, InsertBelowReferencesLeavesThemAlone) {
    ASSERT_TRUE(book.Insert_Copied_Rows(*page, 1, 25, *main, 26).ok);
    EXPECT_EQ(main->Get_Formula(21, J), "=SUM(J20)*0.05");
    EXPECT_EQ(main->Get_Formula(30, J), "=ROUNDDOWN($H30*I30,0)");
    EXPECT_EQ(main->Get_Value(26, 11), Value::Of_Text("Page"));
}

// Formulas the row operation cannot move are passed over unparsed; the rest move, whatever digits stand
// elsewhere in their text.
TEST_F(Operations, RowsAtTheEdgeOfAnInsertOrDelete) {
    struct Case {
        const char* formula;
        bool insert;  // 3 rows at row 40, or rows 40..42 deleted
        const char* after;
    };
    const Case cases[] = {
        {"=A39+A40", true, "=A39+A43"},           // the row inserted at moves, the one above stays
        {"=A39*2", true, "=A39*2"},
        {"=A30&\"第 40 表\"", true, "=A30&\"第 40 表\""},  // digits in a text are no reference
        {"=SUM(A1:A39)", true, "=SUM(A1:A39)"},
        {"=SUM(A1:A40)", true, "=SUM(A1:A43)"},
        {"=A39+A43", false, "=A39+A40"},
        {"=A39+A41", false, "=A39+#REF!"},
        {"=A39", false, "=A39"},
    };
    for (const Case& c : cases) {
        Workbook fresh;
        Sheet* sheet = nullptr;
        Sheet* other = nullptr;
        ASSERT_TRUE(fresh.Add_Sheet("計算書", &sheet).ok);
        ASSERT_TRUE(fresh.Add_Sheet("表書", &other).ok);
        ASSERT_TRUE(sheet->Set_Formula(100, 1, c.formula).ok) << c.formula;
        ASSERT_TRUE(other->Set_Formula(100, 1, c.formula).ok) << c.formula;  // its own sheet's rows
        ASSERT_TRUE(other->Set_Formula(101, 1, "=計算書!A41").ok);
        ASSERT_TRUE((c.insert ? fresh.Insert_Rows(*sheet, 40, 3) : fresh.Delete_Rows(*sheet, 40, 42)).ok);
        const int moved = c.insert ? 103 : 97;
        EXPECT_EQ(sheet->Get_Formula(moved, 1), c.after) << c.formula;
        EXPECT_EQ(other->Get_Formula(100, 1), c.formula) << c.formula;
        EXPECT_EQ(other->Get_Formula(101, 1), c.insert ? "=計算書!A44" : "=#REF!") << c.formula;
    }
}

TEST_F(Operations, InsertCopiedRowsFromTheSameSheetAbove) {
    main->Set_Number(1, 1, 7);
    main->Set_Formula(2, 1, "=A1*2");
    ASSERT_TRUE(book.Insert_Copied_Rows(*main, 1, 2, *main, 1).ok);
    EXPECT_EQ(main->Get_Formula(2, 1), "=A1*2");
    EXPECT_EQ(main->Get_Formula(4, 1), "=A3*2");
    EXPECT_EQ(main->Get_Formula(22, J), "=SUM(J16:J21)");
}

TEST_F(Operations, DeleteRowsFixesReferencesAndLosesDeletedOnes) {
    ASSERT_TRUE(book.Delete_Rows(*main, 15, 16).ok);
    EXPECT_EQ(main->Get_Formula(18, J), "=SUM(J14:J17)");
    EXPECT_EQ(main->Get_Formula(19, J), "=SUM(J18)*0.05");
    EXPECT_EQ(cover->Get_Formula(3, 2), "=計算書!J20");
    EXPECT_EQ(main->Get_Value(18, J), Value::Of_Number(140 + 170 + 180 + 190));
    // Deleting the subtotal row turns references to it into #REF!.
    ASSERT_TRUE(book.Delete_Rows(*main, 18, 18).ok);
    EXPECT_EQ(main->Get_Formula(18, J), "=SUM(#REF!)*0.05");
    EXPECT_EQ(main->Get_Value(18, J), Value::Of_Error(Error_Code::Ref));
    EXPECT_EQ(main->Get_Formula(19, J), "=SUM(J18:J18)");
}

TEST_F(Operations, DeleteRowsMovesMergesPrintAreaAndBreaks) {
    main->Merge(Range{30, 1, 31, 4});
    main->Merge(Range{5, 1, 5, 4});
    main->Page().print_area = Range{1, 1, 50, 11};
    main->Page().row_breaks = {25, 50};
    ASSERT_TRUE(book.Delete_Rows(*main, 5, 9).ok);
    ASSERT_EQ(main->Merges().size(), 1u);
    EXPECT_EQ(main->Merges()[0], (Range{25, 1, 26, 4}));
    EXPECT_EQ(main->Page().print_area, (Range{1, 1, 45, 11}));
    EXPECT_EQ(main->Page().row_breaks, (std::set<int>{20, 45}));
}

TEST_F(Operations, PasteAllAndPasteFormulas) {
    main->Set_Text(11, 2, "");
    main->Set_Text(23, 2, "消費税");
    main->Set_Formula(23, J, "=SUM(J22)*0.05");
    main->Set_Number_Format(Range{23, J, 23, J}, "###,##0 ");
    main->Set_Horizontal_Alignment(Range{21, 2, 21, 2}, H_Align::Center);
    // Formulas only: relative references move by the offset, the target keeps its formats.
    ASSERT_TRUE(book.Copy_Range(*main, Range{23, 2, 23, J}, *main, Cell_Pos{21, 2}, Paste_Kind::Formulas).ok);
    EXPECT_EQ(main->Get_Formula(21, J), "=SUM(J20)*0.05");
    EXPECT_EQ(main->Get_Value(21, 2), Value::Of_Text("消費税"));
    EXPECT_EQ(main->Style_Of(21, J).number_format, "General");
    EXPECT_EQ(main->Style_Of(21, 2).h_align, H_Align::Center);
    // Everything: a blank pattern row empties the target, formats included.
    ASSERT_TRUE(book.Copy_Range(*main, Range{11, 2, 11, J}, *main, Cell_Pos{23, 2}, Paste_Kind::All).ok);
    EXPECT_TRUE(main->Get_Value(23, 2).Is_Empty());
    EXPECT_EQ(main->Get_Formula(23, J), "");
    EXPECT_EQ(main->Style_Of(23, J).number_format, "General");
    // Absolute references stay.
    main->Set_Formula(40, 1, "=$J$14+J14");
    ASSERT_TRUE(book.Copy_Range(*main, Range{40, 1, 40, 1}, *main, Cell_Pos{42, 2}, Paste_Kind::All).ok);
    EXPECT_EQ(main->Get_Formula(42, 2), "=$J$14+K16");
}

TEST_F(Operations, CopySheetAfterNamesTheCopyAndKeepsItsOwnReferences) {
    main->Set_Formula(30, 1, "=計算書!J20+J21");
    std::string name;
    ASSERT_TRUE(book.Copy_Sheet_After("計算書", &name).ok);
    EXPECT_EQ(name, "計算書 (2)");
    EXPECT_EQ(book.Sheet_Names(), (std::vector<std::string>{"計算書", "計算書 (2)", "新内訳横", "鑑"}));
    Sheet* copy = book.Find_Sheet("計算書 (2)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Get_Formula(30, 1), "='計算書 (2)'!J20+J21");
    copy->Set_Number(14, J, 0);
    EXPECT_EQ(copy->Get_Value(20, J), Value::Of_Number(990 - 140));
    EXPECT_EQ(main->Get_Value(20, J), Value::Of_Number(990));
    // A second copy gets (3); renaming the copy rewrites references to it.
    ASSERT_TRUE(book.Copy_Sheet_After("計算書", &name).ok);
    EXPECT_EQ(name, "計算書 (3)");
    ASSERT_TRUE(book.Rename_Sheet("計算書 (2)", "内訳書").ok);
    EXPECT_EQ(book.Find_Sheet("内訳書")->Get_Formula(30, 1), "=内訳書!J20+J21");
}

TEST_F(Operations, SheetNamesRenameAndDelete) {
    EXPECT_FALSE(book.Add_Sheet("鑑").ok);
    EXPECT_FALSE(book.Add_Sheet("a/b").ok);
    EXPECT_FALSE(book.Add_Sheet("").ok);
    EXPECT_FALSE(book.Rename_Sheet("計算書", "鑑").ok);
    EXPECT_FALSE(book.Rename_Sheet("ない", "x").ok);
    ASSERT_TRUE(book.Rename_Sheet("新内訳横", "新内訳横").ok);
    ASSERT_TRUE(book.Activate("鑑").ok);
    EXPECT_EQ(book.Active_Sheet()->Name(), "鑑");
    ASSERT_TRUE(book.Delete_Sheet("計算書").ok);
    EXPECT_EQ(cover->Get_Formula(3, 2), "=#REF!");
    EXPECT_EQ(cover->Get_Value(3, 2), Value::Of_Error(Error_Code::Ref));
    EXPECT_EQ(book.Active_Sheet()->Name(), "鑑");
    ASSERT_TRUE(book.Delete_Sheet("新内訳横").ok);
    EXPECT_FALSE(book.Delete_Sheet("鑑").ok);  // the last sheet stays
}

// Several sheets deleted in one step leave what deleting them one by one leaves; a step that cannot be
// taken whole deletes nothing.
TEST_F(Operations, SheetsDeletedTogether) {
    Sheet* detail = nullptr;
    ASSERT_TRUE(book.Add_Sheet("内訳書", &detail).ok);
    ASSERT_TRUE(detail->Set_Formula(1, 1, "=計算書!J14+新内訳横!A1+鑑!A1").ok);
    ASSERT_TRUE(book.Activate("新内訳横").ok);
    const std::vector<std::string> before = book.Sheet_Names();
    EXPECT_FALSE(book.Delete_Sheets({"計算書", "ない"}).ok);
    EXPECT_FALSE(book.Delete_Sheets({"計算書", "計算書"}).ok);
    EXPECT_FALSE(book.Delete_Sheets(before).ok);
    EXPECT_EQ(book.Sheet_Names(), before);
    EXPECT_EQ(detail->Get_Formula(1, 1), "=計算書!J14+新内訳横!A1+鑑!A1");
    ASSERT_TRUE(book.Delete_Sheets({"計算書", "新内訳横"}).ok);
    EXPECT_EQ(book.Sheet_Names(), (std::vector<std::string>{"鑑", "内訳書"}));
    EXPECT_EQ(detail->Get_Formula(1, 1), "=#REF!+#REF!+鑑!A1");
    EXPECT_EQ(cover->Get_Formula(3, 2), "=#REF!");
    EXPECT_EQ(book.Active_Sheet()->Name(), "鑑");
}

TEST_F(Operations, FindReturnsTheFirstMatchRowByRow) {
    cover->Set_Text(10, 1, "★金額");
    cover->Set_Text(5, 8, "金額 ★金額");
    cover->Set_Text(5, 9, "★金額");
    auto found = cover->Find("★金額");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (Cell_Pos{5, 8}));
    EXPECT_FALSE(cover->Find("★合計").has_value());
    auto formula = main->Find("sum(j20)");  // formulas are searched by their text, letter case ignored
    ASSERT_TRUE(formula.has_value());
    EXPECT_EQ(*formula, (Cell_Pos{21, J}));
}

struct Entry_Case {
    const char* input;
    Value value;
    const char* format;
};

TEST(Entry, TextThroughTheFormulaSlotConvertsAsTyped) {
    const Entry_Case cases[] = {
        {"123", Value::Of_Number(123), "General"},
        {" -1.5 ", Value::Of_Number(-1.5), "General"},
        {"2006/07/01", Value::Of_Number(38899), "yyyy/m/d"},
        {"2019-05-01", Value::Of_Number(43586), "yyyy/m/d"},
        {"'123", Value::Of_Text("123"), "General"},
        {"第 1 表", Value::Of_Text("第 1 表"), "General"},
        {"2006/13/01", Value::Of_Text("2006/13/01"), "General"},
        {"", Value{}, "General"},
    };
    for (const auto& c : cases) {
        Workbook book;
        Sheet* sheet = nullptr;
        book.Add_Sheet("S", &sheet);
        sheet->Set_Text(1, 1, "old");
        ASSERT_TRUE(sheet->Set_Formula(1, 1, c.input).ok) << c.input;
        EXPECT_EQ(sheet->Get_Value(1, 1), c.value) << c.input;
        EXPECT_EQ(sheet->Style_Of(1, 1).number_format, c.format) << c.input;
    }
    // A date into a cell that already has a date format keeps it.
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("S", &sheet);
    sheet->Set_Number_Format(Range{1, 1, 1, 1}, "ggge年m月d日");
    sheet->Set_Formula(1, 1, "2019/04/30");
    EXPECT_EQ(sheet->Style_Of(1, 1).number_format, "ggge年m月d日");
}

// "=" alone is a formula without its expression: refused, and the cell keeps what it held.
TEST(Entry, AnEqualsSignAloneIsRefusedAndTheCellKept) {
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("S", &sheet);
    sheet->Set_Number(1, 1, 5);
    const Status status = sheet->Set_Formula(1, 1, "=");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("数式"), std::string::npos);
    EXPECT_EQ(sheet->Get_Value(1, 1), Value::Of_Number(5));
}

TEST(Formats, IdenticalFormatsShareOneRecord) {
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("S", &sheet);
    sheet->Set_Number_Format(Range{1, 1, 10, 3}, "###,##0 ");
    sheet->Set_Number_Format(Range{20, 5, 20, 5}, "###,##0 ");
    EXPECT_EQ(book.Styles().size(), 2u);
    EXPECT_EQ(sheet->Find_Cell(1, 1)->style, sheet->Find_Cell(20, 5)->style);
    sheet->Set_Column_Number_Format(8, "###,##0.000 ");
    sheet->Set_Number(3, 8, 1);  // a new cell in the column takes the column's format
    EXPECT_EQ(sheet->Style_Of(3, 8).number_format, "###,##0.000 ");
    EXPECT_EQ(sheet->Style_Of(99, 8).number_format, "###,##0.000 ");
    EXPECT_FALSE(sheet->Set_Number_Format(Range{1, 1, Max_Row, Max_Column}, "0").ok);
}

TEST(Comments, SecondCommentOnACellFails) {
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("S", &sheet);
    ASSERT_TRUE(sheet->Add_Comment(60, 8, "編集する場合には【諸経費率表】を参照下さい！").ok);
    EXPECT_EQ(sheet->Comment(60, 8), "編集する場合には【諸経費率表】を参照下さい！");
    EXPECT_FALSE(sheet->Add_Comment(60, 8, "again").ok);
    EXPECT_EQ(sheet->Comment(1, 1), "");
}

TEST(Merges, UnmergeRemovesOverlappingRanges) {
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("S", &sheet);
    ASSERT_TRUE(sheet->Merge(Range{5, 2, 5, 3}).ok);
    EXPECT_FALSE(sheet->Merge(Range{5, 3, 6, 4}).ok);
    sheet->Unmerge(Range{5, 2, 5, 2});
    EXPECT_TRUE(sheet->Merges().empty());
}

}  // namespace
}  // namespace workbook

namespace workbook {
namespace {

// One cell's value computed on its own: the formulas it reads are brought up to date, a formula it does
// not read keeps its old value until the next recalculation, and a cycle still reads #CYCLE!.
TEST(Calculation, ComputedValueComputesOnlyWhatTheCellReads) {
    Workbook book;
    Sheet* sheet = nullptr;
    ASSERT_TRUE(book.Add_Sheet("計算書", &sheet).ok);
    sheet->Set_Number(1, 1, 1);
    sheet->Set_Formula(2, 1, "=A1+1");
    sheet->Set_Formula(3, 1, "=SUM(A1:A2)*2");
    sheet->Set_Formula(4, 1, "=A1*100");
    EXPECT_EQ(book.Computed_Value(*sheet, 3, 1), Value::Of_Number(6));
    sheet->Set_Number(1, 1, 5);
    EXPECT_EQ(book.Computed_Value(*sheet, 3, 1), Value::Of_Number(22));
    EXPECT_EQ(book.Computed_Value(*sheet, 1, 1), Value::Of_Number(5));
    EXPECT_EQ(book.Computed_Value(*sheet, 9, 9), Value{});
    EXPECT_EQ(sheet->Get_Value(4, 1), Value::Of_Number(500));  // brought up to date when read
    sheet->Set_Formula(5, 1, "=A6");
    sheet->Set_Formula(6, 1, "=A5");
    EXPECT_TRUE(book.Computed_Value(*sheet, 5, 1).Is_Error());
}

}  // namespace
}  // namespace workbook

namespace workbook {
namespace {

// Row insertions and deletions pass over formulas whose references all end above them, and still move
// every reference they reach after the formula was written anew in any way.
TEST(Operations_Reach, FormulasAboveAreLeftAndEveryNewFormulaIsFollowed) {
    Workbook book;
    Sheet* s = nullptr;
    Sheet* other = nullptr;
    ASSERT_TRUE(book.Add_Sheet("計算書", &s).ok);
    ASSERT_TRUE(book.Add_Sheet("内訳書", &other).ok);
    s->Set_Formula(1, 1, "=A10");
    other->Set_Formula(1, 1, "=計算書!B12");
    ASSERT_TRUE(book.Insert_Rows(*s, 20, 5).ok);  // below both: nothing moves
    EXPECT_EQ(s->Get_Formula(1, 1), "=A10");
    ASSERT_TRUE(book.Insert_Rows(*s, 8, 1).ok);
    EXPECT_EQ(s->Get_Formula(1, 1), "=A11");
    EXPECT_EQ(other->Get_Formula(1, 1), "=計算書!B13");
    ASSERT_TRUE(book.Insert_Rows(*s, 12, 1).ok);  // between the two
    EXPECT_EQ(s->Get_Formula(1, 1), "=A11");
    EXPECT_EQ(other->Get_Formula(1, 1), "=計算書!B14");
    s->Set_Formula(1, 1, "=SUM(A30:A40)");  // written anew: followed again
    ASSERT_TRUE(book.Insert_Rows(*s, 35, 2).ok);
    EXPECT_EQ(s->Get_Formula(1, 1), "=SUM(A30:A42)");
    ASSERT_TRUE(book.Delete_Rows(*s, 31, 31).ok);
    EXPECT_EQ(s->Get_Formula(1, 1), "=SUM(A30:A41)");
    // A formula pasted over a cell and rows copied in.
    s->Set_Formula(2, 2, "=A3");
    ASSERT_TRUE(book.Insert_Rows(*s, 50, 1).ok);
    s->Set_Formula(3, 2, "=A60");
    ASSERT_TRUE(book.Copy_Range(*s, Range{3, 2, 3, 2}, *s, {2, 2}, Paste_Kind::Formulas).ok);
    EXPECT_EQ(s->Get_Formula(2, 2), "=A59");
    ASSERT_TRUE(book.Insert_Rows(*s, 55, 1).ok);
    EXPECT_EQ(s->Get_Formula(2, 2), "=A60");
    ASSERT_TRUE(book.Insert_Copied_Rows(*s, 2, 2, *s, 100).ok);
    EXPECT_EQ(s->Get_Formula(100, 2), "=A158");
    ASSERT_TRUE(book.Insert_Rows(*s, 120, 1).ok);
    EXPECT_EQ(s->Get_Formula(100, 2), "=A159");
}

}  // namespace
}  // namespace workbook

namespace workbook {
namespace {

// The cells of rows live in chunks shared by every workbook of the process. Rows of two workbooks taken
// from the same chunks, rows deleted and rows grown past a statement row's twelve cells (each frees its
// block for another row) leave every remaining cell as it was written; once the workbooks are gone, no
// more chunks are held than are kept for the next rows, however many the rows took.
TEST(Row_Storage, CellsSurviveTheirNeighboursAndTheChunksGoBack) {
    const Row_Block_Pool& pool = Row_Allocator<Row_Cells::value_type>::Pool();
    constexpr int Rows = 30000;  // two workbooks of twelve-cell rows: over 40 chunks together
    std::size_t held_at_most = 0;
    {
        Workbook a, b;
        Sheet *sa = nullptr, *sb = nullptr;
        ASSERT_TRUE(a.Add_Sheet("A", &sa).ok);
        ASSERT_TRUE(b.Add_Sheet("B", &sb).ok);
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 12; ++c) {
                sa->Set_Number(r, c, r * 100 + c);
                sb->Set_Number(r, c, -(r * 100 + c));
            }
        ASSERT_TRUE(b.Delete_Rows(*sb, 1, Rows / 2).ok);
        for (int r = Rows / 2 + 1; r <= Rows; ++r)  // into the blocks the deleted rows left
            for (int c = 1; c <= 12; ++c) sb->Set_Number(r, c, 0.5 + r);
        for (int r = 1; r <= Rows; r += 7) sa->Set_Number(r, 13, 13);  // moves the row to a larger block
        held_at_most = pool.Chunks_Held();
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 12; ++c) {
                ASSERT_EQ(sa->Find_Cell(r, c)->value.number, r * 100 + c) << r;
                const int was = r + Rows / 2;  // the row's number before the deletion
                const double b_value = r <= Rows / 2 ? -(was * 100 + c) : 0.5 + r;
                ASSERT_EQ(sb->Find_Cell(r, c)->value.number, b_value) << r;
            }
        EXPECT_EQ(sa->Find_Cell(8, 13)->value.number, 13);
    }
    EXPECT_GT(held_at_most, Row_Block_Pool::Max_Spare);
    EXPECT_LE(pool.Chunks_Held(), Row_Block_Pool::Max_Spare);
}

}  // namespace
}  // namespace workbook
