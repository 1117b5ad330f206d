// The shipped magnetic sample: its labour tables are in the program's own table form; its project,
// calculated in the summary and the detail type, gives result files equal to reviewed golden files, the same
// bytes on every run and whatever switch an earlier domain left, which the editor reads with every entry in
// an item of its own; a missing table and a missing machine-operation table each leave the rest of the domain
// and are named at the end of the run, where a price that is not a number stops the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/sample_calc.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_jiki_calc";
constexpr const char* Project = "サンプル磁気探査.ork";

struct Jiki_Sample : test_support::Sample_Calc {
    Jiki_Sample() : Sample_Calc(Project) { jiki::Register_Jiki_Generator(generators); }
    // A run that may miss tables or prices: its result text and what it names.
    calc::Calc_Run_Result Run(std::string& text) {
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        EXPECT_TRUE(r.generator_failure.empty()) << r.generator_failure;
        text = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat").text;
        return r;
    }
};

TEST(JikiSample, BothTypesEqualTheirGoldenFilesEveryRun) {
    for (int type : {0, 1}) {
        Jiki_Sample s;
        s.g->Engine_Given_Flag = 1;  // left by an earlier domain: the first run starts with it, the second not
        const std::string text =
            s.Expect_Result(type, Golden / (type == 0 ? "sample_summary.dat" : "sample_detail.dat"), "$K006");
        for (const char* row : {"水平磁気探査（農林水産省）", "鉛直磁気探査", "運転経費", "水平磁気探査（国土交通省）",
                                "水平磁気探査（沖縄県）", "旅費交通費", "安全対策費", "保険料", "諸経費"})
            EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
        EXPECT_GT(s.g->Work_Mode_Flags.Jiki_Kikai_Costs[1], 0);
    }
}

TEST(JikiSample, AMissingTableLeavesTheOtherEntriesAndIsNamed) {
    Jiki_Sample s;
    fs::remove(s.folder / "roro17" / "JIKIA-40.bug");
    std::string text;
    const calc::Calc_Run_Result r = s.Run(text);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("JIKIA-40.bug"), std::string::npos);
    test_support::Sample_Calc::Expect_Golden(text, Golden / "missing_table.dat");
}

// A labour-table figure that is not a number (伐開's .3 written otherwise) leaves its table out of the run
// as a missing table is left out, and the run names the table, the line and the row, never pricing the line
// at 0 unsaid; the other entries are calculated.
TEST(JikiSample, ALabourFigureThatIsNotANumberIsNamedWithItsTableAndRow) {
    // A count below 0 reads as a number, but prices no line: it is told without the line it stands on.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "は数値ではありません"},       {"nan", "は数値ではありません"},
        {"inf", "は数値ではありません"},       {"３", "は数値ではありません"},
        {"1e400", "は数値として大きすぎます"}, {"-1", "は 0 より小さい値です"},
    };
    for (const auto& [figure, why] : cases) {
        const std::string at = std::string(figure) == "-1" ? "" : "4行目、";
        SCOPED_TRACE(figure);
        Jiki_Sample s;
        const fs::path table = s.folder / "roro17" / "JIKIA-00.bug";
        s.Replace_In(table, "伐開, 0  0  0  .3 ", std::string("伐開, 0  0  0  ") + figure + " ");
        std::string text;
        const calc::Calc_Run_Result r = s.Run(text);
        ASSERT_EQ(r.missing_tables.size(), 1u);
        EXPECT_EQ(r.missing_tables[0],
                  table.string() + "（" + at + "BUKAKARI 1行目「伐開」の「" + figure + "」" + why + "）");
        EXPECT_EQ(text.find("技術員  , .3 ,人, 33500 , 10050 "), std::string::npos);
        EXPECT_NE(text.find("\r\n諸経費\r\n"), std::string::npos);
    }
}

// The magnetic tables price machines from "ZAIRYOU" and consumables from "KIKAI", and the machine-operation
// tables a cost that other items are priced at. A quantity below 0 there would drop its line without a word,
// or bring the cost below 0: the run leaves the table out, naming the section, the row and the quantity, and
// calculates the other entries.
TEST(JikiSample, AQuantityBelowZeroLeavesItsTableOutAndIsNamed) {
    test_support::Expect_Tables_Left_Out<Jiki_Sample>({
        {"JIKIA-00.bug", "K210,刈払機,,7,2,", "K210,刈払機,,7,-2,",
         "ZAIRYOU 1行目「刈払機」の数量「-2」は 0 より小さい値です", "技術員  , .3 ,人, 33500 , 10050 "},
        {"JIKIA-00.bug", "Z002,軽油,,6,6,", "Z002,軽油,,6,-6,",
         "KIKAI 1行目「軽油」の数量「-6」は 0 より小さい値です", "技術員  , .3 ,人, 33500 , 10050 "},
        {"JIKIB-90.bug", "K201,ボーリングマシン,,15,1,", "K201,ボーリングマシン,,15,-1,",
         "ZAIRYOU 1行目「ボーリングマシン」の数量「-1」は 0 より小さい値です",
         "機械経費,ボーリング機械  , 7.2 ,時, 2535 , 18252 "},
    });
}

// A quantity or a rate a line is priced by that is not a number as written (a blank, a text, "1.2.3", a
// full-width digit) would price its line as 0 or as its leading number: the light oil (a consumable in
// "KIKAI") dropped and the sundries line moved onto another base, a blank base the item's own quantity, a
// machine-operation cost missing its machine. The run leaves the table out, naming the section, the row and
// the figure as written, and calculates the other entries.
TEST(JikiSample, AFigureThatPricesALineAndIsNoNumberAsWrittenLeavesItsTableOutAndIsNamed) {
    constexpr const char* technician = "技術員  , .3 ,人, 33500 , 10050 ";
    test_support::Expect_Tables_Left_Out<Jiki_Sample>({
        {"JIKIA-00.bug", "Z002,軽油,,6,6,", "Z002,軽油,,6,abc,",
         "KIKAI 1行目「軽油」の数量「abc」は数値ではありません", technician},
        {"JIKIA-00.bug", "Z002,軽油,,6,6,", "Z002,軽油,,6,,", "KIKAI 1行目「軽油」の数量が空です",
         technician},
        {"JIKIA-00.bug", "Z002,軽油,,6,6,", "Z002,軽油,,6,６,",
         "KIKAI 1行目「軽油」の数量「６」は数値ではありません", technician},
        {"JIKIA-00.bug", "K210,刈払機,,7,2,", "K210,刈払機,,7,1.2.3,",
         "ZAIRYOU 1行目「刈払機」の数量「1.2.3」は数値ではありません", technician},
        {"JIKIA-00.bug", "KIJYUN\r\n 1000 ", "KIJYUN\r\n ", "KIJYUN の値が空です", technician},
        {"JIKIA-00.bug", "ZATUHIN\r\n 5 ", "ZATUHIN\r\n ", "ZATUHIN の値が空です", technician},
        {"JIKIB-90.bug", "K201,ボーリングマシン,,15,1,", "K201,ボーリングマシン,,15,abc,",
         "ZAIRYOU 1行目「ボーリングマシン」の数量「abc」は数値ではありません",
         "機械経費,ボーリング機械  , 7.2 ,時, 2535 , 18252 "},
    });
}

// A material price that is not a number is a row of the master that does not read: nothing is priced from
// it, the run stops naming the file and the row, and the last result stays.
TEST(JikiSample, APriceThatIsNotANumberStopsTheRunAndIsNamed) {
    Jiki_Sample s;
    const fs::path material = s.folder / "data" / "ZAITANKA17.ztn",
                   result = s.folder / "data" / "orsen_calc.dat";
    s.Replace_In(material, "12000 ", "abc   ");
    test_support::Write_Bytes(result, "the last result\r\n");
    const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
    EXPECT_FALSE(r.result_written);
    EXPECT_EQ(r.price_damage, std::vector<std::string>{material.string() + ": 行 20 が読めません。"});
    EXPECT_TRUE(r.unpriced_codes.empty());
    EXPECT_EQ(test_support::Read_Bytes(result), "the last result\r\n");
}

// A material code that is no code (K210 written with a NUL, a control character, a blank in it, or in
// full-width letters) is a row of the master that does not read, as a labour code is: the brush cutter is
// not priced 0 as a material the master lacks, the run stops naming the file and the row, and the last
// result stays.
TEST(JikiSample, AMaterialCodeThatIsNoCodeStopsTheRunAndIsNamed) {
    const std::string codes[] = {std::string("K2\0"
                                             "0",
                                             4),
                                 "K2\x01"
                                 "0",
                                 "K2 0", "Ｋ２１０"};
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        Jiki_Sample s;
        const fs::path material = s.folder / "data" / "ZAITANKA17.ztn",
                       result = s.folder / "data" / "orsen_calc.dat";
        s.Replace_In(material, "K210", code);
        test_support::Write_Bytes(result, "the last result\r\n");
        const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
        EXPECT_FALSE(r.result_written);
        EXPECT_EQ(r.price_damage,
                  std::vector<std::string>{
                      material.string() +
                      ": 行 19 が読めません。行 19 の単価CODEは英数字だけの単価CODEではありません。"});
        EXPECT_TRUE(r.unpriced_codes.empty());
        EXPECT_EQ(test_support::Read_Bytes(result), "the last result\r\n");
    }
}

TEST(JikiSample, AMissingMachineTableLeavesItsCostZeroAndTheRunGoesOn) {
    Jiki_Sample s;
    fs::remove(s.folder / "roro17" / "JIKIB-91.bug");
    std::string text;
    const calc::Calc_Run_Result r = s.Run(text);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("JIKIB-91.bug"), std::string::npos);
    EXPECT_EQ(s.g->Work_Mode_Flags.Jiki_Kikai_Costs[2], 0);
    EXPECT_NE(text.find("\r\n諸経費\r\n"), std::string::npos);
    test_support::Sample_Calc::Expect_Golden(text, Golden / "missing_machine_table.dat");
}

// The machine-operation costs are worked out in every run, with magnetic work or without: a code they
// miss is named only when a magnetic entry prices with them, while the soil entries name their own.
TEST(JikiSample, WhatTheMachineCostsMissIsNamedOnlyWithMagneticWork) {
    const std::string machine_note =
        "磁気探査 運転経費: JIKIB-90.bug の機械器具損料 K201 は単価表にありません";
    for (const auto& [project, named, own] :
         {std::tuple{"サンプル地質.ork", false, "地質業務 "}, std::tuple{Project, true, ""}}) {
        SCOPED_TRACE(project);
        test_support::Sample_Calc s(project);
        dositu::Register_Dositu_Generator(s.generators);
        jiki::Register_Jiki_Generator(s.generators);
        s.Remove_Material("K201");
        const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
        ASSERT_TRUE(r.result_written);
        const auto& notes = r.unpriced_codes;
        EXPECT_EQ(std::count(notes.begin(), notes.end(), machine_note), named ? 1 : 0);
        for (const std::string& note : notes) {
            EXPECT_EQ(named, note.rfind("磁気探査", 0) == 0) << note;
            if (*own) {
                EXPECT_EQ(note.rfind(own, 0), 0u) << note;
            }
        }
        if (*own) {
            EXPECT_FALSE(notes.empty());
        }
        EXPECT_GT(s.g->Work_Mode_Flags.Jiki_Kikai_Costs[1], 0);  // the consumables are priced all the same
    }
}

TEST(JikiSample, TablesAreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("JIKI", 0) != 0) continue;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Full_Format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Full_Format), common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 35);
}

}  // namespace
