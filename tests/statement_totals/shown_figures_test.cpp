// What an item comes to on the statement, whatever initial settings show its lines: the summary type with
// actual figures (実数値タイプ, option 1), with standard figures (option 13), with both, and the detail type,
// each calculated and then read and recalculated as nimboEdit does. The item factor is applied once: the
// Okinawa transport's van is charged once a trip, the crane driver takes the soil factor beside his crane,
// and options 1 and 13 together price an item as option 1 alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "common/cp932_file.h"
#include "common/paths.h"
#include "estimator/tables/labour_table_file.h"
#include "statement_totals/read_and_build.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {
namespace shown_figures {

namespace fs = std::filesystem;

using Change = std::function<void(valkaro::Global_Block&)>;

// A statement type and the settings that show its summary lines.
struct Statement_Type {
    const char* name;
    int detail;
    int actual;     // option 1
    int standard;   // option 13
    int apart = 0;  // option 12: the computer use, the draughtsman and the soil sundries on lines of their own
};
constexpr Statement_Type Summary{"集計タイプ", 0, 0, 0};
constexpr Statement_Type Actual{"集計タイプ（実数値）", 0, 1, 0};
constexpr Statement_Type Standard{"集計タイプ（標準数値）", 0, 0, 1};
constexpr Statement_Type Actual_And_Standard{"集計タイプ（実数値・標準数値）", 0, 1, 1};
constexpr Statement_Type Detail{"明細タイプ", 1, 0, 0};
constexpr Statement_Type Every_Type[] = {Summary, Actual, Standard, Actual_And_Standard, Detail};

// A statement as nimboEdit shows it after its recalculation: each item's amount by its table, row, title and
// item number, and the grand total.
struct Statement {
    std::map<std::string, double> items;
    double grand = 0;
};

Statement Calculate(const std::string& project, const Statement_Type& type, const Change& change) {
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(
        temp.Path(), project, type.detail, false, [&](valkaro::Global_Block& g) {
            if (change) change(g);
            g.Initial_Settings.Option(1) = static_cast<std::int16_t>(type.actual);
            g.Initial_Settings.Option(13) = static_cast<std::int16_t>(type.standard);
            g.Initial_Settings.Option(12) = static_cast<std::int16_t>(type.apart);
        });
    editor::Estimate_Model model;
    EXPECT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    Statement statement;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (int r = 1; r <= table.Row_Count; ++r) {
            const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            for (const auto& [o, item] : row.Items)
                statement.items[table.Domain_Name + " " + row.Row_Name + " " + std::string(item.Sheet_Title) +
                                " " + std::to_string(item.Block_Mode)] += item.Item_Amount;
        }
    statement.grand = static_cast<double>(model.Grand_Total);
    return statement;
}

double Item(const Statement& s, const std::string& item) {
    const auto found = s.items.find(item);
    EXPECT_NE(found, s.items.end()) << item;
    return found == s.items.end() ? NAN : found->second;
}

constexpr const char* Magnetic = "サンプル磁気探査.ork";

// Okinawa's equipment transport is priced per trip (its table's base) times its trips, area / 5000. Its van
// runs once a trip: 12,345 ㎡ is 2.469 trips, of a 技術員 half a day (33,500 a day) and a van of 10,000
// yen, 26,750 a trip, 66,045 in all; a van dearer by 100,000 a trip adds 246,900. Actual figures show the
// lines for the 2.469 trips, 1.23 days and the van 2.469 times (65,895), which the statement prices at
// 26,688 a trip.
TEST(Shown_Figures, OkinawaTransportChargesItsVanOnceATrip) {
    const std::string item = "磁気探査業務 水平磁気探査（沖縄県） 機材運搬費 1";
    for (const Statement_Type& type : Every_Type) {
        SCOPED_TRACE(type.name);
        const double van = Item(
            Calculate(Magnetic, type,
                      [](valkaro::Global_Block& g) { test_support::Okinawa_Transport(g, 12345, 10000); }),
            item);
        const double dearer = Item(
            Calculate(Magnetic, type,
                      [](valkaro::Global_Block& g) { test_support::Okinawa_Transport(g, 12345, 110000); }),
            item);
        EXPECT_EQ(dearer - van, 246900);
        EXPECT_EQ(van, type.actual ? 65892 : 66045);
    }
}

// Vertical exploration on limestone (factor 0.37), transport by crane for 4 hours: the driver's 1.36 days
// (4 × 0.18 + 4 × 0.16) are worked beside the crane, and take its factor in every type: 0.5 days in the
// summary type, 1.36 at 0.37 with standard figures and in the detail type. The summary type rounds each
// factored figure to the hundredth (the driver's 0.5032 days, 技師Ｂ's 0.185), so it comes a little apart.
TEST(Shown_Figures, TheCraneDriverTakesTheSoilFactorInEveryType) {
    const std::string item = "磁気探査業務 鉛直磁気探査 機材等運搬 1";
    std::map<std::string, double> amounts;
    for (const Statement_Type& type : Every_Type)
        amounts[type.name] = Item(Calculate(Magnetic, type, test_support::Vertical_On_Limestone), item);
    EXPECT_EQ(amounts[Detail.name], 37059);
    EXPECT_EQ(amounts[Standard.name], 37059);
    for (const Statement_Type& type : {Summary, Actual, Actual_And_Standard})
        EXPECT_EQ(amounts[type.name], 37227) << type.name;
}

// Options 1 and 13 together price every item as option 1 alone, whose lines carry the factor already: the
// shipped samples of every domain, each engine that reads both options. Magnetic exploration and compensation
// on their samples and on estimates of our own whose factors are far from 1: option 13 alone prints every
// item as the detail type does, and with both options the estimate comes to the detail type's total but for
// the rounding of the factored days and quantities.
TEST(Shown_Figures, ActualAndStandardFiguresTogetherApplyTheFactorOnce) {
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project);
        const Statement actual = Calculate(project, Actual, {});
        const Statement both = Calculate(project, Actual_And_Standard, {});
        EXPECT_EQ(both.items, actual.items);
        EXPECT_EQ(both.grand, actual.grand);
    }
    struct Estimate {
        const char* name;
        const char* project;
        Change change;
    };
    const Estimate estimates[] = {
        {"磁気探査（見本のまま）", Magnetic, {}},
        {"磁気探査：原野の山地 1.6", Magnetic, test_support::Exploration_On_Mountain_Moorland},
        {"磁気探査：石灰岩 0.37", Magnetic, test_support::Vertical_On_Limestone},
        {"磁気探査：沖縄県の機材運搬", Magnetic,
         [](valkaro::Global_Block& g) { test_support::Okinawa_Transport(g, 12345, 10000); }},
        {"補償（見本のまま）", "サンプル補償調査.ork", {}},
        {"補償：傾斜地の収穫樹 1.1、平坦地の竹林 0.9", "サンプル補償調査.ork",
         test_support::Fruit_Trees_And_Bamboo},
    };
    for (const Estimate& e : estimates) {
        SCOPED_TRACE(e.name);
        const Statement both = Calculate(e.project, Actual_And_Standard, e.change);
        const Statement standard = Calculate(e.project, Standard, e.change);
        const Statement detail = Calculate(e.project, Detail, e.change);
        EXPECT_EQ(standard.items, detail.items);
        EXPECT_NEAR(both.grand, detail.grand, detail.grand * 0.005)
            << "実数値・標準数値 " << both.grand << "、明細タイプ " << detail.grand;
    }
}

// The agricultural sample made an estimate of our own, priced from a table set of edition 16 whose tables
// are of the agricultural-surveying layout (material and machine lines): one 4級基準点測量 of 10 points in a
// forest on high mountains (factor 1.3), without accuracy control, from our own table of 技  師 1 day and
// 助  手 2 days a point, 3 wooden stakes (120 yen), 2 metal studs (95 yen) and half a day of the total
// station (4,300 yen); the set's design tables are those of 17. Its materials and machine take the factor
// once, as its crews do: 131,300 yen a point in the summary type, with standard or actual figures (options 13
// and 1) and in the detail type alike.
void Forest_Control_Points_Of_Edition_16(valkaro::Global_Block& g) {
    valkaro::Labour_Table_Buffer_Record t;
    t.Crew_Names[1] = "観測";
    t.Crew_Counts[1][2] = 1;
    t.Crew_Counts[1][4] = 2;
    t.Material_Codes[1] = "Z011";
    t.Material_Fields[1] = {"", "木杭", "4.5×4.5×45cm", "3", "3", ""};
    t.Material_Codes[2] = "Z013";
    t.Material_Fields[2] = {"", "金属鋲", "", "2", "2", ""};
    t.Machine_Codes[1] = "K101";
    t.Machine_Fields[1] = {"", "トータルステーション", "", "7", "0.5", ""};
    t.Base_Quantity = 1;
    // The set of edition 16 takes the agricultural design's tables of 17 as they are.
    const fs::path set = common::Program_Folder() / "roro16";
    fs::create_directories(set);
    for (const auto& entry : fs::directory_iterator(common::Program_Folder() / "roro17"))
        if (entry.path().filename().string().starts_with("NORIN_SEKE"))
            fs::copy_file(entry.path(), set / entry.path().filename());
    const fs::path table = set / "NORIN_SOKUA-30.bug";
    ASSERT_TRUE(common::Write_Cp932_File(
                    table, valkaro::tables::Compose_Labour_Table(t, valkaro::tables::Agri_Survey_Format))
                    .ok);
    g.Initial_Settings.Option(3) = 16;
    g.NSOKU_KIJYUN_1 = {};
    g.NSOKU_SUIJYUN = {};
    g.NSOKU_HEIBAN = {};
    g.NSOKU_ROSEN = {};
    g.NSOKU_ROSEN1 = {};
    g.NSOKU_ROSEN2 = {};
    g.NSOKU_YOUCHI = {};
    g.NSOKU_YOUCHI1 = {};
    g.NSOKU_KOKYOU = {};
    g.JYOKEN.D1[3] = 0;  // no accuracy control
    auto& r = g.NSOKU_KIJYUN_1;
    r.I1[4] = 1;
    r.D1[47] = 6;   // 森　林
    r.D1[48] = 3;   // 高山地
    r.D1[50] = 10;  // points
}

TEST(Shown_Figures, AgriculturalMaterialsOfAnOlderEditionTakeTheFactorOnce) {
    const std::string item = "測量業務 基準点測量 ４級基準点測量";
    for (const Statement_Type& type : {Summary, Standard, Actual, Actual_And_Standard, Detail}) {
        SCOPED_TRACE(type.name);
        const Statement s = Calculate("サンプル農林測量.ork", type, Forest_Control_Points_Of_Edition_16);
        double amount = NAN;
        for (const auto& [name, value] : s.items)
            if (name.starts_with(item)) amount = value;
        EXPECT_EQ(amount, 10 * 131300);
    }
}

// Every shipped sample comes to one total in both statement types, whatever settings 1, 12 and 13 show: a
// summary statement within 0.3 % of the detail type's (the summary lines round each factored day and quantity
// to the hundredth: 0.23 % on the magnetic sample, its driver's 0.5032 days and technicians' 0.185), and
// option 12, which moves the computer use, the draughtsman and the soil sundries to lines of their own, moves
// nothing out of the statement: within 0.01 % of the same type without it (the design's split lines are
// rounded on their own).
TEST(Shown_Figures, EverySampleComesToOneTotalWhateverTheSettingsShow) {
    constexpr Statement_Type Summary_Apart{"集計タイプ（別計上）", 0, 0, 0, 1};
    constexpr Statement_Type Every_Setting_Apart{"集計タイプ（実数値・標準数値・別計上）", 0, 1, 1, 1};
    constexpr Statement_Type Detail_Apart{"明細タイプ（別計上）", 1, 0, 0, 1};
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project);
        std::map<std::string, double> grand;
        for (const Statement_Type& type :
             {Summary, Actual, Standard, Actual_And_Standard, Detail, Summary_Apart, Every_Setting_Apart, Detail_Apart})
            grand[type.name] = Calculate(project, type, {}).grand;
        const double detail = grand[Detail.name];
        ASSERT_GT(detail, 0);
        for (const auto& [name, total] : grand)
            EXPECT_NEAR(total, detail, detail * 0.003) << name << " " << total << "、明細タイプ " << detail;
        EXPECT_NEAR(grand[Summary_Apart.name], grand[Summary.name], grand[Summary.name] * 0.0001);
        EXPECT_NEAR(grand[Every_Setting_Apart.name], grand[Actual.name], grand[Actual.name] * 0.0001);
        EXPECT_NEAR(grand[Detail_Apart.name], detail, detail * 0.0001);
    }
}

}  // namespace shown_figures
}  // namespace
