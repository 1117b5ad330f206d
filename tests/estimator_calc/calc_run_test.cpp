// The calculation run with test generators: the call order, Agri_Set_Flag around its two generators, the
// price columns copied, the price problems reported, and the header alone for a project without items.
#include "estimator/calc/calc_run.h"

#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/price_files.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::calc;

namespace {

namespace fs = std::filesystem;

class Calc_Run_Test : public test_support::Program_Folder_Test {
  protected:
    void Prices() {
        Write("data/TANKA17.tnk", "2\r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\n");
        Write("data/ZAITANKA17.ztn", "10001\r\nK113,ライトバン,1500cc,0,7,8000,8500,9000,,\r\n");
        g->Initial_Settings.Option(4) = 17;
        g->Initial_Settings.Option(5) = 17;
    }
};

TEST_F(Calc_Run_Test, GeneratorsRunInOrderWithTheAgriculturalFlagAroundTwo) {
    Prices();
    std::vector<std::pair<std::string, int>> calls;
    Generator_Table table;
    for (const Generator_Info& info : Generator_Order) {
        if (info.slot == Generator::Koen) continue;  // a domain not built yet is skipped
        table.Set(info.slot, [&calls, name = std::string(info.name)](Global_Block& gb) {
            calls.emplace_back(name, gb.Agri_Set_Flag);
        });
    }
    g->Agri_Set_Flag = 1;
    const Calc_Run_Result r = Calc_Run(*g, table);
    EXPECT_TRUE(r.result_written);
    const std::vector<std::pair<std::string, int>> expected = {
        {"Soku_Generate", 0},    {"Norin_Soku_Generate", 0},   {"Sekkei_Generate", 0},
        {"Sekkei_Generate1", 0}, {"Norin_Sekkei_Generate", 1}, {"Dositu_Generate", 0},
        {"Gesui_Generate", 0},   {"Jiki_Generate", 0},         {"Hosyou_Generate", 1},
        {"Suido_Generate", 0},   {"Sekou_Generate", 0}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(g->Agri_Set_Flag, 0);
}

TEST_F(Calc_Run_Test, ChosenPriceColumnsReplacePriceOne) {
    Prices();
    struct Case {
        int labour_column, material_column;
        int labour_price;
        const char* material_price;
    };
    for (const Case& c : {Case{0, 0, 100, "8000"}, Case{1, 1, 200, "8500"}, Case{2, 2, 300, "9000"}}) {
        g->Initial_Settings.Option(8) = static_cast<std::int16_t>(c.labour_column);
        g->Initial_Settings.Option(9) = static_cast<std::int16_t>(c.material_column);
        Calc_Run(*g, Generator_Table{});
        EXPECT_EQ(g->Unit_Price_Table.Price_1[1], c.labour_price);
        EXPECT_EQ(g->Material_Price_Table.Price_1[1], c.material_price);
    }
}

TEST_F(Calc_Run_Test, ProjectWithoutItemsLeavesTheHeaderAlone) {
    Prices();
    g->Initial_Settings.Option(10) = 1;
    g->Field_Days.assign(11, 5.0);
    Calc_Run(*g, Generator_Table{});
    EXPECT_EQ(Result_Text(), Compose_Calc_Head(*g));
    EXPECT_EQ(g->Breakdown_Type_Copy, 1);
    EXPECT_EQ(g->Field_Days, std::vector<double>(11, 0.0));
    EXPECT_EQ(g->Item_Counter[1], 1);
}

// A price master that is not there would price every entry at 0 and put that statement in place of the last
// good one: the run stops before the result file, naming each file, and no generator runs.
TEST_F(Calc_Run_Test, MissingPriceFilesStopTheRunAndLeaveTheLastResult) {
    struct Case {
        const char* removed;  // "" both
        std::vector<std::string> named;
    };
    const Case cases[] = {{"data/TANKA17.tnk", {"TANKA17.tnk"}},
                          {"data/ZAITANKA17.ztn", {"ZAITANKA17.ztn"}},
                          {"", {"TANKA17.tnk", "ZAITANKA17.ztn"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        Prices();
        if (*c.removed) {
            fs::remove(folder / c.removed);
        } else {
            fs::remove(folder / "data/TANKA17.tnk");
            fs::remove(folder / "data/ZAITANKA17.ztn");
        }
        Write("data/orsen_calc.dat", "the last good result\r\n");
        std::vector<std::string> reports;
        bool ran = false;
        Generator_Table table;
        table.Set(Generator::Soku, [&](Global_Block&) { ran = true; });
        const Calc_Run_Result r = Calc_Run(*g, table, [&](const std::string& t) { reports.push_back(t); });
        EXPECT_FALSE(ran);
        EXPECT_FALSE(r.result_written);
        EXPECT_EQ(Result_Text(), "the last good result\r\n");
        ASSERT_EQ(r.price_damage.size(), c.named.size());
        for (std::size_t n = 0; n < c.named.size(); ++n) {
            EXPECT_NE(r.price_damage[n].find(c.named[n] + ": ファイルがありません。"), std::string::npos)
                << r.price_damage[n];
        }
        // The command tells the stop with these reasons; the run itself reports nothing more.
        EXPECT_TRUE(reports.empty());
    }
}

// A master that reads but not as a master would price what it does not hold at 0, or from one of two rows: a
// count of 0 (alone, or over rows), a count that is not the number of its rows, a price beyond what an amount
// holds, a code that is no code, a labour code given twice at different prices. The run stops before the
// result file, naming the file and what is wrong, and no generator runs.
TEST_F(Calc_Run_Test, MastersThatDoNotReadAsMastersStopTheRun) {
    struct Case {
        const char* file;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"data/TANKA17.tnk", " 0 \r\n", "先頭の行数が 0 で、単価の行がありません。"},
        {"data/TANKA17.tnk", " 0 \r\nC001,技師長,100,200,300\r\n",
         "先頭の行数が 0 ですが、その後に単価の行が 1 行あります（2 行目から後の 1 "
         "行が行数を超えています）。"},
        {"data/TANKA17.tnk", " 1 \r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\n",
         "先頭の行数が 1 ですが、その後に単価の行が 2 行あります（3 行目から後の 1 "
         "行が行数を超えています）。"},
        {"data/ZAITANKA17.ztn", " 10000 \r\n", "先頭の値が 10000（0 行）で、単価の行がありません。"},
        {"data/ZAITANKA17.ztn", "10001\r\nK113,ライトバン,1500cc,0,7,1e308,8500,9000,,\r\n",
         "行 1 が読めません。行 1 の単価は、金額として扱える 999,999,999,999,999 円を超えています。"},
        {"data/ZAITANKA17.ztn",
         "10001\r\nK1\x01"
         "3,ライトバン,1500cc,0,7,8000,8500,9000,,\r\n",
         "行 1 が読めません。行 1 の単価CODEは英数字だけの単価CODEではありません。"},
        {"data/TANKA17.tnk", "2\r\nC001,技師長,100,200,300\r\nC001,技師長,100,250,300\r\n",
         "行 1、2 は同じ単価CODE C001 で、単価が異なります（どの行の単価で計算するか決まりません）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prices();
        Write(c.file, c.text);
        Write("data/orsen_calc.dat", "the last good result\r\n");
        bool ran = false;
        Generator_Table table;
        table.Set(Generator::Soku, [&](Global_Block&) { ran = true; });
        const Calc_Run_Result r = Calc_Run(*g, table);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(r.result_written);
        EXPECT_EQ(Result_Text(), "the last good result\r\n");
        EXPECT_EQ(r.price_damage, std::vector<std::string>{(folder / c.file).string() + ": " + c.reason});
    }
}

// A material row the look-up cannot reach is told once before the generators, naming the file, the code
// and both rows; rows of one code told apart by their diameters are no matter for a message.
TEST_F(Calc_Run_Test, MaterialRowsTheLookUpCannotTellApartAreToldOnceBeforeTheGenerators) {
    Prices();
    Write("data/ZAITANKA17.ztn",
          "10004\r\nZ003,ビット,φ46,46,2,2760,0,0,,\r\nZ003,ビット,φ56,56,2,3360,0,0,,\r\n"
          "T031,ボーリング,φ66,66,1,14800,0,0,412,388\r\nT031,地質調査市場単価,,0,5,10200,0,0,431,331\r\n");
    std::vector<std::string> reports;
    Generator_Table table;
    table.Set(Generator::Soku, [&](Global_Block&) { reports.push_back("generator"); });
    table.Set(Generator::Dositu, [&](Global_Block&) { reports.push_back("generator"); });
    const Calc_Run_Result r = Calc_Run(*g, table, [&](const std::string& t) { reports.push_back(t); });
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], r.repeated_material_rows);
    EXPECT_EQ(reports[0].rfind((folder / "data" / "ZAITANKA17.ztn").string() + "\n", 0), 0u) << reports[0];
    EXPECT_NE(reports[0].find("T031: 3 行目「ボーリング φ66」（径 66）、4 行目「地質調査市場単価」"),
              std::string::npos)
        << reports[0];
    EXPECT_EQ(reports[0].find("Z003"), std::string::npos);
    EXPECT_EQ(reports[0].find("単価読込エラー"), std::string::npos);

    Write("data/ZAITANKA17.ztn",
          "10002\r\nZ003,ビット,φ46,46,2,2760,0,0,,\r\nZ003,ビット,φ56,56,2,3360,0,0,,\r\n");
    reports.clear();
    const Calc_Run_Result apart = Calc_Run(*g, table, [&](const std::string& t) { reports.push_back(t); });
    EXPECT_TRUE(apart.repeated_material_rows.empty());
    EXPECT_EQ(reports, (std::vector<std::string>{"generator", "generator"}));
}

// Labour rows of one code at the same prices price the class alike whichever row an engine takes: the run
// goes on, and tells them once before the generators, naming the master, the code and its rows.
TEST_F(Calc_Run_Test, ALabourCodeGivenTwiceAtTheSamePricesIsToldOnceBeforeTheGenerators) {
    Prices();
    Write("data/TANKA17.tnk",
          "3\r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\nC001,技師長（再掲）,100,200,300\r\n");
    g->Initial_Settings.Option(8) = 1;  // the second column priced: the rows stay alike
    std::vector<std::string> reports;
    Generator_Table table;
    table.Set(Generator::Soku, [&](Global_Block& gb) {
        reports.push_back("generator " + std::to_string(Labour_Prices(gb, "C001").first) + " " +
                          std::to_string(Labour_Prices(gb, "C001").last));
    });
    const Calc_Run_Result r = Calc_Run(*g, table, [&](const std::string& t) { reports.push_back(t); });
    EXPECT_TRUE(r.result_written);
    EXPECT_TRUE(r.price_damage.empty());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], r.repeated_labour_codes);
    EXPECT_EQ(reports[0],
              (folder / "data" / "TANKA17.tnk").string() +
                  "\n単価CODEが同じ行があります（単価も同じため、どの行でも同じ単価で計算します）。\n"
                  "C001: 1 行目「技師長」、3 行目「技師長（再掲）」");
    EXPECT_EQ(reports[1], "generator 200.000000 200.000000");
}

TEST_F(Calc_Run_Test, UnwritableResultStopsBeforeTheGenerators) {
    Prices();
    fs::remove(folder / "data" / "orsen_calc.dat");
    fs::create_directories(folder / "data" / "orsen_calc.dat");  // a folder in the file's place
    bool ran = false;
    Generator_Table table;
    table.Set(Generator::Soku, [&](Global_Block&) { ran = true; });
    EXPECT_FALSE(Calc_Run(*g, table).result_written);
    EXPECT_FALSE(ran);
}

}  // namespace
