// The shipped sample: its labour tables are in the program's own table form, and its surveying project,
// calculated in the summary and in the detail type, gives result files equal to reviewed golden files,
// the same bytes on every run. The surveying-only run leaves the result file alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/domains/soku/soku_calc_run.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/tables/labour_table_file.h"
#include "support/repeated_sample.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Shipped = fs::path(VALKARO_SOURCE_DIR) / "data";
const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc";

class Sample_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::Copy_Shipped_Program_Folder(folder);
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder));
        // Show every part of an entry: standard crews, reference texts, content lines, correction texts.
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(16) = 1;
        g->Initial_Settings.Option(17) = 1;
        soku::Register_Soku_Generator(generators);
        norin_soku::Register_Norin_Soku_Generator(generators);
    }

    std::string Calculate() {
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        EXPECT_TRUE(r.missing_tables.empty()) << r.missing_tables.front();
        EXPECT_TRUE(r.price_damage.empty());
        const common::Read_Result text = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
        EXPECT_TRUE(text.ok);
        return text.text;
    }
    // Compares with the golden file; VALKARO_UPDATE_GOLDEN=1 writes it instead, for review.
    void Expect_Golden(const std::string& text, const std::string& name) {
        if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
            ASSERT_TRUE(common::Write_Cp932_File(Golden / name, text).ok);
            return;
        }
        const common::Read_Result golden = common::Read_Cp932_File(Golden / name);
        ASSERT_TRUE(golden.ok) << name;
        EXPECT_EQ(text, golden.text) << name;
    }

    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g;
    calc::Generator_Table generators;
};

TEST_F(Sample_Test, SummaryTypeEqualsItsGoldenFileEveryRun) {
    g->Initial_Settings.Option(10) = 0;
    const std::string first = Calculate();
    Expect_Golden(first, "sample_summary.dat");
    EXPECT_EQ(Calculate(), first);
}

TEST_F(Sample_Test, DetailTypeEqualsItsGoldenFileEveryRun) {
    g->Initial_Settings.Option(10) = 1;
    const std::string first = Calculate();
    Expect_Golden(first, "sample_detail.dat");
    EXPECT_EQ(Calculate(), first);
}

// A run reads each table once and keeps it for that run only: tables changed between two runs price the
// second one, and put back they give the first result again.
TEST_F(Sample_Test, TablesChangedBetweenTwoRunsAreReadAfresh) {
    g->Initial_Settings.Option(10) = 1;
    const std::string first = Calculate();
    std::map<fs::path, std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder / "roro17")) {
        // The surveying tables, which the sample prices from; the other domains' tables have their own
        // layouts, and the folder also holds marker files the settings form looks for.
        if (entry.path().filename() == tables::Light_Van_Table) continue;
        if (entry.path().filename().string().rfind("SOKU", 0) != 0) continue;
        kept[entry.path()] = test_support::Read_Bytes(entry.path());
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Short_15_Format, t).ok);
        for (auto& row : t.Crew_Counts)
            for (double& count : row) count *= 2;
        ASSERT_TRUE(tables::Buka_Write(entry.path(), tables::Short_15_Format, t).ok);
    }
    const std::string changed = Calculate();
    EXPECT_NE(changed, first);
    for (const auto& [path, bytes] : kept) test_support::Write_Bytes(path, bytes);
    EXPECT_EQ(Calculate(), first);
}

// The travel formula "( 40,900 × 1 + …" keeps its commas through open, save, calculate, open, save,
// calculate: the project file and the statement hold it whole each time.
TEST_F(Sample_Test, TheTravelFormulaKeepsItsCommasThroughSavesAndRuns) {
    g->Initial_Settings.Option(10) = 1;
    const std::string first = Calculate();
    EXPECT_NE(first.find("40,900"), std::string::npos);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Project_Write(*g).ok);
        const std::string saved = common::Read_Cp932_File(Project_File_Path(*g)).text;
        EXPECT_NE(saved.find("( 40,900 × 1 + "), std::string::npos);
        EXPECT_EQ(saved.find("40、900"), std::string::npos);
        auto reopened = std::make_unique<Global_Block>(*g);
        ASSERT_TRUE(Project_Read(*reopened, {}).ok());
        g = std::move(reopened);
        const std::string again = Calculate();
        EXPECT_EQ(again.find("40、900"), std::string::npos);
        EXPECT_EQ(again, first);
    }
}

TEST_F(Sample_Test, EverySectionAndClosingEntryIsPriced) {
    g->Initial_Settings.Option(10) = 0;
    const std::string text = Calculate();
    for (const char* row :
         {"基準点測量", "水準測量", "水準点設置", "平板測量", "路線測量", "河川測量", "深桟測量", "用地測量",
          "公共用地境界確定協議", "旅費交通費", "電子成果品作成費", "安全費"}) {
        EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
    }
    EXPECT_EQ(text.find("借地料"), std::string::npos);  // an amount of 0 gives no item
}

TEST_F(Sample_Test, SurveyingOnlyRunLeavesTheResultFileAlone) {
    const fs::path result = folder / "data" / "orsen_calc.dat";
    ASSERT_TRUE(common::Write_Cp932_File(result, "earlier result\r\n").ok);
    const soku::Soku_Calc_Run_Result r = soku::Soku_Calc_Run(*g, generators);
    EXPECT_TRUE(r.missing_tables.empty());
    EXPECT_EQ(common::Read_Cp932_File(result).text, "earlier result\r\n");
    EXPECT_GT(g->Field_Days[2], 0);
    EXPECT_GT(g->Travel_Observation[1], 0);
    EXPECT_EQ(g->Result_Output.Buffering, 0);
    EXPECT_TRUE(g->Result_Output.Text.empty());
}

// The surveying table set left unchosen in a project file reads the folder "roro3", which the program folder
// does not have: the surveying-only run of the travel form counts no day of those items and stops at them as
// at tables missing, each named by the set left unchosen, never as a table missing of its own.
TEST_F(Sample_Test, SurveyingOnlyRunStopsAtATableSetLeftUnchosen) {
    g->JYOKEN.Table_Set_Choice() = "-1";
    const soku::Soku_Calc_Run_Result r = soku::Soku_Calc_Run(*g, generators);
    ASSERT_FALSE(r.missing_tables.empty());
    for (const std::string& item : r.missing_tables)
        EXPECT_NE(item.find("使用歩掛番号が未選択のため「３」の歩掛（roro3）で計算するところ、"),
                  std::string::npos)
            << item;
    EXPECT_TRUE(g->Calc_Run_Notes.Missing_Tables.empty());
}

// A labour-master row that does not read (a NUL in its code), or a class the estimate prices that the
// master no longer holds (S004 written S0X4), stops the run before its result is put in place, naming the
// row or the class; the travel form's surveying-only run refuses the same master with the same reason.
TEST_F(Sample_Test, ALabourRowThatDoesNotReadOrAClassTheMasterLacksStopsTheRunAndTheTravel) {
    struct Case {
        std::string code;
        std::string named;
    };
    const fs::path master = folder / "data" / "TANKA17.tnk", result = folder / "data" / "orsen_calc.dat";
    const std::string shipped = test_support::Read_Bytes(master);
    const Case cases[] = {
        {"S0X4", "TANKA17.tnk: 単価CODE S004 の行がありません（計算で使う職種の単価が読めません）。"},
        {std::string("S0\0"
                     "4",
                     4),
         "行 14 の単価CODEは英数字だけの単価CODEではありません。"},
        {"S0\x01"
         "4",
         "行 14 の単価CODEは英数字だけの単価CODEではありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        std::string bytes = shipped;
        const std::size_t at = bytes.find("S004");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 4, c.code);
        test_support::Write_Bytes(master, bytes);
        test_support::Write_Bytes(result, "the last result\r\n");
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, generators);
        EXPECT_FALSE(r.result_written);
        ASSERT_EQ(r.price_damage.size(), 1u);
        EXPECT_NE(r.price_damage[0].find(c.named), std::string::npos) << r.price_damage[0];
        EXPECT_EQ(test_support::Read_Bytes(result), "the last result\r\n");
        EXPECT_EQ(soku::Soku_Calc_Run(*g, generators).price_damage, r.price_damage);
    }
}

// The travel's own classes are looked for in the labour master whatever the project prices: the magnetic
// sample, whose items price none of them, is refused a master without S004 as the surveying sample is. A
// master that is not there is named as such, on either project, not as lacking the classes, and is refused
// with the calculation's own reason.
TEST_F(Sample_Test, TheTravelLooksForItsClassesOnEveryProjectAndNamesAMasterThatIsNotThere) {
    const fs::path master = folder / "data" / "TANKA17.tnk";
    const std::string shipped = test_support::Read_Bytes(master);
    std::string without_s004 = shipped;
    without_s004.replace(without_s004.find("S004"), 4, "S0X4");
    for (const char* project : {test_support::Sample_Project, "サンプル磁気探査.ork"}) {
        SCOPED_TRACE(project);
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder, project));
        test_support::Write_Bytes(master, without_s004);
        soku::Soku_Calc_Run_Result r = soku::Soku_Calc_Run(*g, generators);
        EXPECT_EQ(r.price_damage,
                  std::vector<std::string>{master.string() + ": 単価CODE S004 の行がありません"
                                                             "（計算で使う職種の単価が読めません）。"});
        fs::remove(master);
        r = soku::Soku_Calc_Run(*g, generators);
        EXPECT_EQ(r.price_damage, std::vector<std::string>{master.string() + ": ファイルがありません。"});
        EXPECT_EQ(r.price_damage, calc::Calc_Run(*g, generators).price_damage);
        test_support::Write_Bytes(master, shipped);
        r = soku::Soku_Calc_Run(*g, generators);
        EXPECT_TRUE(r.price_damage.empty());
    }
}

// A labour code given twice at different prices (C010's row made a second S004 at 99,907 before the shipped
// one, or S007's after it) would price the surveyors from one row or the other, as each engine looks them
// up: the run stops before its result is put in place, naming both rows and the code, and the travel form's
// surveying-only run refuses the master with the same reason. Given twice at the same prices, the run prices
// the sample as the shipped master does and tells the rows before the generators.
TEST_F(Sample_Test, ALabourCodeGivenTwiceAtDifferentPricesStopsTheRunAndTheTravel) {
    struct Case {
        const char* code;                 // the row made a second S004
        std::vector<const char*> prices;  // its prices, as they stand in the file and as written over them
        const char* named;                // empty: the run goes on
    };
    const fs::path master = folder / "data" / "TANKA17.tnk", result = folder / "data" / "orsen_calc.dat";
    const std::string shipped = test_support::Read_Bytes(master);
    g->Initial_Settings.Option(10) = 0;
    const std::string priced = Calculate();
    const Case cases[] = {
        {"C010",
         {"35400", "99907"},
         "TANKA17.tnk: 行 10、14 は同じ単価CODE S004 で、単価が異なります"
         "（どの行の単価で計算するか決まりません）。"},
        {"S007",
         {"24200", "99907"},
         "TANKA17.tnk: 行 14、17 は同じ単価CODE S004 で、単価が異なります"
         "（どの行の単価で計算するか決まりません）。"},
        {"C010", {"35400", "33600", "36100", "34300", "36800", "35000"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string bytes = shipped;
        std::size_t at = bytes.find(c.code);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 4, "S004");
        for (std::size_t k = 0; k + 1 < c.prices.size(); k += 2) {
            at = bytes.find(c.prices[k], at);
            ASSERT_NE(at, std::string::npos) << c.prices[k];
            bytes.replace(at, 5, c.prices[k + 1]);
        }
        test_support::Write_Bytes(master, bytes);
        test_support::Write_Bytes(result, "the last result\r\n");
        std::vector<std::string> told;
        const calc::Calc_Run_Result r =
            calc::Calc_Run(*g, generators, [&](const std::string& text) { told.push_back(text); });
        if (!*c.named) {
            EXPECT_TRUE(r.result_written);
            EXPECT_TRUE(r.price_damage.empty()) << r.price_damage.front();
            EXPECT_EQ(common::Read_Cp932_File(result).text, priced);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("\nS004: 10 行目「"), std::string::npos) << told[0];
            EXPECT_TRUE(soku::Soku_Calc_Run(*g, generators).price_damage.empty());
            continue;
        }
        EXPECT_FALSE(r.result_written);
        ASSERT_EQ(r.price_damage.size(), 1u);
        EXPECT_NE(r.price_damage[0].find(c.named), std::string::npos) << r.price_damage[0];
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(test_support::Read_Bytes(result), "the last result\r\n");
        EXPECT_EQ(soku::Soku_Calc_Run(*g, generators).price_damage, r.price_damage);
    }
}

// The surveying-only run starts as clean as the whole calculation: the light van's day cost and its notes
// of an earlier run do not reach it.
TEST_F(Sample_Test, SurveyingOnlyRunStartsWithoutTheLastRunsVanCost) {
    g->Van_Day_Cost = 123456;
    g->Van_Day_Cost_Notes.Unpriced_Codes.push_back("earlier run");
    soku::Soku_Calc_Run(*g, generators);
    EXPECT_NE(g->Van_Day_Cost, 123456);
    for (const std::string& note : g->Van_Day_Cost_Notes.Unpriced_Codes) EXPECT_NE(note, "earlier run");
}

// The sample many times over in one run, item numbers past 999 included: the editor's reader takes every
// entry of the result file, and writing the statement back gives a file that reads to the same statement.
TEST_F(Sample_Test, RunsOfManyTimesTheSampleReadWholeInTheEditor) {
    struct Case {
        int times;
        std::int16_t detail;
    };
    std::size_t entries_once = 0;
    for (const Case c : {Case{1, 1}, Case{10, 1}, Case{100, 0}, Case{100, 1}}) {
        const int times = c.times;
        SCOPED_TRACE(std::to_string(times) + (c.detail ? " detail" : " summary"));
        g->Initial_Settings.Option(10) = c.detail;
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, test_support::Repeated_Sample_Generators(times));
        ASSERT_TRUE(r.result_written);
        const fs::path result = folder / "data" / "orsen_calc.dat";
        const std::string text = common::Read_Cp932_File(result).text;
        std::size_t entries = 0;  // every record but the lump rows names its entry "$T..." on a line
        for (std::size_t at = text.find("\r\n$T"); at != std::string::npos; at = text.find("\r\n$T", at + 1))
            if (text.compare(at + 2, 5, "$T000") != 0) ++entries;
        editor::Estimate_Model model;
        const editor::Read_Report read = editor::Estimate_File_Read(result, model);
        ASSERT_TRUE(read.ok) << read.detail;
        std::size_t read_entries = 0;
        for (const editor::Estimate_Table& table : model.Estimate_Tables)
            for (const editor::Estimate_Row& row : table.Rows)
                for (const auto& [n, item] : row.Items)
                    if (n > 0 && !item.Type_Code.empty() && item.Type_Code != editor::Lump_Code) ++read_entries;
        EXPECT_EQ(read_entries, entries);
        if (times == 1) entries_once = entries;
        EXPECT_GE(entries, times * (entries_once - 1));  // the travel entry may come once
        const std::string written = editor::Estimate_File_Text(model);
        editor::Estimate_Model again;
        ASSERT_TRUE(editor::Estimate_Text_Read(written, result.string(), again).ok);
        EXPECT_EQ(editor::Estimate_File_Text(again), written);
    }
}

TEST(Sample_Tables, AreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(Shipped / "roro17")) {
        const std::string name = entry.path().filename().string();
        // The two surveying domains' tables; the other domains test their own.
        if (name.rfind("SOKU", 0) != 0 && name.rfind("NORIN_SOKU", 0) != 0) continue;
        const tables::Table_Format& format =
            name == tables::Light_Van_Table ? tables::Agri_Survey_Format : tables::Short_15_Format;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, format), common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 144);
}


// The shipped agricultural surveying sample: every agricultural section and the closing entries.
class Agri_Sample_Test : public Sample_Test {
  protected:
    void SetUp() override {
        Sample_Test::SetUp();
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder, "サンプル農林測量.ork"));
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(16) = 1;
        g->Initial_Settings.Option(17) = 1;
    }
};

TEST_F(Agri_Sample_Test, BothTypesEqualTheirGoldenFilesEveryRun) {
    for (const auto& [type, name] : {std::pair{0, "agri_sample_summary.dat"}, {1, "agri_sample_detail.dat"}}) {
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
        const std::string first = Calculate();
        Expect_Golden(first, name);
        EXPECT_EQ(Calculate(), first) << name;
        // A given flag left on by an earlier run changes nothing.
        g->Engine_Given_Flag = 1;
        EXPECT_EQ(Calculate(), first) << name;
    }
}

TEST_F(Agri_Sample_Test, EveryAgriculturalSectionIsPriced) {
    g->Initial_Settings.Option(10) = 0;
    const std::string text = Calculate();
    for (const char* row : {"基準点測量", "水準測量", "水準点設置", "平板測量", "路線測量", "用地測量",
                            "公共用地境界確定協議", "登記資料収集整理業務", "旅費交通費", "安全費"}) {
        EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
    }
    for (const char* title : {"３級基準点設置 地上埋設(上面舗装) ", "合筆登記資料収集整理", "伐採"}) {
        EXPECT_NE(text.find(title), std::string::npos) << title;
    }
}

// Edition 16: the agricultural tables of a fixture "roro16" folder in the agricultural-surveying layout.
TEST_F(Agri_Sample_Test, EditionSixteenEqualsItsGoldenFile) {
    fs::copy(Golden / "roro16", folder / "roro16", fs::copy_options::recursive);
    g->Initial_Settings.Option(3) = 16;
    g->Initial_Settings.Option(10) = 0;
    const std::string first = Calculate();
    Expect_Golden(first, "agri_sample_16.dat");
    g->Engine_Given_Flag = 1;
    EXPECT_EQ(Calculate(), first);
    EXPECT_NE(first.find("１級基準点測量"), std::string::npos);
    EXPECT_EQ(first.find("万㎡"), std::string::npos);  // "ha" before 17
}

}  // namespace
