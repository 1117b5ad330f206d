// The result file: whole summary-type and detail-type files against reviewed golden files, the correction
// text in its sum and product forms, and the clearing after each entry.
#include "estimator/calc/calc_result_file.h"
#include "estimator/result_owner/result_content.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/numbers.h"
#include "common/regular_file.h"
#include "estimator/calc/entry_check.h"
#include "support/other_user.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::calc;

namespace {

namespace fs = std::filesystem;

fs::path Golden(const std::string& name) {
    return fs::path(VALKARO_FIXTURES_DIR) / "estimator_calc" / name;
}

class Result_File_Test : public test_support::Program_Folder_Test {
  protected:
    void Header() {
        g->JYOKEN.Job_Title = "測量テスト業務";
        g->JYOKEN.D1[4] = 1;
        g->JYOKEN.D1[5] = 1500000;
        g->SEKI_JYOKEN_1.Job_Title = "設計テスト業務";
        g->SEKI_JYOKEN_1.D1[4] = 0;  // check box off: the entered price is not carried
        g->SEKI_JYOKEN_1.D1[5] = 2000000;
        g->Project_Header.Job_Name = "○○地区測量設計業務";
        g->Project_Header.Job_Location = "○○市△△町";
        g->Project_Header.Work_Summary = "基準点測量、路線測量";
        g->Project_Header.Start_Year = 2024;
        g->Project_Header.Start_Month = 4;
        g->Project_Header.Start_Day = 1;
        g->Project_Header.Header_Texts[1] = "○○市長";
        g->Project_Header.Header_Texts[2] = "2024/03/15";
        g->Initial_Settings.Option(14) = 1;
        g->Initial_Settings.Option(7) = 1;
    }
    void Entry_Head(const char* type, int block, int row) {
        Calc_Item_Record& c = g->Calc_Item;
        c.Domain_Code = "$K001";
        c.Domain_No = 1;
        c.Domain_Name = "測量業務";
        c.Row_Code = "$M00" + std::to_string(row);
        c.Row_No = static_cast<std::int16_t>(row);
        c.Row_Name = "基準点測量";
        c.Type_Code = type;
        c.Block_Mode = static_cast<std::int16_t>(block);
        c.Label_13 = "直接作業費";
        c.Sheet_Title = "４級基準点測量";
        c.Base_Qty = 10;
        c.Value_16 = 12;
        c.Base_Unit = "点";
        c.Value_48 = 1.05;
    }
    void Line(int i, const char* name, const char* spec, double qty, double price, const char* remark) {
        Line_Block_Record& b = g->Line_Block;
        b.Name[i] = name;
        b.Spec[i] = spec;
        b.Qty[i] = qty;
        b.Unit[i] = "人";
        b.Unit_Price[i] = price;
        b.Amount[i] = qty * price;
        b.Remark[i] = remark;
    }
    void Expect_Golden(const std::string& name) {
        const common::Read_Result actual = common::Read_File_Bytes(folder / "data" / "orsen_calc.dat");
        ASSERT_TRUE(actual.ok);
        if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
            ASSERT_TRUE(common::Replace_File_Whole(Golden(name), actual.text).ok);
        }
        const common::Read_Result expected = common::Read_File_Bytes(Golden(name));
        ASSERT_TRUE(expected.ok) << name;
        EXPECT_EQ(actual.text, expected.text) << name;
    }
};

TEST_F(Result_File_Test, SummaryFileMatchesGolden) {
    Header();
    g->Initial_Settings.Option(15) = 1;
    g->Initial_Settings.Option(16) = 1;
    ASSERT_TRUE(Calc_Head_Write(*g));

    // Sum form: rates 0.1, 0, -0.05; pair 4 is the first empty label.
    Entry_Head("$T001", 1, 1);
    g->Calc_Item.Corr_Labels[1] = "地形";
    g->Calc_Item.Corr_Rates[1] = 0.1;
    g->Calc_Item.Corr_Labels[2] = "区分A";
    g->Calc_Item.Corr_Labels[3] = "区分B";
    g->Calc_Item.Corr_Rates[3] = -0.05;
    g->Line_Block.Line_Count = 2;
    Line(1, "直接人件費", "測量主任技師", 1.5, 42000, "標準歩掛= 1.4");
    Line(2, "直接人件費", "測量技師", 0.25, 36000, "");
    g->Line_Block.Spec_2[2] = "補助";
    g->Line_Block.Value_51 = 72000;
    g->Line_Block.Ref_Text = "P-12";
    g->Line_Block.Content_Count = 1;
    g->Line_Block.Content[1] = "条件：平地";
    ASSERT_TRUE(Calc_Item_Write(*g).written);

    // Product form: 1.23456 shows as 1.2346 and 2 as 2.0.
    g->Multiply_Corrections = 1;
    Entry_Head("$T002", 2, 1);
    g->Calc_Item.Corr_Labels[1] = "係数1";
    g->Calc_Item.Corr_Rates[1] = 1.23456;
    g->Calc_Item.Corr_Labels[2] = "係数2";
    g->Calc_Item.Corr_Rates[2] = 2;
    g->Calc_Item.Text_49 = "技術経費率(%)=";
    g->Calc_Item.Value_50 = 35;
    g->Line_Block.Line_Count = 1;
    Line(1, "材料費", "杭, 木製", -3, 120, "\"1,234,567× 2％\"");
    g->Line_Block.Value_51 = -360;
    ASSERT_TRUE(Calc_Item_Write(*g).written);

    // A lump entry without lines; the content block still carries its count.
    g->Multiply_Corrections = 0;
    Entry_Head("$T000", 0, 2);
    g->Line_Block.Line_Count = 0;
    g->Line_Block.Value_51 = 0;
    ASSERT_TRUE(Calc_Item_Write(*g).written);
    Expect_Golden("summary_result.dat");
}

TEST_F(Result_File_Test, DetailFileMatchesGolden) {
    Header();
    g->Breakdown_Type_Copy = 1;
    g->Initial_Settings.Option(15) = 0;
    g->Initial_Settings.Option(17) = 0;  // no correction text at all
    ASSERT_TRUE(Calc_Head_Write(*g));

    Entry_Head("$T003", 3, 1);
    g->Calc_Item.Corr_Labels[1] = "地形";
    g->Calc_Item.Corr_Rates[1] = 0.1;
    g->Calc_Item.Corr_Labels[2] = "区分A";  // rate 0: written empty
    Line_Block_Record& b = g->Line_Block;
    b.Head_Count = 2;
    b.Head_Names[1] = "技師長";
    b.Head_Values[1] = 62000;
    b.Head_Names[2] = "主任技師";
    b.Head_Values[2] = 51500.5;
    b.Breakdown_Count = 2;
    for (int r = 1; r <= 2; ++r) {
        b.Breakdown_Codes[r] = "直接人件費";
        b.Breakdown_Names[r] = r == 1 ? "計画準備" : "現地踏査";
        for (int v = 1; v <= 10; ++v) b.Breakdown_Values[v][r] = v == r ? 0.5 * r : 0;
    }
    b.Line_Count = 1;
    Line(1, "", "電子計算機使用料", 1, 2400, "\"120,000× 2％\"");
    b.Value_51 = 118000;
    ASSERT_TRUE(Calc_Item_Write(*g).written);
    EXPECT_EQ(g->Calc_Item.Type_Code, "$TT003");  // stored back doubled

    Entry_Head("$T999", 999, 1);  // doubled, its heads and rows following as every "$TT" item's
    b.Head_Count = 2;
    b.Line_Count = 1;
    Line(1, "機械経費", "ライトバン", 1, 8000, "");
    b.Value_51 = 8000;
    ASSERT_TRUE(Calc_Item_Write(*g).written);

    Entry_Head("$T000", 0, 2);
    b.Line_Count = 0;
    b.Value_51 = 0;
    ASSERT_TRUE(Calc_Item_Write(*g).written);
    Expect_Golden("detail_result.dat");
}

TEST_F(Result_File_Test, HeaderHoldsTenBlocksOfTenValues) {
    Header();
    g->SEKI_JYOKEN_1.D1[4] = 1;
    const std::string text = Compose_Calc_Head(*g);
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos; at = next + 2) {
        lines.push_back(text.substr(at, next - at));
    }
    ASSERT_EQ(lines.size(), 110u);
    EXPECT_EQ(lines[0], "$HEAD1");
    EXPECT_EQ(lines[2], " 1500000 ");
    EXPECT_EQ(lines[13], " 2000000 ");  // the design price with its check box on
    EXPECT_EQ(lines[99], "$HEAD10");
    EXPECT_EQ(lines[103], "2024/04/01");
    EXPECT_EQ(lines[104], " 0 ");  // no end year
}

// The job name a question names is read from the heading as the run writes it and as nimboEdit writes it
// back (each field quoted); a tag that only begins with "$HEAD10", or a file without one, names none; a name
// whose quote a damaged file never closes is its first line.
TEST_F(Result_File_Test, TheJobNameIsReadFromTheHeadingAsEitherProgramWritesIt) {
    Header();
    const fs::path file = folder / "result.dat";
    const std::string run = Compose_Calc_Head(*g);
    std::string quoted;
    for (std::size_t at = 0, next; (next = run.find("\r\n", at)) != std::string::npos; at = next + 2)
        quoted += "\"" + run.substr(at, next - at) + "\"\r\n";
    const struct {
        const char* name;
        std::string text;  // UTF-8, written as CP932
        std::string job;
    } cases[] = {
        {"as the run writes it", run, "○○地区測量設計業務"},
        {"as nimboEdit writes it back", quoted, "○○地区測量設計業務"},
        {"a longer tag only", "\"$HEAD100\"\r\n\"業務\"\r\n", ""},
        {"no heading", "$K003\r\n 3 \r\n", ""},
        {"a quote never closed", "\"$HEAD10\"\r\n\"測量業務\r\n\"位置\"\r\n", "測量業務"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(common::Write_Cp932_File(file, c.text).ok);
        const common::Read_Result bytes = common::Read_File_Bytes(file);
        ASSERT_TRUE(bytes.ok);
        EXPECT_EQ(result_owner::Result_Content(bytes.text, folder).Job_Name(), c.job);
    }
}

struct Correction_Case {
    const char* name;
    int multiply;
    std::vector<double> rates;  // pairs 1..n
    std::string expected;       // label that lands in the first empty pair from 2 on; "" none
};

class Correction_Text_Test : public test_support::Program_Folder_Test,
                             public ::testing::WithParamInterface<Correction_Case> {};

TEST_P(Correction_Text_Test, BuildsTheLabel) {
    const Correction_Case& c = GetParam();
    g->Multiply_Corrections = static_cast<std::int16_t>(c.multiply);
    g->Calc_Item.Value_48 = 1.05;
    for (std::size_t k = 0; k < c.rates.size(); ++k) {
        g->Calc_Item.Corr_Rates[k + 1] = c.rates[k];
        if (k + 1 < 3) g->Calc_Item.Corr_Labels[k + 1] = "L" + std::to_string(k + 1);
    }
    Prepare_Calc_Item(*g);
    std::string found;
    for (int k = 2; k <= 13; ++k) {
        if (g->Calc_Item.Corr_Labels[k].find(" =") != std::string::npos) found = g->Calc_Item.Corr_Labels[k];
    }
    EXPECT_EQ(found, c.expected);
    if (!c.expected.empty()) {
        for (int k = 2; k <= 13; ++k) {
            if (g->Calc_Item.Corr_Labels[k] == c.expected) {
                EXPECT_EQ(g->Calc_Item.Corr_Rates[k], 1.05);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Correction_Text_Test,
    ::testing::Values(Correction_Case{"sum", 0, {0.1, 0, -0.05}, "1+0.1-0.05 ="},
                      Correction_Case{"sum_all_zero", 0, {0, 0, 0}, ""},
                      Correction_Case{"sum_four_decimals", 0, {1.23456, 2}, "1+1.2346+2.0 ="},
                      Correction_Case{"product", 1, {1.2, 0.9}, "1.2×0.9 ="},
                      Correction_Case{"product_single", 1, {1.2}, ""},
                      Correction_Case{"product_leading_times", 1, {0, 0.9, 1.1}, "×0.9×1.1 ="},
                      Correction_Case{"product_rounding", 1, {1.23456, 2}, "1.2346×2.0 ="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Result_File_Test, PresetTextAndOptionSeventeenSuppressTheLabel) {
    g->Calc_Item.Corr_Rates[1] = 0.1;
    g->Calc_Item.Corr_Labels[1] = "地形";
    g->Correction_Text = "1";
    Prepare_Calc_Item(*g);
    for (int k = 2; k <= 13; ++k) EXPECT_EQ(g->Calc_Item.Corr_Labels[k], "");
    g->Correction_Text.clear();
    g->Initial_Settings.Option(17) = 0;
    Prepare_Calc_Item(*g);
    for (int k = 2; k <= 13; ++k) EXPECT_EQ(g->Calc_Item.Corr_Labels[k], "");
    EXPECT_EQ(g->Calc_Item.Corr_Labels[1], "地形");
}

// Where the correction text lands: never in pair 1, in the first empty label of pairs 2 to 13, nowhere
// when all of those are taken; and which zero-rate labels are blanked afterwards.
TEST_F(Result_File_Test, CorrectionTextPlacementAndBlanking) {
    Calc_Item_Record& c = g->Calc_Item;
    c.Value_48 = 1.1;
    c.Corr_Rates[1] = 0.1;  // pair 1 keeps its empty label
    c.Corr_Labels[2] = "区分";
    c.Corr_Rates[2] = -0.02;
    c.Corr_Labels[13] = "十三";  // rate 0, but 13 to 15 are written as they stand
    c.Corr_Labels[14] = "十四";
    c.Corr_Labels[12] = "十二";  // rate 0: blanked
    Prepare_Calc_Item(*g);
    EXPECT_EQ(c.Corr_Labels[1], "");
    EXPECT_EQ(c.Corr_Labels[3], "1+0.1-0.02 =");
    EXPECT_EQ(c.Corr_Rates[3], 1.1);
    EXPECT_EQ(c.Corr_Labels[12], "");
    EXPECT_EQ(c.Corr_Labels[13], "十三");
    EXPECT_EQ(c.Corr_Labels[14], "十四");

    Clear_Calc_Item(*g);
    c.Corr_Rates[1] = 0.1;
    for (int k = 2; k <= 13; ++k) {
        c.Corr_Labels[k] = "L" + std::to_string(k);
        c.Corr_Rates[k] = 0.01;
    }
    c.Corr_Labels[14] = "";  // pairs 14 and 15 never take the text
    Prepare_Calc_Item(*g);
    for (int k = 2; k <= 13; ++k) EXPECT_EQ(c.Corr_Labels[k], "L" + std::to_string(k));
    EXPECT_EQ(c.Corr_Labels[14], "");
    EXPECT_EQ(c.Corr_Labels[15], "");
}

// Entry after entry, as a run makes them: each label is the one its own rates and joining make, though only
// one rate (the last that enters it) or only the joining differs from the entry before.
TEST_F(Result_File_Test, EachEntrysCorrectionLabelFollowsItsOwnRates) {
    struct Entry {
        int multiply;
        double rate_1, rate_13;
        const char* expected;  // "" when no label is made
    };
    const Entry entries[] = {
        {0, 0.15, 0, "1+0.15 ="},
        {0, 0.15, 0, "1+0.15 ="},
        {0, 0.15, 0.2, "1+0.15+0.2 ="},
        {1, 0.15, 0.2, "0.15×0.2 ="},
        {1, 0.15, 0.25, "0.15×0.25 ="},
        {0, 0.15, 0, "1+0.15 ="},
        {0, 0, 0, ""},
        {0, 0.15, -0.1, "1+0.15-0.1 ="},
    };
    Calc_Item_Record& c = g->Calc_Item;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.expected);
        g->Multiply_Corrections = static_cast<std::int16_t>(e.multiply);
        c.Value_48 = 1.15;
        c.Corr_Rates[1] = e.rate_1;
        c.Corr_Labels[13] = "十三";
        c.Corr_Rates[13] = e.rate_13;
        Prepare_Calc_Item(*g);
        EXPECT_EQ(c.Corr_Labels[2], e.expected);
        EXPECT_EQ(c.Corr_Rates[2], *e.expected ? 1.15 : 0.0);
        Clear_Calc_Item(*g);
    }
}

TEST_F(Result_File_Test, EntryClearsItsOwnMembersAndKeepsTheRest) {
    ASSERT_TRUE(Calc_Head_Write(*g));
    Entry_Head("$T001", 1, 1);
    g->Calc_Item.Corr_Labels[14] = "x";
    g->Calc_Item.Corr_Rates[14] = 3;
    g->Calc_Item.Text_49 = "技術経費率(%)=";
    g->Calc_Item.Value_50 = 20;
    g->Line_Block.Line_Count = 1;
    Line(1, "a", "b", 1, 2, "");
    g->Line_Block.Spec_2[1] = "c";
    g->Line_Block.Breakdown_Count = 3;
    g->Line_Block.Ref_Text = "P";
    g->Line_Block.Content_Count = 2;
    g->Line_Block.Value_51 = 9;
    g->Correction_Text = "x";
    ASSERT_TRUE(Calc_Item_Write(*g).written);
    EXPECT_EQ(g->Calc_Item.Corr_Labels[14], "");
    EXPECT_EQ(g->Calc_Item.Corr_Rates[14], 0);
    EXPECT_EQ(g->Calc_Item.Text_49, "");
    EXPECT_EQ(g->Calc_Item.Value_50, 0);
    EXPECT_EQ(g->Line_Block.Breakdown_Count, 0);
    EXPECT_EQ(g->Line_Block.Ref_Text, "");
    EXPECT_EQ(g->Line_Block.Content_Count, 0);
    EXPECT_EQ(g->Correction_Text, "");
    EXPECT_EQ(g->Line_Block.Spec_2[1], "");
    EXPECT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_EQ(g->Line_Block.Value_51, 9);
    EXPECT_EQ(g->Calc_Item.Sheet_Title, "４級基準点測量");
    EXPECT_EQ(std::get<std::int16_t>(g->Item_Written_Mark), 1);
}

TEST_F(Result_File_Test, FailedWriteIsNotedAndStillClears) {
    fs::remove_all(folder / "data");
    EXPECT_FALSE(Calc_Head_Write(*g));
    g->Calc_Item.Text_49 = "x";
    EXPECT_FALSE(Calc_Item_Write(*g).written);
    EXPECT_EQ(g->Calc_Item.Text_49, "");
    EXPECT_EQ(g->Calc_Run_Notes.Result_Write_Failed, 1);
}

// Outside a run the writers write the file where it stands. In a data folder its users share, another user
// put a link at the result file's name, into a folder only this user may enter: the writers write nothing
// through it and note the failure, as a run would refuse it.
TEST_F(Result_File_Test, WritersDoNotWriteThroughALinkAnotherUserPutThere) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    const fs::path secret = test_support::Shared_Data_Beside_A_Secret(folder);
    const std::string target = secret.string(), link = (folder / "data" / "orsen_calc.dat").string();
    ASSERT_EQ(test_support::As_Other_User([&] { return ::symlink(target.c_str(), link.c_str()); }), 0);
    EXPECT_FALSE(Calc_Head_Write(*g));
    Entry_Head("$T001", 1, 1);
    EXPECT_FALSE(Calc_Item_Write(*g).written);
    EXPECT_EQ(g->Calc_Run_Notes.Result_Write_Failed, 1);
    EXPECT_EQ(test_support::Read_Bytes(secret), "private");
    EXPECT_TRUE(fs::is_symlink(link));
}

// A quantity the statement holds can make an amount it cannot: such an entry is not written, adds nothing to
// the running totals, is named for the end of the run and leaves nothing for the next entry. The statement's
// largest amount itself is written.
TEST_F(Result_File_Test, AnEntryWhoseAmountPassesWhatTheStatementHoldsIsNamedNotWritten) {
    struct Case {
        const char* name;
        int type;          // 0 summary, 1 detail
        const char* code;  // "$T000": a closing block
        double qty;        // Value_16, per Base_Qty 1
        double price;      // of the one line, 1 unit of it
        double rate;       // Value_48
        double amount;     // what the entry adds to a running total; 0 when it is refused
    };
    constexpr double Max = 999'999'999'999'999;
    const Case cases[] = {
        {"999,999,999,999 places at 209,440 yen", 0, "$T001", 999'999'999'999, 209'440, 1, 0},
        {"the largest amount", 0, "$T001", 1, Max, 1, Max},
        {"the block corrected past it by its negated rate", 0, "$T001", 1, 900'000'000'000'000, -1.2, 0},
        {"a breakdown item", 1, "$T001", 999'999'999'999, 209'440, 1, 0},
        {"a breakdown item at the largest amount", 1, "$T001", 1, Max, 1, Max},
        {"a closing line", 0, "$T000", 1, 1e16, 1, 0},
        {"a closing line at the largest amount", 1, "$T000", 1, Max, 1, Max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = std::make_unique<Global_Block>();
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(c.type);
        ASSERT_TRUE(Calc_Head_Write(*g));
        Entry_Head(c.code, std::string(c.code) == "$T000" ? 0 : 1, 1);
        Calc_Item_Record& item = g->Calc_Item;
        item.Domain_Name = "地質業務";
        item.Row_Name = "機械ボーリング";
        item.Sheet_Title = "粘土.シルト: 20ｍ× 999999999999箇所";
        item.Base_Qty = 1;
        item.Value_16 = c.qty;
        item.Value_48 = c.rate;
        item.Text_49 = "技術経費率(%)=";
        item.Corr_Labels[1] = "ボーリング方向による補正＝";
        item.Corr_Rates[1] = 1;
        Line_Block_Record& b = g->Line_Block;
        b.Line_Count = 1;
        Line(1, "機械経費", "ボーリングマシン損料", 1, c.price, "");
        if (std::string(c.code) == "$T000") b.Unit[1] = "式";
        b.Head_Count = 1;
        b.Head_Names[1] = "主任技師";
        b.Head_Values[1] = 0;
        const Unchosen_List direction[] = {{"ボーリング方向", "「鉛直下方=1.0」の補正"}};
        Note_Unchosen_Lists(*g, "機械ボーリング", direction);
        EXPECT_EQ(Entry_Amount(*g), c.amount);
        const bool held = c.amount != 0;
        const Item_Written written = Calc_Item_Write(*g);
        EXPECT_EQ(written.written, held);
        EXPECT_EQ(written.amount, c.amount);
        EXPECT_EQ(Result_Text().find("999999999999箇所") != std::string::npos, held);
        EXPECT_EQ(
            g->Calc_Run_Notes.Unpriced_Entries,
            held ? std::vector<std::string>{}
                 : std::vector<std::string>{"地質業務 機械ボーリング「粘土.シルト: 20ｍ× 999999999999箇所」: "
                                            "金額が999,999,999,999,999円を超えるため計上していません"});
        EXPECT_EQ(std::holds_alternative<std::int16_t>(g->Item_Written_Mark), held);
        // Nothing of the entry is left for the next one, written or not.
        EXPECT_EQ(item.Corr_Labels[1], "");
        EXPECT_EQ(item.Text_49, "");
        EXPECT_TRUE(item.Unchosen_Lists.empty());
        EXPECT_EQ(g->Calc_Run_Notes.Result_Write_Failed, 0);
        // A list the entry took unchosen is told only with an entry written.
        EXPECT_EQ(
            g->Calc_Run_Notes.Unchosen_Lists,
            held ? std::vector<std::string>{"地質業務 機械ボーリング「粘土.シルト: 20ｍ× 999999999999箇所」: "
                                            "ボーリング方向が未選択のため「鉛直下方=1.0」の補正で計算しました"
                                            "（入力画面「機械ボーリング」）"}
                 : std::vector<std::string>{});
    }
}

TEST_F(Result_File_Test, CountsBeyondTheArraysAreCut) {
    ASSERT_TRUE(Calc_Head_Write(*g));
    Entry_Head("$T000", 0, 1);
    g->Line_Block.Line_Count = 31000;
    ASSERT_TRUE(Calc_Item_Write(*g).written);
    EXPECT_NE(Result_Text().find("\r\n 30 \r\n"), std::string::npos);
}

}  // namespace
