// The shipped compensation and site-work samples: their labour tables are in the program's own table form;
// calculated in the summary and the detail type, the projects give result files equal to reviewed golden
// files, the same bytes on every run and whatever switch an earlier domain left, which the editor reads with
// every entry in an item of its own; a missing compensation table leaves the other entries and is named.
#include <gtest/gtest.h>

#include <filesystem>

#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/sample_calc.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_hosyou_sekou_calc";

// Both generators run, as in a whole calculation: site work prices its van at the day cost the compensation
// generator works out.
struct Small_Sample : test_support::Sample_Calc {
    explicit Small_Sample(const char* project) : Sample_Calc(project) {
        hosyou::Register_Hosyou_Generator(generators);
        sekou::Register_Sekou_Generator(generators);
    }
};

TEST(SmallSamples, BothTypesEqualTheirGoldenFilesEveryRun) {
    struct Case {
        const char* project;
        const char* golden;
        const char* domain_code;
    };
    for (const Case& c : {Case{"サンプル補償調査.ork", "compensation", "$K007"},
                          Case{"サンプル現場技術.ork", "site_work", "$K008"}}) {
        for (int type : {0, 1}) {
            SCOPED_TRACE(std::string(c.golden) + (type ? " detail" : " summary"));
            Small_Sample s(c.project);
            s.g->Engine_Given_Flag = 1;  // left by an earlier domain: the first run starts with it, the second not
            s.Expect_Result(type, Golden / (std::string(c.golden) + (type ? "_detail.dat" : "_summary.dat")),
                            c.domain_code);
        }
    }
}

TEST(SmallSamples, AMissingCompensationTableLeavesTheOtherEntries) {
    Small_Sample s("サンプル補償調査.ork");
    fs::remove(s.folder / "roro17" / "HOSYOA-02.bug");
    const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("HOSYOA-02.bug"), std::string::npos);
    const std::string text = common::Read_Cp932_File(s.folder / "data" / "orsen_calc.dat").text;
    for (const char* title : {"立竹木の調査・積算（用材林）", "立竹木の調査・積算（竹林）",
                              "立竹木の調査・積算（苗木 植木畑）", "打合せ", "ライトバン", "諸経費"})
        EXPECT_NE(text.find("\r\n" + std::string(title) + "\r\n"), std::string::npos) << title;
    EXPECT_EQ(text.find("収穫樹"), std::string::npos);
}

// The light van's day cost of an earlier run does not price this run's vans before it is worked out.
TEST(SmallSamples, TheVanDayCostStartsEachRunAtZero) {
    Small_Sample s("サンプル現場技術.ork");
    s.g->Van_Day_Cost = 5000;
    double seen = -1;
    calc::Generator_Table only_site_work;
    only_site_work.Set(calc::Generator::Sekou, [&](Global_Block& gb) { seen = gb.Van_Day_Cost; });
    calc::Calc_Run(*s.g, only_site_work);
    EXPECT_EQ(seen, 0);
}

// The light van's day cost is worked out in every run: a code it misses is named only when an entry prices
// a van with it, not for a project that has none.
TEST(SmallSamples, WhatTheVanDayCostMissesIsNamedOnlyWithAVan) {
    for (const auto& [project, named] :
         {std::pair{"サンプル地質.ork", false}, std::pair{"サンプル補償調査.ork", true}}) {
        SCOPED_TRACE(project);
        Small_Sample s(project);
        dositu::Register_Dositu_Generator(s.generators);
        s.Remove_Material("K114");
        const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
        ASSERT_TRUE(r.result_written);
        const std::vector<std::string> van_notes = {
            "ライトバン運転経費: NORIN_SOKUF-00.bug のライトバン運転経費 K114 は単価表にありません",
            "補償調査業務 運転歩掛「ライトバン」: ライトバン運転経費 K114 は単価表にありません"};
        EXPECT_EQ(r.unpriced_codes, named ? van_notes : std::vector<std::string>{});
    }
}

// The light-van table, in the agricultural-surveying layout, with a material's or a machine's quantity
// below 0: the van's lines would drop it without a word or price it below 0. The run leaves the table out,
// naming the section, the row and the quantity, and calculates the other entries.
TEST(SmallSamples, AVanQuantityBelowZeroLeavesTheVanTableOutAndIsNamed) {
    test_support::Expect_Tables_Left_Out<Small_Sample>(
        {
            {"NORIN_SOKUF-00.bug", "Z001,ガソリン,レギュラー,6,12,", "Z001,ガソリン,レギュラー,6,-12,",
             "ZAIRYOU 1行目「ガソリン」の数量「-12」は 0 より小さい値です",
             "機械経費,ライトバン運転経費  1500cc, 1 ,日, 1850 , 1850 "},
            {"NORIN_SOKUF-00.bug", "K113,ライトバン,1500cc,7,1,", "K113,ライトバン,1500cc,7,-1,",
             "KIKAI 1行目「ライトバン」の数量「-1」は 0 より小さい値です",
             "材料費,ガソリン  レギュラー, 12 ,㍑, 168 , 2016 "},
        },
        "サンプル補償調査.ork");
}

TEST(SmallSamples, TablesAreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("HOSYO", 0) != 0 && name != "SEKEU-00.bug") continue;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Short_18_Format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Short_18_Format),
                  common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 7);
}

}  // namespace
