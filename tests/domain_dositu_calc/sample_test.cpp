// The shipped soil sample: its tables are in the program's own table form; its project, calculated in the
// summary and the detail type, gives result files equal to reviewed golden files, the same bytes on every
// run whatever switch an earlier domain left, which the editor reads with every entry in an item of its own;
// a missing table leaves the rest of the domain and is named at the end of the run.
#include <gtest/gtest.h>

#include <filesystem>

#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/sample_calc.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_dositu_calc";
constexpr const char* Project = "サンプル地質.ork";

struct Dositu_Sample : test_support::Sample_Calc {
    Dositu_Sample() : Sample_Calc(Project) { dositu::Register_Dositu_Generator(generators); }
};

TEST(DosituSample, BothTypesEqualTheirGoldenFilesEveryRun) {
    for (int type : {0, 1}) {
        Dositu_Sample s;
        s.g->Engine_Given_Flag = 1;  // left by an earlier domain
        s.g->Engine_Row_Options.Excluded_Row_Count = 3;
        const std::string text =
            s.Expect_Result(type, Golden / (type == 0 ? "sample_summary.dat" : "sample_detail.dat"), "$K003");
        for (const char* row :
             {"土質ボーリング", "岩盤ボーリング", "機械ボーリング", "解析等調査業務", "弾性波探査業務",
              "軟弱地盤技術解析業務", "地すべり調査", "旅費交通費", "安全対策費", "材料費", "諸経費"})
            EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
    }
}

// The extra item typed "1,000" is charged 1,000 yen, not 1; an empty casing diameter leaves its core tube
// priced 0 as the table writes it, and the end of the run names it with its item; nothing else is named.
TEST(DosituSample, TypedAmountsAndMaterialsWithoutAPrice) {
    Dositu_Sample s;
    const calc::Calc_Run_Result before = calc::Calc_Run(*s.g, s.generators);
    EXPECT_TRUE(before.unpriced_entries.empty());
    EXPECT_TRUE(before.unpriced_codes.empty()) << before.unpriced_codes.front();
    const std::string text = common::Read_Cp932_File(s.folder / "data" / "orsen_calc.dat").text;
    EXPECT_NE(text.find("\r\n交通誘導員,交通誘導員  , 1 ,式, 1000 , 1000 ,,"), std::string::npos);

    s.g->DOSI_BOLING2.D1[55] = -1;  // row 1: no casing diameter chosen
    const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
    EXPECT_EQ(
        r.unpriced_codes,
        std::vector<std::string>{
            "地質業務 機械ボーリング「粘土.シルト: 20ｍ× 2箇所」: コアチューブ Z007 の径が選ばれていません"});
    const std::string casing = common::Read_Cp932_File(s.folder / "data" / "orsen_calc.dat").text;
    EXPECT_NE(casing.find("\r\n材料費,コアチューブ  , .1 ,本, 0 , 0 ,"), std::string::npos);
}

TEST(DosituSample, AMissingTableLeavesTheOtherEntriesAndIsNamed) {
    Dositu_Sample s;
    fs::remove(s.folder / "roro17" / "DOSIT-03.bug");
    const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("DOSIT-03.bug"), std::string::npos);
    const std::string text = common::Read_Cp932_File(s.folder / "data" / "orsen_calc.dat").text;
    EXPECT_EQ(text.find("\r\n総合解析とりまとめ\r\n直接作業費"), std::string::npos);
    EXPECT_NE(text.find("\r\n打合せ協議\r\n"), std::string::npos);
}

// A figure that counts what a base quantity takes and prices a line (a labour-cost row's person-days, a
// material's or a machine's quantity) reads as a number below 0, but prices no line: the engine would drop
// the line, or the labour-cost block whose figures it sums, without a word; a base quantity below 0 would
// price the scaffolding entry below 0. The run leaves the table out, naming it with the section, the row
// (where it has rows) and the figure, and calculates the other entries.
TEST(DosituSample, AFigureBelowZeroThatPricesALineLeavesItsTableOutAndIsNamed) {
    test_support::Expect_Tables_Left_Out<Dositu_Sample>({
        {"DOSIA-00.bug", "足場設置・撤去, 0  0  .3 ", "足場設置・撤去, 0  0 -1 ",
         "ROUMUHI 1行目「足場設置・撤去」の「-1」は 0 より小さい値です",
         "材料費,足場材  , 1 ,式, 18000 , 18000 "},
        {"DOSIB-04.bug", "準備・片付け, 0  0  .1 ", "準備・片付け, 0  0 -.1 ",
         "ROUMUHI 2行目「準備・片付け」の「-0.1」は 0 より小さい値です",
         "材料費,メタルクラウン  , 1.305 ,個, 4560 , 5950 "},
        {"DOSIB-00.bug", "Z003,メタルクラウン,,2,0.5,", "Z003,メタルクラウン,,2,-0.5,",
         "ZAIRYOU 1行目「メタルクラウン」の数量「-0.5」は 0 より小さい値です",
         "機械経費,ボーリングマシン損料  , 1.5 ,日, 1800 , 2700 "},
        {"DOSIB-00.bug", "K201,ボーリングマシン損料,,7,1.5,", "K201,ボーリングマシン損料,,7,-1.5,",
         "KIKAI 1行目「ボーリングマシン損料」の数量「-1.5」は 0 より小さい値です",
         "材料費,メタルクラウン  , .5 ,個, 3960 , 1980 "},
        {"DOSIA-00.bug", "KIJYUN\r\n 1 ", "KIJYUN\r\n-1 ", "KIJYUN の「-1」は 0 より小さい値です",
         "材料費,足場材  , 1 ,式, 18000 , 18000 "},
    });
}

// A figure that prices a line is a number as written: a material's quantity that is not one ("abc", a blank,
// full-width "１" or "－１", "1.2.3"), a loss rate that is not one, a blank labour-cost figure, base quantity
// or sundries rate would be priced as 0 or as its leading number (the scaffolding material dropped, "1.2.3"
// priced as 1.2, a blank base the item's own quantity). The run leaves the table out, naming it with the
// section, the row and the figure as written, and calculates the other entries.
TEST(DosituSample, AFigureThatPricesALineAndIsNoNumberAsWrittenLeavesItsTableOutAndIsNamed) {
    constexpr const char* scaffold = "材料費,足場材  , 1 ,式, 18000 , 18000 ";
    constexpr const char* machine = "機械経費,ボーリングマシン損料  , 1.5 ,日, 1800 , 2700 ";
    test_support::Expect_Tables_Left_Out<Dositu_Sample>({
        {"DOSIA-00.bug", "Z044,足場材,,5,1,", "Z044,足場材,,5,abc,",
         "ZAIRYOU 1行目「足場材」の数量「abc」は数値ではありません", scaffold},
        {"DOSIA-00.bug", "Z044,足場材,,5,1,", "Z044,足場材,,5,,", "ZAIRYOU 1行目「足場材」の数量が空です",
         scaffold},
        {"DOSIA-00.bug", "Z044,足場材,,5,1,", "Z044,足場材,,5,１,",
         "ZAIRYOU 1行目「足場材」の数量「１」は数値ではありません", scaffold},
        {"DOSIA-00.bug", "Z044,足場材,,5,1,", "Z044,足場材,,5,－１,",
         "ZAIRYOU 1行目「足場材」の数量「－１」は数値ではありません", scaffold},
        {"DOSIA-00.bug", "Z044,足場材,,5,1,", "Z044,足場材,,5,1.2.3,",
         "ZAIRYOU 1行目「足場材」の数量「1.2.3」は数値ではありません", scaffold},
        {"DOSIA-00.bug", "足場設置・撤去, 0  0  .3 ", "足場設置・撤去, 0 ,, .3 ",
         "ROUMUHI 1行目「足場設置・撤去」の 2 番目の値が空です", scaffold},
        {"DOSIA-00.bug", "KIJYUN\r\n 1 ", "KIJYUN\r\n ", "KIJYUN の値が空です", scaffold},
        {"DOSIB-00.bug", "Z040,ケーシングパイプ,,1,2,25", "Z040,ケーシングパイプ,,1,2,2.5.0",
         "ZAIRYOU 3行目「ケーシングパイプ」の損率「2.5.0」は数値ではありません", machine},
        {"DOSIB-00.bug", "ZATUHIN\r\n 5 ", "ZATUHIN\r\n ", "ZATUHIN の値が空です", machine},
    });
}

// The unit of a named material or machine row is a whole number of the unit list as written: the
// scaffolding material's unit (5, "式") left blank printed its line with unit 0 ("人"), "1.5" with "個",
// without a word. The run leaves the table out, naming it with the section, the row and the unit as written.
TEST(DosituSample, ARowWhoseUnitIsNoWholeNumberOfTheListLeavesItsTableOutAndIsNamed) {
    constexpr const char* scaffold = "材料費,足場材  , 1 ,式, 18000 , 18000 ";
    test_support::Expect_Tables_Left_Out<Dositu_Sample>({
        {"DOSIA-00.bug", "Z044,足場材,,5,1,", "Z044,足場材,,,1,", "ZAIRYOU 1行目「足場材」の単位が空です",
         scaffold},
        {"DOSIA-00.bug", "Z044,足場材,,5,1,", "Z044,足場材,,1.5,1,",
         "ZAIRYOU 1行目「足場材」の単位「1.5」は整数ではありません", scaffold},
        {"DOSIB-00.bug", "K201,ボーリングマシン損料,,7,1.5,", "K201,ボーリングマシン損料,,７,1.5,",
         "KIKAI 1行目「ボーリングマシン損料」の単位「７」は数値ではありません",
         "材料費,メタルクラウン  , .5 ,個, 3960 , 1980 "},
    });
}

TEST(DosituSample, TablesAreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("DOSI", 0) != 0) continue;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Full_Format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Full_Format),
                  common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 96);
}

}  // namespace
