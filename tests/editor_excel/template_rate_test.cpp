// The consumption tax of a template brought to the rate in force: each form a rate takes in a formula, a
// number or a text, in the tax rows, on the covers and on any sheet, and the figures and texts that are no
// rate and stay; the shipped template of the 5 % days brought up whole, and the shipped workbooks at 10 %.
#include "editor/excel/template_rate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/excel/template_sheet_list.h"
#include "platform/workbook/xlsx.h"
#include "support/rate_template.h"

namespace {

namespace fs = std::filesystem;
using editor_excel::Rate_Change;
using editor_excel::Tax_Rate_Bring_Up;

enum class Put { Formula, Text, Number };

// A statement sheet whose row 23 names the tax (22 does not), a cover, and a sheet without a tax row.
std::unique_ptr<workbook::Workbook> Small_Template() {
    auto book = std::make_unique<workbook::Workbook>();
    workbook::Sheet* statement = nullptr;
    workbook::Sheet* cover = nullptr;
    workbook::Sheet* detail = nullptr;
    EXPECT_TRUE(book->Add_Sheet("新積算書横", &statement).ok);
    EXPECT_TRUE(book->Add_Sheet("表書", &cover).ok);
    EXPECT_TRUE(book->Add_Sheet("内訳Ｃ", &detail).ok);
    statement->Set_Text(22, 2, "改め計");
    statement->Set_Number(22, 10, 98000);
    statement->Set_Text(23, 2, "消費税");
    cover->Set_Text(10, 2, "消 費 税");
    detail->Set_Text(43, 1, "諸経費");
    return book;
}

TEST(Template_Rate, EachFormOfAnotherRateIsBroughtUpAndWhatIsNoRateStays) {
    struct Case {
        const char* what;
        const char* sheet;
        const char* cell;
        Put put;
        const char* content;
        const char* after;  // as Get_Formula reads; nullptr: stays
    };
    const Case cases[] = {
        // The tax row of a statement sheet.
        {"the rows' own", "新積算書横", "J23", Put::Formula, "=SUM(J22)*0.05", "=SUM(J22)*0.1"},
        {"at 8 %", "新積算書横", "J23", Put::Formula, "=SUM(J22)*0.08", "=SUM(J22)*0.1"},
        {"at 3 %", "新積算書横", "J23", Put::Formula, "=SUM(J22)*0.03", "=SUM(J22)*0.1"},
        {"the estimator's rounding", "新積算書横", "J23", Put::Formula, "=ROUNDDOWN(SUM(J22)*0.05,0)",
         "=ROUNDDOWN(SUM(J22)*0.1,0)"},
        {"the rate first", "新積算書横", "J23", Put::Formula, "=0.05*J22", "=0.1*J22"},
        {"in brackets, with blanks", "新積算書横", "J23", Put::Formula, "=J22 * ( .05 )", "=J22 * ( 0.1 )"},
        {"in percent", "新積算書横", "J23", Put::Formula, "=J22*5%", "=J22*10%"},
        {"over a hundred", "新積算書横", "J23", Put::Formula, "=J22*5/100", "=J22*10/100"},
        {"a hundredth of it times", "新積算書横", "J23", Put::Formula, "=J22/100*5", "=J22/100*10"},
        {"the rate as a number beside", "新積算書横", "K23", Put::Number, "0.05", "0.1"},
        {"a percentage alone", "新積算書横", "K23", Put::Text, "（5％）", "（10％）"},
        {"a percentage alone, full-width", "新積算書横", "K23", Put::Text, "５％", "１０％"},
        // A cover: its amount, tax and total.
        {"the tax on a cover", "表書", "C10", Put::Formula, "=ROUND(計算書!B10 * 0.05,0)",
         "=ROUND(計算書!B10 * 0.1,0)"},
        {"the total with its tax", "表書", "C12", Put::Formula, "=計算書!B10*1.05", "=計算書!B10*1.1"},
        {"the total with its tax rounded", "表書", "C12", Put::Formula,
         "=計算書!B10+ROUND(計算書!B10*0.05,0)", "=計算書!B10+ROUND(計算書!B10*0.1,0)"},
        {"a percentage alone on a cover", "表書", "F24", Put::Text, "(5%)", "(10%)"},
        // A text that names the tax, on any sheet.
        {"the covers' note", "内訳Ｃ", "A1", Put::Text, "（消費税は5％）", "（消費税は10％）"},
        {"half-width sign", "内訳Ｃ", "A1", Put::Text, "消費税5%込み", "消費税10%込み"},
        {"blanks and full-width digits", "内訳Ｃ", "A1", Put::Text, "消 費 税　５　％", "消 費 税　１０　％"},
        {"a decimal point", "内訳Ｃ", "A1", Put::Text, "税率 5.0 %", "税率 10 %"},
        {"in a formula's quotes", "内訳Ｃ", "A1", Put::Formula, "=\"税込（5％）\"", "=\"税込（10％）\""},
        // What stays.
        {"the rate in force", "新積算書横", "J23", Put::Formula, "=SUM(J22)*0.1", nullptr},
        {"the rate in force in percent", "新積算書横", "J23", Put::Formula, "=J22*10%", nullptr},
        {"a row that names no tax", "新積算書横", "J22", Put::Formula, "=SUM(J20)*0.05", nullptr},
        {"half of it, which is no rate", "新積算書横", "J23", Put::Formula, "=J22*0.5", nullptr},
        {"a figure added, not multiplied", "新積算書横", "J23", Put::Formula, "=ROUNDDOWN(J22*0.1+0.05,0)",
         nullptr},
        {"a rate of no whole percent", "新積算書横", "J23", Put::Formula, "=J22*0.055", nullptr},
        {"the overhead rate's own figure", "内訳Ｃ", "F43", Put::Number, "0.05", nullptr},
        {"a percentage of another row", "内訳Ｃ", "F43", Put::Text, "5％", nullptr},
        {"the local share beside the rate in force", "内訳Ｃ", "A1", Put::Text,
         "消費税10%（うち地方消費税2.2%）", nullptr},
        {"a figure that is no percentage", "内訳Ｃ", "A1", Put::Text, "消費税は5年ごと", nullptr},
        {"the amount on a cover", "表書", "C8", Put::Formula, "=計算書!B10", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto book = Small_Template();
        workbook::Sheet& sheet = *book->Find_Sheet(c.sheet);
        const auto at = *workbook::Parse_Cell_Ref(c.cell);
        const workbook::Status put = c.put == Put::Formula ? sheet.Set_Formula(at.row, at.col, c.content)
                                     : c.put == Put::Text
                                         ? sheet.Set_Text(at.row, at.col, c.content)
                                         : sheet.Set_Number(at.row, at.col, std::stod(c.content));
        ASSERT_TRUE(put.ok) << put.message;

        const std::vector<Rate_Change> changes = Tax_Rate_Bring_Up(*book);
        const std::string after = c.after ? c.after : c.content;
        EXPECT_EQ(sheet.Get_Formula(at.row, at.col), after);
        ASSERT_EQ(changes.size(), c.after ? 1u : 0u);
        if (c.after) {
            EXPECT_EQ(changes[0].sheet, c.sheet);
            EXPECT_EQ(editor_excel::Rate_Place_Text(changes[0]), c.cell);
            EXPECT_EQ(changes[0].before, c.content);
            EXPECT_EQ(changes[0].after, after);
        }
    }
}

// The tax computed by a formula brought up is at the rate in force.
TEST(Template_Rate, TheTaxComputedIsAtTheRateInForce) {
    for (const char* formula : {"=SUM(J22)*0.05", "=J22*5%", "=J22/100*5", "=J22*5/100", "=J22*K23"}) {
        SCOPED_TRACE(formula);
        auto book = Small_Template();
        workbook::Sheet& sheet = *book->Find_Sheet("新積算書横");
        ASSERT_TRUE(sheet.Set_Formula(23, 10, formula).ok);
        ASSERT_TRUE(sheet.Set_Number(23, 11, 0.05).ok);
        EXPECT_EQ(sheet.Get_Value(23, 10).number, 4900);
        Tax_Rate_Bring_Up(*book);
        EXPECT_EQ(sheet.Get_Value(23, 10).number, 9800);
    }
}

// Where else a text names the tax: a comment, the page header and footer, each told by its place.
TEST(Template_Rate, CommentsHeadersAndFootersNamingTheTax) {
    auto book = Small_Template();
    workbook::Sheet& sheet = *book->Find_Sheet("内訳Ｃ");
    ASSERT_TRUE(sheet.Set_Text(5, 3, "（消費税は5％）").ok);
    ASSERT_TRUE(sheet.Add_Comment(5, 3, "消費税5%で計算").ok);
    ASSERT_TRUE(sheet.Add_Comment(6, 3, "5%").ok);  // no tax named: stays
    sheet.Page().header = "&C消費税率５％";
    sheet.Page().footer = "&R&P / 5%";  // no tax named: stays

    const std::vector<Rate_Change> changes = Tax_Rate_Bring_Up(*book);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(editor_excel::Rate_Place_Text(changes[0]), "C5");
    EXPECT_EQ(editor_excel::Rate_Place_Text(changes[1]), "C5のコメント");
    EXPECT_EQ(changes[1].before, "消費税5%で計算");
    EXPECT_EQ(changes[1].after, "消費税10%で計算");
    EXPECT_EQ(editor_excel::Rate_Place_Text(changes[2]), "ヘッダー");
    EXPECT_EQ(changes[2].after, "&C消費税率１０％");
    EXPECT_EQ(sheet.Get_Formula(5, 3), "（消費税は10％）");
    EXPECT_EQ(sheet.Comment(5, 3), "消費税10%で計算");
    EXPECT_EQ(sheet.Comment(6, 3), "5%");
    EXPECT_EQ(sheet.Page().header, "&C消費税率１０％");
    EXPECT_EQ(sheet.Page().footer, "&R&P / 5%");
}

// The template of the 5 % days, built from the shipped source with that rate: every place it holds the rate
// is brought up, on the sheets of every layout and on the covers, and what comes of it is the template the
// build makes at the rate in force, byte for byte.
TEST(Template_Rate, TheTemplateOfTheFivePercentDaysBecomesTheShippedOne) {
    auto older = test_support::Template_At_Rate(5);
    ASSERT_TRUE(older);
    ASSERT_FALSE(test_support::Places_Of_Rate(*older, 5).empty());
    const std::vector<Rate_Change> changes = Tax_Rate_Bring_Up(*older);
    std::vector<std::string> places;
    for (const Rate_Change& change : changes)
        places.push_back(change.sheet + "!" + editor_excel::Rate_Place_Text(change) + ": " + change.after);
    EXPECT_EQ(places,
              (std::vector<std::string>{"新積算書横!J23: =SUM(J22)*0.1", "積算書Ｃ!J47: =SUM(J46)*0.1",
                                        "表書!F24: （消費税は10％）", "表書横!I24: （消費税は10％）",
                                        "新表書横!I24: （消費税は10％）"}));
    EXPECT_EQ(test_support::Places_Of_Rate(*older, 5), std::vector<std::string>{});

    auto current = test_support::Template_At_Rate(10);
    ASSERT_TRUE(current);
    std::string brought_up, shipped;
    ASSERT_TRUE(workbook::Write_Xlsx_Bytes(*older, brought_up).ok);
    ASSERT_TRUE(workbook::Write_Xlsx_Bytes(*current, shipped).ok);
    EXPECT_TRUE(brought_up == shipped);
}

// What the build ships carries the one rate: the template and both cover workbooks, read as every program
// reads a template, have nothing to bring up and no rate of the earlier days on any sheet.
TEST(Template_Rate, TheShippedWorkbooksCarryTheRateInForceOnEverySheet) {
    std::vector<std::string_view> books{editor_excel::Shipped_Template_Name};
    books.insert(books.end(), std::begin(editor_excel::Cover_Book_Names),
                 std::end(editor_excel::Cover_Book_Names));
    for (std::string_view name : books) {
        SCOPED_TRACE(name);
        editor_excel::Template_Read read = editor_excel::Read_Template(
            fs::path(VALKARO_PROGRAM_DIR) / fs::path(std::u8string(name.begin(), name.end())));
        ASSERT_TRUE(read.read.ok()) << read.read.message;
        EXPECT_TRUE(read.changes.empty());
        for (const int earlier : {3, 5, 8})
            EXPECT_EQ(test_support::Places_Of_Rate(*read.read.book, earlier), std::vector<std::string>{})
                << earlier;
    }
}

}  // namespace
