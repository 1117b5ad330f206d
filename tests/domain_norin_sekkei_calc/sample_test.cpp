// The shipped samples with agricultural design: the agricultural sample project, calculated with every
// generator up to agricultural design in the summary and the detail type, gives result files equal to
// reviewed golden files, the same bytes on every run and whatever given flag the design generators left;
// the surveying sample, which holds general design only, gets its design table closed by the same
// generator. Every table the agricultural sections name is in the sample list.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "agri_design_sample.h"
#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_sample_tables.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "support/sample_calc.h"
#include "support/sekkei_recording_engine.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

using namespace agri_design_test;

namespace {

TEST(Agri_Design_Sample, SummaryAndDetailTypesEqualTheirGoldenFilesEveryRun) {
    for (const auto& [type, name] :
         {std::tuple{0, "agri_design_summary.dat"}, std::tuple{1, "agri_design_detail.dat"}}) {
        SCOPED_TRACE(name);
        std::string first;
        {
            Agri_Design_Sample d(Agri_Sample);
            first = d.s.Expect_Result(type, Golden / name, "$K002");
        }
        Agri_Design_Sample left(Agri_Sample, true);
        left.s.g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
        EXPECT_EQ(left.s.Calculate(), first);
    }
}

// Every agricultural section of the sample writes entries, on rows of their own after the general design,
// and the design table is closed after them.
TEST(Agri_Design_Sample, EverySectionIsPricedAndTheTableClosed) {
    Agri_Design_Sample d(Agri_Sample);
    d.s.g->Initial_Settings.Option(10) = 0;
    const std::string text = d.s.Calculate();
    std::size_t at = 0;
    for (const char* row : {"農道　道路",
                            "用水路路線計画",
                            "排水路路線計画",
                            "パイプライン路線計画",
                            "用水路(開水路)",
                            "排水路",
                            "パイプライン",
                            "水路トンネル",
                            "畑地かんがい施設　構想設計",
                            "畑地かんがい施設　基本設計",
                            "畑地かんがい施設　実施設計",
                            "ほ場整備　基本設計",
                            "ほ場整備　実施設計",
                            "打合せ",
                            "直接人件費 打合せ補助",
                            "直接経費 資料購入費",
                            "直接経費 旅費交通費",
                            "直接経費 印刷製本費",
                            "直接経費",
                            "諸経費"}) {
        const std::size_t found = text.find("\r\n" + std::string(row) + "\r\n$T", at);
        EXPECT_NE(found, std::string::npos) << row;
        if (found != std::string::npos) at = found;
    }
    // The automatic rate settles on the largest rank group, and the fold clears the rank switch.
    EXPECT_EQ(d.s.g->SEKI_JYOKEN_1.D2[6], 0);
    EXPECT_EQ(d.s.g->SEKI_JYOKEN_1.D2[2], 20);
}

// The surveying sample has general design items and no agricultural ones: its design table is closed by
// the agricultural generator, and nothing else of the run changes.
TEST(Agri_Design_Sample, GeneralDesignAloneIsClosed) {
    Agri_Design_Sample d(test_support::Sample_Project);
    const std::string text = d.s.Expect_Result(0, Golden / "general_design_closed.dat", "$K002");
    const common::Read_Result before = common::Read_Cp932_File(
        fs::path(VALKARO_FIXTURES_DIR) / "domain_sekkei_calc" / "design_sample_summary.dat");
    ASSERT_TRUE(before.ok);
    // The design generators' result as it was, then the closing entries.
    EXPECT_TRUE(text.starts_with(before.text));
    EXPECT_EQ(text.substr(before.text.size(), 7), "$K002\r\n");
    EXPECT_NE(text.find("\r\n諸経費\r\n$T000\r\n", before.text.size()), std::string::npos);
    EXPECT_EQ(text.find("畑地かんがい"), std::string::npos);
}

// With an agricultural edition other than the general one, the general design meetings are priced from the
// general edition's folder and the agricultural meetings from the agricultural one: neither is missing.
TEST(Agri_Design_Sample, EachMeetingsTableComesFromItsEditionsFolder) {
    test_support::Sample_Calc s(Agri_Sample);
    Copy_Tables(Agri_List, s.folder / "roro18");
    ASSERT_TRUE(fs::exists(s.folder / "roro17" / "SEKEU-00.bug"));
    ASSERT_FALSE(fs::exists(s.folder / "roro18" / "SEKEU-00.bug"));
    s.g->Initial_Settings.Option(2) = 17;
    s.g->Initial_Settings.Option(3) = 18;
    s.g->Initial_Settings.Option(10) = 0;
    s.g->SEKI_JYOKEN_1.D2[3] = 1, s.g->SEKI_JYOKEN_1.D2[4] = 2;
    norin_sekkei::Register_Norin_Sekkei_Generator(s.generators);
    const std::string text = s.Calculate();  // no table missing
    const std::size_t general = text.find("\r\n打合せ\r\n$T");
    ASSERT_NE(general, std::string::npos);
    EXPECT_NE(text.find("\r\n打合せ\r\n$T", general + 1), std::string::npos);
}

// Every table the agricultural sections can name is in the list, and the sample names only listed tables.
TEST(Agri_Design_Sample, TheListHoldsEveryTableTheSectionsName) {
    const sekkei::Sample_List list = sekkei::Parse_Sample_Tables(common::Read_File_Bytes(Agri_List).text);
    ASSERT_TRUE(list.ok) << list.message;
    std::set<std::string> listed;
    for (const sekkei::Sample_Table& t : list.tables) listed.insert(t.file);
    EXPECT_EQ(listed.size(), list.tables.size());

    // Every step of every section checked with a quantity, at each stage and table edition.
    std::set<std::string> named;
    for (int stage = 0; stage <= 2; ++stage) {
        for (int year : {1, 17}) {
            auto g = std::make_unique<Global_Block>();
            g->Result_Output.Buffering = 1;
            g->Initial_Settings.Option(3) = static_cast<std::int16_t>(year);
            g->SEKI_JYOKEN_1.D2[9] = 1, g->SEKI_JYOKEN_1.D2[8] = 1;
            auto& dou = g->NSEKI_DOU;
            dou.I1[1] = 1, dou.D1[3] = 1, dou.D1[23] = stage;
            for (int i = 1; i <= 19; ++i) dou.D1[3 + i] = 1;
            for (int k = 1; k <= 35; ++k) g->NSEKI_KANGAI_1.I1[k] = 1, g->NSEKI_KANGAI_1.D1[k] = 1;
            for (int k = 1; k <= 50; ++k) g->NSEKI_KANGAI11.I1[k] = 1, g->NSEKI_KANGAI11.D1[k] = 1;
            for (int k = 1; k <= 30; ++k) g->NSEKI_KANGAI21.I1[k] = 1, g->NSEKI_KANGAI21.D1[k] = 1;
            for (int k = 31; k <= 35; ++k) g->NSEKI_KANGAI21.I1[k] = 1;
            for (int k = 1; k <= 60; ++k) g->NSEKI_HOJYOU.I1[k] = 1;
            for (int k = 1; k <= 65; ++k) g->NSEKI_HOJYOU.D1[k] = 1;
            for (int k = 1; k <= 50; ++k) g->NSEKI_HOJYOU1_2.I1[k] = 1, g->NSEKI_HOJYOU1_2.D1[k] = 1;
            sekkei_test::Recording_Engine engine;
            norin_sekkei::Norin_Sekkei_Generate(*g, engine);
            for (const sekkei_test::Call& c : engine.calls) named.insert(c.file);
        }
    }
    // Every waterworks row kind at every flow class and stage with every step checked.
    for (int stage = 0; stage <= 2; ++stage) {
        for (int flow = 0; flow <= 2; ++flow) {
            auto g = std::make_unique<Global_Block>();
            g->Result_Output.Buffering = 1;
            g->Initial_Settings.Option(3) = 17;
            auto row = [&](auto& r, int stage_at, int first, int steps) {
                r.I1[1] = 1;
                r.D1[1] = flow, r.D1[2] = 1, r.D1[stage_at] = stage;
                for (int i = 0; i < steps; ++i) r.D1[first + i] = 1;
            };
            row(g->NSEKI_YOUROSEN, 3, 4, 12);
            row(g->NSEKI_HAIROSEN, 3, 4, 12);
            row(g->NSEKI_KAISUIRO, 3, 4, 16);
            row(g->NSEKI_HAISUIRO1, 3, 4, 17);
            row(g->NSEKI_TONNERU, 4, 5, 18);
            if (flow < 2) {
                row(g->NSEKI_PIPROSEN1, 3, 4, 11);
                row(g->NSEKI_PIP, 3, 4, 18);
                g->NSEKI_PIP.D1[26] = 1;
            }
            sekkei_test::Recording_Engine engine;
            norin_sekkei::Norin_Sekkei_Generate(*g, engine);
            for (const sekkei_test::Call& c : engine.calls) named.insert(c.file);
        }
    }
    for (const std::string& f : named)
        if (!listed.count(f)) ADD_FAILURE() << "not listed: " << f;
    EXPECT_EQ(named, listed);
}

}  // namespace
