// Formulas: parsing with its errors, evaluation of the formulas the builders write, rounding and cycles.
#include "platform/workbook/formula.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <variant>

#include "platform/workbook/evaluate.h"
#include "platform/workbook/workbook.h"

// Allocations through operator new, counted for the tests that hold a piece of work to none.
namespace {
std::atomic<long> allocations{0};
long Allocations() {
    return allocations.load();
}
}  // namespace

// The replacements hand out and take back the C allocator's blocks, as a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace workbook {
namespace {

// A small fixture: 計算書 with values in J14..J24 and B10, and a second sheet 内訳書.
class Evaluation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(book.Add_Sheet("計算書", &main).ok);
        ASSERT_TRUE(book.Add_Sheet("内訳書", &other).ok);
        main->Set_Number(14, 10, 1000);
        main->Set_Number(15, 10, 2500.5);
        main->Set_Text(16, 10, "text");
        main->Set_Number(21, 10, 300);
        main->Set_Number(10, 2, 123457);
        main->Set_Number(5, 8, 12.345);  // H5
        main->Set_Number(5, 9, 250);     // I5
        other->Set_Number(56, 11, 98765);
        other->Set_Number(40, 10, 7);
    }
    Value Eval(const std::string& formula) {
        Status status = main->Set_Formula(30, 1, formula);
        EXPECT_TRUE(status.ok) << formula << ": " << status.message;
        return main->Get_Value(30, 1);
    }
    Workbook book;
    Sheet* main = nullptr;
    Sheet* other = nullptr;
};

struct Number_Case {
    const char* formula;
    double expected;
};

TEST_F(Evaluation, NumbersFromFormulas) {
    const Number_Case cases[] = {
        {"=1+2*3", 7},
        {"=(1+2)*3", 9},
        {"=-2^2", 4},
        {"=2^3^2", 64},
        {"=10/4", 2.5},
        {"=+5", 5},
        {"=--5", 5},
        {"=-(3-5)", 2},
        {"=50%", 0.5},
        {"=1E-05*100000", 1},
        {"=.5+.25", 0.75},
        {"=SUM(J14:J19)", 3500.5},  // the text in J16 is skipped
        {"=SUM(J14:J19)-J21", 3200.5},
        {"=SUM(J20-J21)", -300},
        {"=SUM(J14)*0.05", 50},
        {"=SUM(J14,J15,1)", 3501.5},
        {"=sum(j14:J15)", 3500.5},
        {"=+J14+J15", 3500.5},
        {"=J99", 0},  // an empty cell reads as 0
        {"=計算書!J14", 1000},
        {"=内訳書!K56", 98765},
        {"=内訳書!J40+J14", 1007},
        {"=ROUND(計算書!B10 * 0.05,0)", 6173},
        {"=計算書!B10 + ROUND(計算書!B10 * 0.05,0)", 129630},
        {"=ROUND(2.5,0)", 3},
        {"=ROUND(-2.5,0)", -3},
        {"=ROUND(2.675,2)", 2.68},
        {"=ROUND(1234.5,-2)", 1200},
        {"=ROUNDDOWN(-2.7,0)", -2},
        {"=ROUNDDOWN(-1234.567,1)", -1234.5},
        {"=ROUNDDOWN(0.29*100,0)", 29},
        {"=RoundDown($H5*I5/100 ,0)", 30},
        {"=ROUNDDOWN($H5*I5,0)", 3086},
        {"=ROUNDDOWN(  1500*H5,0)", 18517},
        {"=ROUNDDOWN( SUM(H5:I5),0)", 262},
        {"=ROUND( (+H5+I5) * 1.1 / 100 * 250,2)", 721.45},
        {"=ROUNDUP(1.01,0)", 2},
        {"=ROUNDDOWN(J15,0)", 2500},
        {"=\"12\"+1", 13},
        {"=TRUE+1", 2},
    };
    for (const auto& c : cases) {
        Value v = Eval(c.formula);
        ASSERT_TRUE(v.Is_Number()) << c.formula << " gave " << Value_Text(v);
        EXPECT_DOUBLE_EQ(v.number, c.expected) << c.formula;
    }
}

struct Other_Case {
    const char* formula;
    Value expected;
};

TEST_F(Evaluation, TextsTruthValuesAndErrors) {
    const Other_Case cases[] = {
        {"=\"a\"&\"b\"", Value::Of_Text("ab")},
        {"=\"x\"&1.5", Value::Of_Text("x1.5")},
        {"=J14>999", Value::Of_Boolean(true)},
        {"=\"abc\"=\"ABC\"", Value::Of_Boolean(true)},
        {"=1/0", Value::Of_Error(Error_Code::Div0)},
        {"=J16+1", Value::Of_Error(Error_Code::Value)},
        {"=SUM(J16)", Value::Of_Number(0)},
        {"=SUM(\"abc\")", Value::Of_Error(Error_Code::Value)},
        {"=J14:J15", Value::Of_Error(Error_Code::Value)},
        {"=ない!A1", Value::Of_Error(Error_Code::Ref)},
        {"=#REF!+1", Value::Of_Error(Error_Code::Ref)},
        {"=SUM(J14,1/0)", Value::Of_Error(Error_Code::Div0)},
        {"=10^400", Value::Of_Error(Error_Code::Num)},
        {"=J14", Value::Of_Number(1000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.formula), c.expected) << c.formula << " gave " << Value_Text(Eval(c.formula));
}

TEST_F(Evaluation, CyclesAreReportedAsErrors) {
    main->Set_Formula(1, 1, "=B1+1");
    main->Set_Formula(1, 2, "=A1*2");
    main->Set_Formula(1, 3, "=SUM(C1:C2)");  // refers to itself through a range
    main->Set_Formula(1, 4, "=A1+5");        // depends on the cycle
    main->Set_Formula(1, 5, "=J14+1");       // outside it
    EXPECT_EQ(main->Get_Value(1, 1), Value::Of_Error(Error_Code::Cycle));
    EXPECT_EQ(main->Get_Value(1, 2), Value::Of_Error(Error_Code::Cycle));
    EXPECT_EQ(main->Get_Value(1, 3), Value::Of_Error(Error_Code::Cycle));
    EXPECT_EQ(main->Get_Value(1, 4), Value::Of_Error(Error_Code::Cycle));
    EXPECT_EQ(main->Get_Value(1, 5), Value::Of_Number(1001));
}

// Many formulas over one large range, and running totals over growing ranges: each range is read once a
// calculation, so 20,000 SUMs over 20,000 cells take no longer than the cells themselves, and a total
// that reads other formulas still waits for them.
TEST_F(Evaluation, ManySumsOverLargeRangesAreComputedOnce) {
    constexpr int Count = 20000;
    Sheet* big = nullptr;
    ASSERT_TRUE(book.Add_Sheet("big", &big).ok);
    for (int r = 1; r <= Count; ++r) big->Set_Number(r, 1, r);
    for (int r = 1; r <= Count; ++r) ASSERT_TRUE(big->Set_Formula(r, 2, "=SUM($A$1:$A$20000)").ok);
    big->Set_Formula(1, 3, "=SUM(B1:B20000)");
    const double total = Count * (Count + 1.0) / 2;
    EXPECT_EQ(big->Get_Value(Count, 2), Value::Of_Number(total));
    EXPECT_EQ(big->Get_Value(1, 3), Value::Of_Number(total * Count));
    big->Set_Number(1, 1, 2);
    EXPECT_EQ(big->Get_Value(7, 2), Value::Of_Number(total + 1));
    EXPECT_EQ(big->Get_Value(1, 3), Value::Of_Number((total + 1) * Count));
}

TEST_F(Evaluation, ValuesFollowChangesAndLongChains) {
    main->Set_Formula(40, 1, "=J14*2");
    EXPECT_EQ(main->Get_Value(40, 1), Value::Of_Number(2000));
    main->Set_Number(14, 10, 10);
    EXPECT_EQ(main->Get_Value(40, 1), Value::Of_Number(20));
    // A chain of 20000 cells, each adding one to the one above, evaluated without deep recursion.
    main->Set_Number(1, 20, 0);
    for (int row = 2; row <= 20000; ++row) main->Set_Formula(row, 20, "=T" + std::to_string(row - 1) + "+1");
    EXPECT_EQ(main->Get_Value(20000, 20), Value::Of_Number(19999));
    // A long sum of terms.
    std::string sum = "=";
    for (int row = 1; row <= 3000; ++row) sum += "+T" + std::to_string(row);
    EXPECT_TRUE(main->Set_Formula(1, 21, sum).ok);
    EXPECT_EQ(main->Get_Value(1, 21), Value::Of_Number(2999.0 * 3000 / 2));
}

struct Error_Case {
    const char* formula;
    Parse_Error_Code code;
    std::size_t position;
    const char* token;
};

TEST(Parse, ErrorsCarryCodePositionAndToken) {
    const Error_Case cases[] = {
        {"J5", Parse_Error_Code::Not_A_Formula, 0, "J"},
        {"=ROUNDDOWN($H0*I0/100 ,0)", Parse_Error_Code::Bad_Reference, 11, "$H0"},
        {"=I0", Parse_Error_Code::Bad_Reference, 1, "I0"},
        {"=FOO(1)", Parse_Error_Code::Unknown_Function, 1, "FOO"},
        {"=abc+1", Parse_Error_Code::Unknown_Name, 1, "abc"},
        {"=ROUND(1)", Parse_Error_Code::Wrong_Argument_Count, 1, "ROUND"},
        {"=(1+2", Parse_Error_Code::Missing_Close, 5, ""},
        {"=1+", Parse_Error_Code::Unexpected_Token, 3, ""},
        {"=1 2", Parse_Error_Code::Unexpected_Token, 3, "2"},
        {"=\"abc", Parse_Error_Code::Unterminated_String, 1, "\"abc"},
        {"=1?2", Parse_Error_Code::Bad_Character, 2, "?"},
        {"=計算書!", Parse_Error_Code::Bad_Reference, 11, ""},
        {"=SUM(J1,)", Parse_Error_Code::Unexpected_Token, 8, ")"},
        // A text that does not scan is refused for that, even where its grammar fails first.
        {"=1 2 ?", Parse_Error_Code::Bad_Character, 5, "?"},
        {"=ROUND(1)+\"ab", Parse_Error_Code::Unterminated_String, 10, "\"ab"},
    };
    for (const auto& c : cases) {
        auto error = Check_Formula(c.formula);
        ASSERT_TRUE(error.has_value()) << c.formula;
        EXPECT_EQ(error->code, c.code) << c.formula;
        EXPECT_EQ(error->position, c.position) << c.formula;
        EXPECT_EQ(error->token, c.token) << c.formula;
    }
    std::string deep = "=" + std::string(500, '(') + "1" + std::string(500, ')');
    ASSERT_TRUE(Check_Formula(deep).has_value());
    EXPECT_EQ(Check_Formula(deep)->code, Parse_Error_Code::Too_Deep);
}

TEST(Parse, RefusedFormulaLeavesTheCellAlone) {
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("S", &sheet);
    sheet->Set_Number(1, 1, 5);
    Status status = sheet->Set_Formula(1, 1, "=ROUNDDOWN($H0*I0/100 ,0)");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("$H0"), std::string::npos);
    EXPECT_EQ(sheet->Get_Value(1, 1), Value::Of_Number(5));
}

// A formula written into a cell is only checked: the check makes no tree (nor any list of tokens), so a
// short formula costs no allocation at all, and each formula of a large sheet none beyond its own text.
TEST(Parse, AFormulaIsCheckedWithoutAllocating) {
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("計算書", &sheet);
    ASSERT_TRUE(sheet->Set_Formula(1, 1, "=1").ok);  // the cell and its row exist
    for (const char* formula : {"=SUM(J1:J9)", "=ROUND(J1*2,0)", "=+J5-内訳!J7", "=(1+2)%"}) {
        const long before = Allocations();
        ASSERT_TRUE(sheet->Set_Formula(1, 1, formula).ok) << formula;
        EXPECT_EQ(Allocations() - before, 0) << formula;
    }
    // The check still finds the rows the formula reaches: a row inserted below them leaves it alone, one
    // inserted above moves it.
    ASSERT_TRUE(sheet->Set_Formula(2, 1, "=SUM(J3:J9)").ok);
    ASSERT_TRUE(book.Insert_Rows(*sheet, 10, 1).ok);
    EXPECT_EQ(sheet->Get_Formula(2, 1), "=SUM(J3:J9)");
    ASSERT_TRUE(book.Insert_Rows(*sheet, 9, 1).ok);
    EXPECT_EQ(sheet->Get_Formula(2, 1), "=SUM(J3:J10)");
}

struct Rewrite_Case {
    const char* formula;
    const char* expected;
};

TEST(Rewrite, CopyMovesRelativePartsOnly) {
    const Rewrite_Case cases[] = {
        {"=SUM(J20)*0.05", "=SUM(J25)*0.05"}, {"=RoundDown($H60*I60/100 ,0)", "=ROUNDDOWN($H65*I65/100 ,0)"},
        {"=$J$1+J$1+$J1", "=$J$1+J$1+$J6"},   {"=計算書!B10 + 1", "=計算書!B15 + 1"},
        {"='a b'!A1:B2", "='a b'!A6:B7"},     {"=\"J5\"&J5", "=\"J5\"&J10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rewrite_Formula(c.formula, [](const Reference& r) { return Shift_For_Copy(r, 5, 0); }),
                  c.expected);
    EXPECT_EQ(Rewrite_Formula("=A1+B2", [](const Reference& r) { return Shift_For_Copy(r, -1, 0); }),
              "=#REF!+B1");
}

}  // namespace
}  // namespace workbook
