// The shipped sample with its design part: the design tables of the sample list, the sample project
// calculated with the surveying and design generators in the summary and the detail type gives result
// files equal to reviewed golden files, the same bytes on every run, the surveying part as the surveying
// sample gives it; every table the project names is in the list. The list itself: what it reads and what
// it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_sample_tables.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/sample_calc.h"
#include "support/sekkei_recording_engine.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Sample_List = fs::path(VALKARO_SOURCE_DIR) / "estimator/domains/sekkei/sample_tables.txt";
const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_sekkei_calc";
const fs::path Survey_Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc";

// The shipped sample with the design tables of the list in its table folder, the surveying and the design
// generators, and every part of an entry shown as the surveying sample's golden files show it.
struct Design_Sample {
    test_support::Sample_Calc s{test_support::Sample_Project};
    Design_Sample() {
        const sekkei::Sample_Write_Result w = sekkei::Write_Sample_Tables(Sample_List, s.folder / "roro17");
        EXPECT_TRUE(w.ok) << w.message;
        s.g->Initial_Settings.Option(16) = 1;
        soku::Register_Soku_Generator(s.generators);
        norin_soku::Register_Norin_Soku_Generator(s.generators);
        sekkei::Register_Sekkei_Generators(s.generators);
    }
};

TEST(Design_Sample, SummaryAndDetailTypesEqualTheirGoldenFilesEveryRun) {
    for (const auto& [type, name, survey] :
         {std::tuple{0, "design_sample_summary.dat", "sample_summary.dat"},
          std::tuple{1, "design_sample_detail.dat", "sample_detail.dat"}}) {
        Design_Sample d;
        const std::string first = d.s.Expect_Result(type, Golden / name, "$K002");
        // The surveying entries come first, as the surveying sample alone gives them; the design follows.
        const common::Read_Result surveying = common::Read_Cp932_File(Survey_Golden / survey);
        ASSERT_TRUE(surveying.ok);
        EXPECT_EQ(first.substr(0, surveying.text.size()), surveying.text) << name;
        EXPECT_EQ(first.substr(surveying.text.size(), 7), "$K002\r\n") << name;
    }
}

// Every section of both design generators has an entry in the sample, and every table the sample names is
// one of the list's.
TEST(Design_Sample, EverySectionIsPricedFromTheListsTables) {
    Design_Sample d;
    sekkei_test::Recording_Engine names;
    sekkei::Sekkei_Generate(*d.s.g, names);
    sekkei::Sekkei_Generate1(*d.s.g, names);
    std::set<std::string> rows, files;
    for (const sekkei_test::Call& c : names.calls) {
        rows.insert(c.row_code);
        files.insert(c.file);
    }
    EXPECT_EQ(rows.size(), 33u);  // 13 + 2 + 18 sections, each on a row of its own
    const sekkei::Sample_List list = sekkei::Parse_Sample_Tables(common::Read_File_Bytes(Sample_List).text);
    ASSERT_TRUE(list.ok) << list.message;
    std::set<std::string> listed;
    for (const sekkei::Sample_Table& t : list.tables) listed.insert(t.file);
    EXPECT_EQ(files, listed);
    for (const std::string& f : files) EXPECT_TRUE(fs::exists(d.s.folder / "roro17" / f)) << f;
}

TEST(Sample_List, ReadsItsLinesIntoTables) {
    const sekkei::Sample_List list = sekkei::Parse_Sample_Tables(
        "# comment\r\n\r\n[SEKEK-67.bug] 橋梁上部工 (PC)\r\npage 設計 12\r\nbase 2\r\nexpense 2.5\r\n"
        "length 0.35 60\r\n設計計画  0 1 1.5\r\n現地踏査 1\r\n[SEKET-05.bug]\n照査 0.5 0.5 0.5 0.5 0.5 0.5 "
        "0.5 0.5 0.5 0.5\n");
    ASSERT_TRUE(list.ok) << list.message;
    ASSERT_EQ(list.tables.size(), 2u);
    const Labour_Table_Buffer_Record& t = list.tables[0].table;
    EXPECT_EQ(list.tables[0].file, "SEKEK-67.bug");
    EXPECT_EQ(t.Item_Text, "橋梁上部工 (PC)");
    EXPECT_EQ(t.Page_Text, "設計 12");
    EXPECT_EQ(t.Base_Quantity, 2);
    EXPECT_EQ(t.Expense_Rates[1], 2.5);
    EXPECT_EQ(t.Office_Field_Flags[1], 0.35);
    EXPECT_EQ(t.Office_Field_Flags[2], 60);
    EXPECT_EQ(t.Crew_Names[1], "設計計画");
    EXPECT_EQ(t.Crew_Counts[1][3], 1.5);
    EXPECT_EQ(t.Crew_Names[2], "現地踏査");
    EXPECT_EQ(t.Crew_Counts[2][1], 1);
    EXPECT_EQ(list.tables[1].table.Base_Quantity, 1);
    EXPECT_EQ(list.tables[1].table.Crew_Counts[1][10], 0.5);
}

TEST(Sample_List, RefusesWhatItCannotRead) {
    const std::pair<const char*, const char*> rows[] = {
        {"照査 1\n", "line 1: a line before the first table"},
        {"[SEKET-05.bug]\n照査 1 x\n", "line 2: not a number: x"},
        {"[SEKET-05.bug\n", "line 1: a table name is written [NAME.bug]"},
        {"[SEKET-05.bug]\nbase\n", "line 2: base takes one number"},
        {"[SEKET-05.bug]\nlength 1\n", "line 2: length takes two numbers"},
        {"[SEKET-05.bug]\n照査 1 1 1 1 1 1 1 1 1 1 1\n", "line 2: a crew row holds 1 to 10 figures"},
    };
    for (const auto& [text, message] : rows) {
        const sekkei::Sample_List list = sekkei::Parse_Sample_Tables(text);
        EXPECT_FALSE(list.ok) << text;
        EXPECT_TRUE(list.tables.empty()) << text;
        EXPECT_EQ(list.message, message) << text;
    }
}

// The tables the list gives are in the program's own table form: read and composed again, the same bytes.
TEST(Sample_List, WritesTablesInTheProgramsOwnForm) {
    test_support::Temp_Folder temp;
    const sekkei::Sample_Write_Result w = sekkei::Write_Sample_Tables(Sample_List, temp / "roro17");
    ASSERT_TRUE(w.ok) << w.message;
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(temp / "roro17")) {
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Short_18_Format, t).ok) << entry.path();
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Short_18_Format),
                  common::Read_Cp932_File(entry.path()).text);
        ++tables;
    }
    EXPECT_EQ(tables, w.tables);
    EXPECT_FALSE(sekkei::Write_Sample_Tables(temp / "no such list.txt", temp / "out").ok);
}

}  // namespace
