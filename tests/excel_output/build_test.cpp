// The whole build of layouts 1 and 2 from result files: the overhead line by both rules, the totals and the
// cover, the read error and the cut-short notice, and the surveying sample in both layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "editor/excel/workbook_build.h"
#include "excel_output/brevak_reader.h"
#include "excel_output/closing_12.h"
#include "excel_output/workbook_build_12.h"
#include "excel_output/workbook_build_3.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_excel;

const fs::path Shipped = fs::path(VALKARO_PROGRAM_DIR) / "brevak.org";

struct Recording_Window : Build_Window {
    std::vector<std::string> labels, messages;
    bool buttons = true, bar = false;
    void Buttons_Visible(bool v) override { buttons = v; }
    void Progress_Bar(bool visible, double) override { bar = visible; }
    void Label_Text(const std::string& text) override { labels.push_back(text); }
    void Busy(bool) override {}
    void Message(const std::string& text, const std::string& title, Message_Icon) override {
        messages.push_back(title + "|" + text);
    }
    void Form_Visible(bool) override {}
};

std::string Header(const std::string& amount_text) {
    std::string text = "$HEAD1,○○業務," + amount_text + ",1,1,0,0,0,0,0,0\r\n";
    for (int n = 2; n <= 9; ++n) text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    text += "$HEAD10,○○業務,○○市地内,基準点測量,2024/04/01,0,○○市長,2024/03/15,0,0,0\r\n";
    return text;
}

// One lump-sum entry of table 1 whose one line is worth `amount`.
std::string Lump_Record(double amount) {
    return "$K001,1,測量業務,$M001,1,測量,$T000,0,1,0,1\r\n測量一式,,1,式,0," + std::to_string(amount) +
           ",,0,0\r\n見出し,表題,1,1,式" + std::string(",,0") + [] {
               std::string pairs;
               for (int k = 2; k <= 15; ++k) pairs += ",,0";
               return pairs;
           }() + ",0,,0,0,0,\r\n";
}

struct Brevak_Build {
    test_support::Temp_Folder folder;
    Recording_Window window;
    Excel_Context ctx;
    brevak::Brevak_State state;
    brevak::Build_12_Result result;
    void Run(const std::string& text, int layout) {
        fs::copy_file(Shipped, folder.Path() / "brevak.org", fs::copy_options::overwrite_existing);
        ASSERT_TRUE(common::Write_Cp932_File(folder.Path() / "orsen_calc.dat", text).ok);
        Run_File(folder.Path() / "orsen_calc.dat", layout);
    }
    void Run_File(const fs::path& path, int layout) {
        if (!fs::exists(folder.Path() / "brevak.org")) fs::copy_file(Shipped, folder.Path() / "brevak.org");
        ctx.window = &window;
        ctx.program_folder = folder.Path();
        state.Result_Path = path.string();
        state.Excel_Layout = layout;
        result = brevak::Layout_Build(ctx, state);
    }
    workbook::Sheet& Statement() { return ctx.Statement(); }
};

TEST(BrevakBuild, OverheadByTheRateCurveAndByTheRoundedTotal) {
    struct Case {
        double total;     // 合計 of table 1
        const char* given;  // rounded total T in the header
        double rate;
        double overhead;
        const char* comment;
    };
    const Case cases[] = {
        {400000, "0", 87.8, 351200, brevak::Rate_Table_Comment},
        {1000000, "0", 80.5, 805000, brevak::Rate_Table_Comment},
        {100000000, "0", 44.9, 44900000, brevak::Rate_Table_Comment},
        {1000000, "1300000", 30.0, 300000, brevak::Rounded_Total_Comment},
        {0, "1000", 0.0, 1000, brevak::Rounded_Total_Comment},  // no 合計: the total is the overhead
    };
    for (const Case& c : cases) {
        Brevak_Build build;
        build.Run(Header(c.given) + Lump_Record(c.total), 1);
        ASSERT_EQ(build.result.outcome, brevak::Build_Outcome::Built)
            << (build.window.messages.empty() ? "" : build.window.messages.back());
        workbook::Sheet& sheet = build.Statement();
        // Heading 55, empty 56, line 57, 計 58, 合計 59, overhead 60, 工種計 62.
        EXPECT_EQ(sheet.Get_Formula(59, 3), "合　計");
        EXPECT_EQ(sheet.Get_Value(60, 5).number, c.rate) << c.total;
        EXPECT_EQ(sheet.Get_Value(60, 7).number, c.overhead) << c.total;
        EXPECT_EQ(sheet.Comment(60, 5), c.comment);
        EXPECT_EQ(sheet.Get_Formula(60, 2), "　　　諸経費");
        EXPECT_EQ(sheet.Get_Value(62, 7).number, c.total + c.overhead);
        EXPECT_EQ(sheet.Get_Value(10, 2).number, c.total + c.overhead);  // the front page's total
        EXPECT_EQ(build.state.Model.Head_Blocks[1].Overhead_Rate, c.rate);
    }
}

TEST(BrevakBuild, CoverButtonsAndTheEndOfTheBuild) {
    Brevak_Build build;
    build.Run(Header("0") + Lump_Record(400000), 2);
    ASSERT_EQ(build.result.outcome, brevak::Build_Outcome::Built);
    EXPECT_TRUE(build.window.buttons);
    EXPECT_FALSE(build.window.bar);
    EXPECT_EQ(build.window.labels.front(), "ＥＸＣＥＬデータ作成中､しばらくお待ち下さい!");
    EXPECT_EQ(build.window.labels.back().rfind("計算完了【総括－明細－単価：Page ", 0), 0u);
    workbook::Sheet& cover = build.ctx.Sheet_Named("表書横");
    EXPECT_EQ(build.ctx.book->Active_Sheet(), &cover);
    EXPECT_FALSE(cover.Find("★業務名"));
    EXPECT_FALSE(cover.Find("★合計"));
    EXPECT_TRUE(cover.Find("○○市地内"));
    EXPECT_TRUE(build.result.notice.empty());
}

TEST(BrevakBuild, ReadErrorCutShortAndMissingTemplate) {
    {
        Brevak_Build build;
        build.Run(Header("0") + "$K001,1,測量業務,$M001,x,測量\r\n", 1);
        EXPECT_EQ(build.result.outcome, brevak::Build_Outcome::Read_Error);
        EXPECT_EQ(build.result.read.title, "入力データチェック");
        EXPECT_FALSE(build.ctx.book);
    }
    {
        // A file cut inside a record is a read error: no workbook is built from part of an estimate.
        Brevak_Build build;
        const std::string whole = Header("0") + Lump_Record(1000) + Lump_Record(2000);
        build.Run(whole.substr(0, whole.size() - 12), 1);
        EXPECT_EQ(build.result.outcome, brevak::Build_Outcome::Read_Error);
        EXPECT_EQ(build.result.read.title, "入力データチェック");
        EXPECT_FALSE(build.ctx.book);
    }
    {
        Brevak_Build build;
        build.ctx.window = &build.window;
        build.ctx.program_folder = build.folder.Path();
        build.state.Excel_Layout = 1;
        build.result = brevak::Workbook_Build_12(build.ctx, build.state);
        EXPECT_EQ(build.result.outcome, brevak::Build_Outcome::Failed);
        EXPECT_EQ(build.window.messages,
                  (std::vector<std::string>{"ＥＸＣＥＬ出力|指定されたファイルがありません。"}));
    }
}

TEST(BrevakBuild, SurveyingSampleInBothLayouts) {
    for (int layout : {1, 2}) {
        Brevak_Build build;
        build.Run_File(fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_summary.dat", layout);
        ASSERT_EQ(build.result.outcome, brevak::Build_Outcome::Built)
            << layout << (build.window.messages.empty() ? "" : build.window.messages.back());
        workbook::Sheet& sheet = build.Statement();
        const double total = sheet.Get_Value(10, 2).number;
        EXPECT_GT(total, 0) << layout;
        EXPECT_EQ(sheet.Get_Formula(14, 2).rfind("=A", 0), 0u);
    }
}

// A surveying statement of `rows` 工種 rows in table 1, each with one item of three lines and a unit-price
// table; with `detail`, "$TT" items of three labour classes, two breakdown rows and two lines of their own.
std::string Long_Statement(int rows, bool detail) {
    std::string text = Header("0");
    auto tail = [](const std::string& title, const char* rate) {
        std::string t = "見出し," + title + ",1,2.5,点,地形補正,1.1";
        for (int k = 2; k <= 15; ++k) t += ",,0";
        return t + "," + rate + ",,0,0,0,p.1\r\n";
    };
    for (int r = 1; r <= rows; ++r) {
        // Codes from 1001 on: never 999, which marks a unit-price table.
        const std::string k = std::to_string(r), code = std::to_string(1000 + r);
        if (detail) {
            text += "$K001,1,測量業務,$M" + code + "," + k + ",測量工種" + k + ",$TT" + code + "," + k +
                    ",1,0,3,主任技師,技師,技術員,3,47800,40100,33600\r\n2\r\n"
                    "R01,作業計画,0.2,0.3,0,0,0,0,0,0,0,0\r\nR02,観測,0,1.2,1.5,0,0,0,0,0,0,0\r\n2\r\n"
                    "機械経費,機械経費  損料,1,式,8199,0,,0,0\r\n材料費,材料費  消耗品,2,式,5466,0,,0,0\r\n" +
                    tail("基準点測量" + k, "1.05");
        } else {
            text += "$K001,1,測量業務,$M" + code + "," + k + ",測量工種" + k + ",$T" + code + "," + k +
                    ",1,0,3\r\n技師,技師  測量" + k + "," + std::to_string(1 + r % 5) + ",人," +
                    std::to_string(30000 + 10 * r) +
                    ",0,,0,0\r\n技師,技師  整理,0.5,人,28000,0,,0,0\r\n"
                    "機械,機械  損料,1,式,0," +
                    std::to_string(1000 + r) + ",,0,0\r\n" + tail("基準点測量" + k, "0");
        }
    }
    return text;
}

// The workbook runs past row 32,767, the last row of the original's 16-bit rows, in both kinds of layout.
TEST(BrevakBuild, StatementsPastRow32767Build) {
    struct Case {
        int layout;
        int rows;
        bool detail;
    };
    for (const Case c : {Case{1, 1200, false}, Case{3, 1200, true}}) {
        Brevak_Build build;
        build.Run(Long_Statement(c.rows, c.detail), c.layout);
        ASSERT_EQ(build.result.outcome, brevak::Build_Outcome::Built)
            << c.layout << ": " << (build.window.messages.empty() ? "" : build.window.messages.back());
        EXPECT_TRUE(build.window.messages.empty()) << c.layout << ": " << build.window.messages.front();
        workbook::Sheet& sheet = build.Statement();
        ASSERT_TRUE(sheet.Used_Range());
        EXPECT_GT(sheet.Used_Range()->last_row, 32767) << c.layout;
        // Every formula works out, those past row 32,767 among them.
        int errors = 0, amounts_past = 0;
        for (const auto& [row, line] : sheet.Rows())
            for (const auto& [col, cell] : line.cells) {
                if (!cell.Has_Formula()) continue;
                const workbook::Value value = sheet.Get_Value(row, col);
                if (value.Is_Error()) ++errors;
                if (row > 32767 && value.Is_Number() && value.number > 0) ++amounts_past;
            }
        EXPECT_EQ(errors, 0) << c.layout;
        EXPECT_GT(amounts_past, 0) << c.layout;
    }
}

// More records than a 16-bit count of twice their number holds are read, in both readings.
TEST(BrevakBuild, MoreThan16383RecordsAreRead) {
    // 16,400 one-line items, 164 in each of 100 rows.
    std::string text = Header("0");
    for (int r = 0; r < 16400; ++r) {
        const std::string row = std::to_string(r % 100 + 1), item = std::to_string(r / 100 + 1);
        text += "$K001,1,測量業務,$M" + std::to_string(1001 + r % 100) + "," + row + ",測量工種" + row + ",$T" +
                std::to_string(1001 + r) + "," + item + ",1,0,1\r\n技師,技師  測量,1,人,30000,0,,0,0\r\n見出し,表題,1,1,式";
        for (int k = 1; k <= 15; ++k) text += ",,0";
        text += ",0,,0,0,0,\r\n";
    }
    editor::Estimate_Model model;
    const editor::Read_Report old_layouts = brevak::Estimate_Text_Read_Old(text, "orsen_calc.dat", model);
    ASSERT_TRUE(old_layouts.ok) << old_layouts.message << old_layouts.detail;
    EXPECT_EQ(model.Progress_Scale, 2 * 16400);
    EXPECT_EQ(model.Estimate_Tables.at(1).Row_Count, 100);
    const editor::Read_Report new_layout = brevak::Estimate_Text_Read_TT(text, "orsen_calc.dat", model);
    EXPECT_TRUE(new_layout.ok) << new_layout.message << new_layout.detail;
}

// A failure that is not one of the build's own is told in Japanese, under the window's caption.
TEST(BrevakBuild, AFailureOfNoMessageOfItsOwnIsToldInJapanese) {
    Brevak_Build build;
    build.ctx.window = &build.window;
    build.ctx.program_folder = build.folder.Path();
    build.state.Excel_Layout = 1;
    brevak::Build_12_Result result;
    EXPECT_NO_THROW(
        result = brevak::Workbook_Build_12(build.ctx, build.state,
                                           [](const fs::path&) -> Copy_Result { throw std::bad_alloc(); }));
    EXPECT_EQ(result.outcome, brevak::Build_Outcome::Failed);
    ASSERT_EQ(build.window.messages.size(), 1u);
    EXPECT_EQ(build.window.messages[0],
              "ＥＸＣＥＬ出力|メモリが足りないため、計算書を作成できませんでした。");
}

TEST(BrevakBuild, TablesBeyondTheFrontPageStayInTheTotalAndAreNamed) {
    // Landscape has summary rows up to 25: the seventh table's line (row 26) is left out.
    std::string text = Header("0");
    for (int t = 1; t <= 7; ++t) {
        std::string record = Lump_Record(1000);
        const std::string k = "$K00" + std::to_string(t) + "," + std::to_string(t) + ",";
        record.replace(0, 8, k);
        text += record;
    }
    Brevak_Build build;
    build.Run(text, 2);
    ASSERT_EQ(build.result.outcome, brevak::Build_Outcome::Built)
        << (build.window.messages.empty() ? "" : build.window.messages.back());
    workbook::Sheet& sheet = build.Statement();
    EXPECT_EQ(sheet.Get_Formula(24, 2).rfind("=A", 0), 0u);  // the sixth table's line
    EXPECT_EQ(sheet.Get_Formula(26, 2), "");                  // the statement page's own heading stays
    EXPECT_EQ(build.result.notice, std::string(brevak::Off_Front_Page_Message) + "第7表");
    // The total: table 1 with its overhead (1000 + 878) and six tables of 1000.
    EXPECT_EQ(sheet.Get_Value(10, 2).number, 1878 + 6 * 1000);
}

// Table `t`'s lump entry of one line worth `amount` (Lump_Record in another table).
std::string Lump_Of_Table(int t, double amount) {
    std::string record = Lump_Record(amount);
    return record.replace(0, 8, "$K00" + std::to_string(t) + "," + std::to_string(t) + ",");
}

// Item `i` of the soil table (3): 1 ｍ of a boring costs `price`, and the item is `qty` ｍ.
std::string Boring_Item(int i, double price, double qty) {
    std::string pairs;
    for (int k = 1; k <= 15; ++k) pairs += ",,0";
    return "$K003,3,地質業務,$M001,1,機械ボーリング,$T00" + std::to_string(i) + "," + std::to_string(i) +
           ",1,0,1\r\n機械経費,ボーリングマシン損料,1,ｍ," + std::to_string(price) + "," +
           std::to_string(price) + ",,0,0\r\n直接調査費,粘土.シルト: 20ｍ× 999999999999箇所,1," +
           std::to_string(qty) + ",ｍ" + pairs + ",1,,0,0,0,\r\n";
}

// A statement that prints an amount beyond what a statement holds is refused as the reading refuses a file,
// in every layout, naming the amount: an item's (999,999,999,999 places of a boring), a closing line's, a
// table's with the surveying overhead rated on it, the grand total's. Nothing is built. The largest amount
// itself builds.
TEST(BrevakBuild, AStatementWithAnAmountBeyondWhatItHoldsIsRefusedNamingIt) {
    const std::string beyond = "が999,999,999,999,999円を超えています";
    struct Case {
        const char* name;
        std::string records;
        std::string refusal;  // empty: built
    };
    const Case cases[] = {
        {"an item", Boring_Item(1, 209'440, 999'999'999'999),
         "地質業務 機械ボーリング「粘土.シルト: 20ｍ× 999999999999箇所」の金額" + beyond},
        {"a closing line", Lump_Of_Table(2, 1e16), "測量業務 測量の金額" + beyond},
        {"a table", Boring_Item(1, 600'000'000'000'000, 1) + Boring_Item(2, 600'000'000'000'000, 1),
         "地質業務の表の金額" + beyond},
        {"the surveying table with its overhead", Lump_Record(800'000'000'000'000),
         "測量業務の表の金額" + beyond},
        {"the grand total",
         Lump_Of_Table(2, 400'000'000'000'000) + Lump_Of_Table(3, 400'000'000'000'000) +
             Lump_Of_Table(4, 400'000'000'000'000),
         "合計金額" + beyond},
        {"the largest amount", Lump_Of_Table(2, 999'999'999'999'999), ""},
    };
    for (const Case& c : cases) {
        for (int layout = 1; layout <= 3; ++layout) {
            SCOPED_TRACE(std::string(c.name) + ", layout " + std::to_string(layout));
            Brevak_Build build;
            build.Run(Header("0") + c.records, layout);
            if (c.refusal.empty()) {
                EXPECT_EQ(build.result.outcome, brevak::Build_Outcome::Built) << build.result.read.detail;
                continue;
            }
            ASSERT_EQ(build.result.outcome, brevak::Build_Outcome::Read_Error);
            EXPECT_EQ(build.result.read.message, (build.folder.Path() / "orsen_calc.dat").string() +
                                                     "にエラーがありました。終了します。");
            EXPECT_EQ(build.result.read.title, "入力データチェック");
            EXPECT_EQ(build.result.read.detail, c.refusal);
            EXPECT_FALSE(build.ctx.book);
        }
    }
}

// The surveying sample cut at the end of any line inside a record (a file that ends between two records is
// whole as far as anyone can tell): in either kind of layout it is a read error with the reader's message,
// no workbook is built, and "brevak.xls" is not touched.
TEST(BrevakBuild, TheSampleCutInsideAnyRecordBuildsNothing) {
    const std::string sample =
        common::Read_Cp932_File(fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_summary.dat")
            .text;
    ASSERT_FALSE(sample.empty());
    test_support::Temp_Folder folder;
    fs::copy_file(Shipped, folder.Path() / "brevak.org");
    folder.Write("brevak.xls", "the last workbook");
    const fs::path cut_file = folder.Path() / "orsen_calc.dat";
    int cuts = 0;
    int lines = 0;
    for (std::size_t end = sample.find('\n'); end != std::string::npos; end = sample.find('\n', end + 1)) {
        ++lines;
        const std::string_view next = std::string_view(sample).substr(end + 1);
        // Whole records: the cut falls before a record ("$K") or a content block ("$N"), or at the file's
        // end.
        if (next.empty() || next.starts_with("$K") || next.starts_with("$N")) continue;
        ASSERT_TRUE(common::Write_Cp932_File(cut_file, sample.substr(0, end + 1)).ok);
        for (int layout : {1, 3}) {
            Recording_Window window;
            Excel_Context ctx;
            ctx.window = &window;
            ctx.program_folder = folder.Path();
            brevak::Brevak_State state;
            state.Result_Path = cut_file.string();
            state.Excel_Layout = layout;
            const brevak::Build_12_Result result = brevak::Layout_Build(ctx, state);
            ASSERT_EQ(result.outcome, brevak::Build_Outcome::Read_Error)
                << "layout " << layout << ", cut after line " << lines;
            EXPECT_EQ(result.read.message, cut_file.string() + "にエラーがありました。終了します。");
            EXPECT_EQ(result.read.title, "入力データチェック");
            EXPECT_FALSE(ctx.book);
        }
        ++cuts;
    }
    EXPECT_GT(cuts, 4000);
    EXPECT_EQ(folder.Read("brevak.xls"), "the last workbook");
}

}  // namespace
