// The magnetic labour engine with fixture tables: personnel and wage lines, the worker move, the rearranged
// tables, the crane driver, consumables, the percentage and sundries lines, machine and Okinawa lines, the
// item total and the personnel totals, the detail rows, and what a failed or unpriced item leaves.
#include <gtest/gtest.h>

#include <string>

#include "estimator/calc/engine_support.h"
#include "estimator/domains/jiki/bukake_jikitan_kijyun.h"
#include "support/program_folder_test.h"

using namespace valkaro;

namespace {

class Jiki_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Result_Output.Buffering = 1;
        // Rows 1 to 30 hold other codes: every class below is found past them.
        for (int r = 1; r <= 30; ++r) Set_Price(r, "X" + std::to_string(r), 1);
        const std::pair<const char*, int> prices[] = {{"C002", 60000}, {"C003", 50000}, {"C004", 45000},
                                                      {"C006", 30000}, {"S004", 33000}, {"S005", 29000},
                                                      {"S006", 22000}, {"C009", 31000}, {"T001", 48000},
                                                      {"T002", 41000}, {"T003", 35000}, {"J001", 27000},
                                                      {"J002", 25000}};
        int row = 31;
        for (auto [code, price] : prices) Set_Price(row++, code, price);
    }
    void Material(int row, const std::string& code, const std::string& price) {
        g->Material_Price_Table.Code[row] = code;
        g->Material_Price_Table.Price_1[row] = price;
    }
    // A full-layout table with base quantity `base`.
    static Labour_Table_Buffer_Record Table(double base) {
        Labour_Table_Buffer_Record t;
        t.Base_Quantity = base;
        return t;
    }
    static void Row(std::array<std::string, 16>& codes, std::array<Strings<5>, 16>& fields, int r, const char* code,
                    const char* name, const char* unit, const char* qty) {
        codes[static_cast<std::size_t>(r)] = code;
        fields[static_cast<std::size_t>(r)] = {"", name, "", unit, qty, ""};
    }
    static void Row(std::array<std::string, 6>& codes, std::array<Strings<5>, 6>& fields, int r, const char* code,
                    const char* name, const char* unit, const char* qty) {
        codes[static_cast<std::size_t>(r)] = code;
        fields[static_cast<std::size_t>(r)] = {"", name, "", unit, qty, ""};
    }
    bool Price(const std::string& file, const Labour_Table_Buffer_Record& t, double qty, double factor = 1,
               double mode = 0) {
        Write_Table("roro17", file, t, tables::Full_Format);
        g->Engine_Args.Table_File_Name = file;
        Calc_Item_Record& c = g->Calc_Item;
        c.Domain_Code = "$K006";
        c.Type_Code = "$T001";
        c.Block_Mode = 1;
        c.Base_Qty = qty;
        c.Value_48 = factor;
        g->Work_Mode_Flags.Jiki_Calc_Mode = mode;
        return jiki::Jiki_Buka_Calc(*g);
    }
    // What the entry just priced comes to on the statement: what it added to the domain total.
    double Priced(const std::string& file, const Labour_Table_Buffer_Record& t, double qty) {
        const double before = g->Running_Totals.Magnetic_Total;
        EXPECT_TRUE(Price(file, t, qty)) << file;
        return g->Running_Totals.Magnetic_Total - before;
    }
    // The detail type's heads of the entry just priced, and its first `rows` breakdown rows with their
    // figures under those heads.
    std::string Heads() const {
        const Line_Block_Record& b = g->Line_Block;
        std::string text;
        for (int h = 1; h <= b.Head_Count; ++h)
            text += b.Head_Names[h] + " " + common::Plain_Number_Text(b.Head_Values[h]) + "|";
        return text;
    }
    std::string Rows(int rows) const {
        const Line_Block_Record& b = g->Line_Block;
        std::string text;
        for (int r = 1; r <= rows; ++r) {
            text += b.Breakdown_Names[r];
            for (int h = 1; h <= b.Head_Count; ++h)
                text += " " + common::Plain_Number_Text(b.Breakdown_Values[h][r]);
            text += "|";
        }
        return text;
    }
    // Line i of the entry just priced as "spec qty unit price amount remark".
    std::string Line(int i) const {
        const Line_Block_Record& b = g->Line_Block;
        return b.Name[i] + "|" + b.Spec[i] + "|" + common::Plain_Number_Text(b.Qty[i]) + "|" + b.Unit[i] + "|" +
               common::Plain_Number_Text(b.Unit_Price[i]) + "|" + common::Plain_Number_Text(b.Amount[i]) + "|" +
               b.Remark[i];
    }
};

}  // namespace

TEST_F(Jiki_Engine_Test, PersonnelLinesFromAnyPriceRowRoundedWithTheZeroFallback) {
    auto t = Table(100);
    t.Crew_Names[1] = "探査";
    t.Crew_Counts[1][1] = 0.5;
    t.Crew_Counts[1][4] = 0.004;
    ASSERT_TRUE(Price("JIKIA-40.bug", t, 250));
    EXPECT_EQ(g->Line_Block.Line_Count, 2);
    EXPECT_EQ(Line(1), "直接人件費|主任技師|0.5|人|60000|30000|");
    EXPECT_EQ(Line(2), "直接人件費|技術員|0.004|人|30000|120|");
    EXPECT_EQ(g->Calc_Item.Base_Qty, 100);
    EXPECT_EQ(g->Calc_Item.Value_16, 250);
    EXPECT_EQ(g->Line_Block.Value_51, 30120);
    EXPECT_EQ(g->Running_Totals.Magnetic_Total, 301 * 250);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 75300);
    EXPECT_EQ(g->Running_Totals.Item_Design_Total, 75300);

    ASSERT_TRUE(Price("JIKIA-40.bug", t, 250, 1.005));
    EXPECT_EQ(g->Calc_Item.Value_48, 1.01);
    EXPECT_EQ(Line(1), "直接人件費|主任技師|0.51|人|60000|30600|");
}

TEST_F(Jiki_Engine_Test, ItemTotalIsTheCostPerBaseTimesTheQuantity) {
    auto t = Table(100);
    t.Crew_Counts[1][1] = 1;
    Set_Price(31, "C002", 98765);
    ASSERT_TRUE(Price("JIKIA-00.bug", t, 250));
    EXPECT_EQ(g->Line_Block.Value_51, 98765);
    EXPECT_EQ(g->Running_Totals.Magnetic_Total, 246750);
    g->Calc_Item.Type_Code = "$T999";  // a machine-operation item is not in the domain total
    g->Engine_Args.Table_File_Name = "JIKIA-00.bug";
    g->Calc_Item.Base_Qty = 250;
    jiki::Jiki_Buka_Calc(*g);
    EXPECT_EQ(g->Running_Totals.Magnetic_Total, 246750);
}

// The summary type's block names the base its lines are for, as the detail type's does, so an item comes to
// its quantity times its block per base in every statement type, whichever sections its table has: machines
// only, a van day with its gasoline, the surveyors of the rearranged tables (with the Okinawa van day), the
// report copies (whose base is the copies ordered, the staff counted once), the Okinawa transport (its van
// once a trip). Actual figures show the lines for the item's quantity.
TEST_F(Jiki_Engine_Test, AnItemComesToTheSameInEveryStatementType) {
    Material(101, "K220", "12000");
    Material(102, "K113", "6200");
    Material(103, "Z001", "168");
    auto machine = Table(10000);
    Row(machine.Material_Codes, machine.Material_Fields, 1, "K220", "磁気探査機", "7", "3");
    auto van = Table(1);
    Row(van.Material_Codes, van.Material_Fields, 1, "K113", "ライトバン", "7", "1");
    Row(van.Machine_Codes, van.Machine_Fields, 1, "Z001", "ガソリン", "6", "10");
    auto surveyors = machine;  // crew row 1's surveyors join the wage row's two grades
    surveyors.Crew_Counts[1][5] = 1;
    surveyors.Crew_Counts[1][6] = 2;
    surveyors.Labour_Cost_Counts[1][1] = 0.5;
    surveyors.Labour_Cost_Counts[1][2] = 1;
    auto report = Table(1);
    report.Crew_Counts[1][2] = 0.5;
    auto transport = Table(1);
    transport.Crew_Counts[1][4] = 0.5;
    auto& v = g->JIKI_SUIHEI_OK.D1;
    v[6] = 8000;  // the van day of 一次探査
    v[8] = 12500;  // the transport area (2.5 trips) and the van a trip
    v[9] = 10000;
    v[11] = 3;    // the copies and their price
    v[12] = 4300;
    struct Case {
        const char* what;
        const char* file;
        const Labour_Table_Buffer_Record& table;
        double qty;
        double amount;
    };
    const Case cases[] = {
        {"機械のみ 10,000 ㎡当たり 36,000、3,200 ㎡", "JIKIA-50.bug", machine, 3200, 3200 * 3},
        {"ライトバン 1 日 7,880、4 日", "JIKIC-50.bug", van, 4, 4 * 7880},
        {"測量技師補ほか 10,000 ㎡当たり 192,000、3,200 ㎡", "JIKIC-20.bug", surveyors, 3200, 3200 * 19},
        {"同じく直接労務費とライトバン 1 日で 200,000、3,200 ㎡", "JIKIE-10.bug", surveyors, 3200, 3200 * 20},
        {"報告書 3 部: 技師Ａ 25,000 と 12,900", "JIKIE-50.bug", report, 3, 3 * 12633},
        {"機材運搬 2.5 回: 1 回に技術員 15,000 とライトバン 10,000", "JIKIE-30.bug", transport, 2.5,
         2.5 * 25000},
    };
    struct Type {
        const char* name;
        int detail;
        int actual_figures;
    };
    for (const Type type :
         {Type{"集計タイプ", 0, 0}, Type{"集計タイプ（実数値）", 0, 1}, Type{"明細タイプ", 1, 0}}) {
        g->Breakdown_Type_Copy = type.detail;
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(type.actual_figures);
        for (const Case& c : cases)
            EXPECT_EQ(Priced(c.file, c.table, c.qty), c.amount) << type.name << " " << c.what;
    }
}

TEST_F(Jiki_Engine_Test, TheWageWorkerMovesIntoTheCrew) {
    struct Case {
        int column;
        const char* seventh;
    };
    for (const Case& c : {Case{4, "直接人件費|普通作業員|2|人|22000|44000|"}, Case{5, "直接人件費|製図工|2|人|31000|62000|"}}) {
        auto t = Table(1);
        t.Crew_Counts[1][1] = 1;
        t.Labour_Cost_Counts[1][1] = 1;
        t.Labour_Cost_Counts[1][static_cast<std::size_t>(c.column)] = 2;
        ASSERT_TRUE(Price("JIKIA-60.bug", t, 1));
        EXPECT_EQ(g->Line_Block.Line_Count, 2) << c.column;
        EXPECT_EQ(Line(2), c.seventh);
        for (int i = 1; i <= g->Line_Block.Line_Count; ++i) EXPECT_NE(g->Line_Block.Name[i], "直接労務費");
    }
    // Without a crew the wage section is priced: 直接人件費 for the survey grades, 直接労務費 for the others.
    auto t = Table(1);
    t.Labour_Cost_Counts[1][1] = 1;
    t.Labour_Cost_Counts[1][4] = 2;
    ASSERT_TRUE(Price("JIKIA-60.bug", t, 1));
    EXPECT_EQ(Line(1), "直接人件費|地質調査技師|1|人|48000|48000|");
    EXPECT_EQ(Line(2), "直接労務費|普通作業員|2|人|22000|44000|");
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 48000);
}

TEST_F(Jiki_Engine_Test, SurveyorsOfTheRearrangedTablesAreUnscaledWageLines) {
    auto t = Table(100);
    t.Crew_Counts[1][5] = 2;
    t.Crew_Counts[1][6] = 3;
    ASSERT_TRUE(Price("JIKIE-20.bug", t, 500, 1.2));
    EXPECT_EQ(g->Line_Block.Line_Count, 2);
    EXPECT_EQ(Line(1), "直接労務費|測量技師補|2|人|33000|66000|");
    EXPECT_EQ(Line(2), "直接労務費|測量助手|3|人|29000|87000|");
    EXPECT_EQ(g->Work_Mode_Flags.Jiki_Shozatu_Flag, 1);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    ASSERT_TRUE(Price("JIKIC-20.bug", t, 500));
    EXPECT_EQ(Line(1), "直接人件費|測量技師補|2|人|33000|66000|");
}

TEST_F(Jiki_Engine_Test, CraneDriverAndItsFuel) {
    auto t = Table(1);
    t.Labour_Cost_Counts[1][7] = 1;
    Row(t.Machine_Codes, t.Machine_Fields, 1, "Z013", "軽油", "6", "1");
    Row(t.Machine_Codes, t.Machine_Fields, 2, "Z001", "ガソリン", "6", "2");
    Row(t.Material_Codes, t.Material_Fields, 1, "K301", "クレーン", "15", "9");
    Row(t.Material_Codes, t.Material_Fields, 2, "K302", "トラック", "15", "9");
    Material(101, "Z013", "100");
    Material(102, "Z001", "150");
    g->Calc_Item.Corr_Rates[1] = 10;
    ASSERT_TRUE(Price("JIKIB-00.bug", t, 1, 1, 3));
    EXPECT_EQ(Line(1), "直接労務費|一般運転手|3.4|人|25000|85000|10×0.16+10×0.18");

    g->Calc_Item.Corr_Rates[1] = 1.66;
    ASSERT_TRUE(Price("JIKIB-00.bug", t, 1, 1, 3));
    EXPECT_EQ(Line(2), "材 料 費|軽油|19.754|㍑|100|1975|1.66×4.7+1.66×7.2");
    EXPECT_EQ(Line(3), "材 料 費|ガソリン|2|㍑|150|300|");
    EXPECT_EQ(Line(4), "機械経費|クレーン|1.66|時|0|0|");
    EXPECT_EQ(Line(5), "機械経費|トラック|1.66|時|0|0|");

    g->Calc_Item.Corr_Rates[2] = 1.66;  // mode 4: the hours in rate 2
    ASSERT_TRUE(Price("JIKIB-00.bug", t, 1, 1, 4));
    EXPECT_EQ(Line(2), "材 料 費|軽油|19.754|㍑|100|1975|1.66×4.7+1.66×7.2");
}

// The crane driver works beside the crane: the item's factor (the soil's, 0.5 here) takes his days as it
// takes the crane's hours, so the item comes to one amount in every statement type: 10 hours make 3.4 days,
// 1.7 at the factor, beside 0.2 days of 技師Ｂ, 59.5 litres of diesel and 5 crane hours.
TEST_F(Jiki_Engine_Test, TheCraneDriverTakesTheItemFactorInEveryType) {
    auto t = Table(1);
    t.Crew_Counts[1][3] = 0.4;
    t.Labour_Cost_Counts[1][7] = 1;
    Row(t.Machine_Codes, t.Machine_Fields, 1, "Z013", "軽油", "6", "1");
    Row(t.Material_Codes, t.Material_Fields, 1, "K301", "クレーン", "15", "1");
    Material(101, "Z013", "100");
    Material(102, "K301", "6000");
    struct Type {
        const char* name;
        int detail, actual_figures, standard_figures;
    };
    for (const Type type : {Type{"集計タイプ", 0, 0, 0}, Type{"集計タイプ（実数値）", 0, 1, 0},
                            Type{"集計タイプ（標準数値）", 0, 0, 1},
                            Type{"集計タイプ（実数値・標準数値）", 0, 1, 1}, Type{"明細タイプ", 1, 0, 0}}) {
        SCOPED_TRACE(type.name);
        g->Breakdown_Type_Copy = type.detail;
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(type.actual_figures);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(type.standard_figures);
        g->Calc_Item.Corr_Rates[1] = 10;
        const double before = g->Running_Totals.Magnetic_Total;
        ASSERT_TRUE(Price("JIKIB-00.bug", t, 1, 0.5, 3));
        EXPECT_EQ(g->Running_Totals.Magnetic_Total - before, 9000 + 42500 + 5950 + 30000);
        if (type.detail == 0) {
            EXPECT_EQ(Line(2), std::string("直接労務費|一般運転手|") +
                                   (type.standard_figures && !type.actual_figures ? "3.4|人|25000|85000|"
                                                                                  : "1.7|人|25000|42500|") +
                                   "10×0.16+10×0.18");
        }
    }
}

// Actual figures (option 1) show the lines for the item's quantity with the factor in them; standard figures
// (option 13) then change nothing: the entry is written with its factor as it stands, not negated for the
// statement to apply it once more, and comes to what it does with actual figures alone, near the detail
// type's amount (the days rounded after the factor).
TEST_F(Jiki_Engine_Test, ActualAndStandardFiguresTogetherApplyTheFactorOnce) {
    auto t = Table(100);
    t.Crew_Counts[1][1] = 0.5;
    t.Crew_Counts[1][4] = 1.2;
    Row(t.Material_Codes, t.Material_Fields, 1, "K220", "磁気探査機", "7", "3");
    Material(101, "K220", "12000");
    const auto priced = [&](int detail, int actual, int standard) {
        g->Breakdown_Type_Copy = detail;
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(actual);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(standard);
        g->Result_Output.Text.clear();
        const double before = g->Running_Totals.Magnetic_Total;
        EXPECT_TRUE(Price("JIKIA-40.bug", t, 250, 1.6));
        return g->Running_Totals.Magnetic_Total - before;
    };
    // 0.5 × 2.5 × 1.6 = 2 days of 主任技師, 4.8 of 技術員, 12 machine days.
    const double actual = priced(0, 1, 0);
    EXPECT_EQ(actual, 2 * 60000 + 4.8 * 30000 + 12 * 12000);
    EXPECT_EQ(priced(0, 1, 1), actual);
    EXPECT_NE(g->Result_Output.Text.find("\r\n 1.6 \r\n"), std::string::npos);
    EXPECT_EQ(g->Result_Output.Text.find("\r\n-1.6 \r\n"), std::string::npos);
    EXPECT_EQ(Line(1), "直接人件費|主任技師|2|人|60000|120000|");
    EXPECT_EQ(priced(1, 0, 0), actual);
    EXPECT_EQ(priced(0, 0, 1), actual);
}

TEST_F(Jiki_Engine_Test, TransportHandsGasolineAndVanToTheirLines) {
    auto t = Table(1);
    Row(t.Machine_Codes, t.Machine_Fields, 1, "Z001", "ガソリン", "6", "1");
    Row(t.Material_Codes, t.Material_Fields, 1, "K113", "ライトバン", "7", "1");
    Material(150, "Z001", "150");
    Material(151, "K113", "6200");
    Calc_Item_Record& c = g->Calc_Item;
    const std::pair<const char*, double> hand_over[] = {{"ガソリン", 6.96}, {"ライトバン", 2.4}, {"面積", 12345}};
    for (int k = 1; k <= 3; ++k) {
        c.Corr_Labels[k] = hand_over[k - 1].first;
        c.Corr_Rates[k] = hand_over[k - 1].second;
    }
    ASSERT_TRUE(Price("JIKIA-10.bug", t, 1, 1, 1));
    EXPECT_EQ(Line(1), "材 料 費|ガソリン|6.96|㍑|150|1044|");
    EXPECT_EQ(Line(2), "機械経費|ライトバン|2.4|日|6200|14880|2.4=12345m2/5000m2");
    // Every hand-over value was used: the entry carries no correction pair.
    EXPECT_EQ(g->Result_Output.Text.find("面積"), std::string::npos);
}

TEST_F(Jiki_Engine_Test, PercentageAndSundriesLines) {
    auto t = Table(1);
    t.Crew_Counts[1][1] = 1;
    t.Material_Rate = 12.5;
    Set_Price(31, "C002", 1234567);
    ASSERT_TRUE(Price("JIKIA-70.bug", t, 1));
    EXPECT_EQ(Line(2), "材 料 費|雑材料費|1|式|154320|154320|\"直接人件費計(1,234,567)の12.5％\"");

    auto w = Table(1);
    w.Labour_Cost_Counts[1][4] = 1;
    w.Sundries_Rate = 5;
    Set_Price(37, "S006", 200000);
    ASSERT_TRUE(Price("JIKIA-70.bug", w, 1));
    EXPECT_EQ(Line(2), "材料費|雑　　品|1|式|10000|10000|労務費計の5.0％");
}

// The transport's van runs once a trip: its line carries a run for each trip of the table's base, whatever
// the transport's trips (12,345 ㎡, 2.469 trips), which the item is priced for.
TEST_F(Jiki_Engine_Test, OkinawaTransportTripsAndReportCopies) {
    auto& v = g->JIKI_SUIHEI_OK.D1;
    v[8] = 12345;
    v[9] = 449;
    ASSERT_TRUE(Price("JIKIE-30.bug", Table(1), 2.469));
    EXPECT_EQ(Line(1), "交　通　費|交通費 ライトバン|1|回|449|449|");
    ASSERT_TRUE(Price("JIKIE-30.bug", Table(2), 2.469));
    EXPECT_EQ(Line(1), "交　通　費|交通費 ライトバン|2|回|449|898|");
    v[9] = 0;
    ASSERT_TRUE(Price("JIKIE-30.bug", Table(1), 2.469));
    EXPECT_EQ(g->Line_Block.Line_Count, 0);  // amount 0: the line is not counted and nothing is written
    v[11] = 3;
    v[12] = 4300;
    ASSERT_TRUE(Price("JIKIE-50.bug", Table(1), 3));
    EXPECT_EQ(Line(1), "材 料 費|材料費 報告書|3|部|4300|12900|");
}

TEST_F(Jiki_Engine_Test, DetailRowsOfTheCrewSection) {
    g->Breakdown_Type_Copy = 1;
    auto t = Table(1);
    for (std::size_t r = 1; r <= 15; ++r) t.Crew_Names[r] = "作業" + std::to_string(r);
    t.Crew_Counts[3][1] = 1;
    t.Crew_Counts[7][2] = 0.5;
    g->Line_Block.Breakdown_Values[10][1] = 99;  // left by an earlier item
    ASSERT_TRUE(Price("JIKIA-40.bug", t, 2));
    const Line_Block_Record& b = g->Line_Block;
    EXPECT_EQ(b.Head_Count, 6);
    EXPECT_EQ(b.Head_Names[2], "技師Ａ");
    EXPECT_EQ(b.Head_Values[1], 60000);
    EXPECT_EQ(b.Breakdown_Names[1], "作業3");
    EXPECT_EQ(b.Breakdown_Names[2], "作業7");
    EXPECT_EQ(b.Breakdown_Amounts[2], 25000);
    EXPECT_EQ(b.Breakdown_Values[10][1], 0);
    EXPECT_EQ(b.Value_51, 85000);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 170000);
}

// The detail type's heads hold every class its rows use, each row's figures standing under its own class
// and priced by it: a crew row beside a wage row keeps its engineer (the wage classes do not take the crew's
// places), a figure of the crew's seventh class gets its head, an item without rows shows no heads of the
// item before, and an item whose rows use more classes than an entry has heads is not priced but named.
TEST_F(Jiki_Engine_Test, DetailRowsStandUnderTheirOwnClasses) {
    g->Breakdown_Type_Copy = 1;
    Material(101, "K220", "12000");
    auto crew_and_wage = Table(1);
    crew_and_wage.Crew_Names[1] = "機材運搬";
    crew_and_wage.Crew_Counts[1][3] = 0.5;
    crew_and_wage.Labour_Cost_Names[1] = "クレーン運転";
    crew_and_wage.Labour_Cost_Counts[1][7] = 1;
    auto seventh = Table(1);
    seventh.Crew_Names[1] = "探査";
    seventh.Crew_Counts[1][1] = 1;
    seventh.Crew_Counts[1][7] = 1;
    auto machine = Table(1);
    Row(machine.Material_Codes, machine.Material_Fields, 1, "K220", "磁気探査機", "7", "1");
    struct Case {
        const char* what;
        const Labour_Table_Buffer_Record& table;
        const char* heads;
        int rows;
        const char* figures;
        double amount;
    };
    const Case cases[] = {
        {"人件費と労務費", crew_and_wage, "技師Ｂ 45000|一般運転手 25000|", 2,
         "機材運搬 0.5 0|クレーン運転 0 1|", 45000 * 0.5 + 25000},
        {"第７の職種", seventh,
         "主任技師 60000|技師Ａ 50000|技師Ｂ 45000|技術員 30000|測量技師補 33000|測量助手 29000|"
         "普通作業員 22000|",
         1, "探査 1 0 0 0 0 0 1|", 60000 + 22000},
        {"機械のみ", machine, "", 0, "", 12000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Priced("JIKIB-00.bug", c.table, 1), c.amount) << c.what;
        EXPECT_EQ(g->Line_Block.Value_51, c.amount) << c.what;
        EXPECT_EQ(Heads(), c.heads) << c.what;
        EXPECT_EQ(Rows(c.rows), c.figures) << c.what;
    }

    auto eleven = Table(1);  // six crew classes and five wage classes
    for (std::size_t k = 1; k <= 6; ++k) eleven.Crew_Counts[1][k] = 1;
    for (const int k : {1, 2, 3, 6, 7}) eleven.Labour_Cost_Counts[1][static_cast<std::size_t>(k)] = 1;
    g->Calc_Item.Row_Name = "鉛直磁気探査";
    g->Calc_Item.Sheet_Title = "機材等運搬";
    const std::string written = g->Result_Output.Text;
    const double total = g->Running_Totals.Magnetic_Total;
    EXPECT_FALSE(Price("JIKIB-00.bug", eleven, 1));
    EXPECT_EQ(g->Result_Output.Text, written);
    EXPECT_EQ(g->Running_Totals.Magnetic_Total, total);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
              std::vector<std::string>{"磁気探査業務 鉛直磁気探査 機材等運搬: JIKIB-00.bug の職種が 10 を超え、"
                                       "明細タイプの代価表に載せられません"});
}

TEST_F(Jiki_Engine_Test, AMissingTableWritesNothingAndHandsBackNoTotals) {
    g->Running_Totals.Item_Labour_Total = 5;
    g->Calc_Item.Corr_Labels[1] = "地形（森林 : 山地）による変化率＝";
    g->Calc_Item.Corr_Rates[1] = 1;
    g->Engine_Args.Table_File_Name = "JIKIA-40.bug";
    g->Calc_Item.Base_Qty = 100;
    EXPECT_FALSE(jiki::Jiki_Buka_Calc(*g));
    EXPECT_TRUE(g->Result_Output.Text.empty());
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Running_Totals.Item_Design_Total, 0);
    EXPECT_EQ(g->Calc_Item.Corr_Labels[1], "");
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("JIKIA-40.bug"), std::string::npos);
}

TEST_F(Jiki_Engine_Test, APriceThatIsNotANumberIsPricedZeroAndNamed) {
    auto t = Table(1);
    t.Crew_Counts[1][1] = 1;
    Row(t.Machine_Codes, t.Machine_Fields, 1, "Z002", "電池", "2", "4");
    Row(t.Machine_Codes, t.Machine_Fields, 2, "Z003", "記録紙", "14", "2");
    g->Material_Price_Table.Name[101] = "電池";
    Material(101, "Z002", "");
    Material(102, "Z003", "80");
    ASSERT_TRUE(Price("JIKIA-40.bug", t, 1));
    EXPECT_EQ(Line(2), "材 料 費|電池|4|個|0|0|");
    EXPECT_EQ(Line(3), "材 料 費|記録紙|2|枚|80|160|");
    EXPECT_FALSE(g->Result_Output.Text.empty());
    ASSERT_EQ(g->Calc_Run_Notes.Unpriced_Codes.size(), 1u);
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Codes[0], "Z002（電池）: 「」");
}
