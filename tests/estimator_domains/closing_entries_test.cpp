// A closing or lump entry carries nothing from the entry before it: every field it writes is its own. The
// soil sample calculated with its items in two orders gives the same closing entries, field by field; and
// every domain's closing and lump writer, called after two different entries, writes the same entry, its own
// quantity (field 16) being the figure its generator handed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/sekkei_closing.h"
#include "estimator/domains/dositu/bukake_dositu_kijyun.h"
#include "estimator/domains/gesui/bukake_gesui_kijyun.h"
#include "estimator/domains/hosyou/bukake_hosyou_kijyun.h"
#include "estimator/domains/jiki/bukake_jikitan_kijyun.h"
#include "estimator/domains/koen/bukake_koen_kijyun.h"
#include "estimator/domains/sekou/bukake_sekou_kijyun.h"
#include "estimator/domains/soku/bukake_soku_kijyun.h"
#include "estimator/domains/suido/bukake_suido_kijyun.h"
#include "sample_runs.h"

namespace {

using namespace valkaro;

using Entry = std::vector<std::string>;  // the lines of one entry of the result file

// The entries of `domain_code` in a result file's text, each as its lines.
std::vector<Entry> Entries_Of(const std::string& text, const std::string& domain_code) {
    std::vector<Entry> entries;
    bool in_domain = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.size() == 5 && line.starts_with("$K")) {
            in_domain = line == domain_code;
            if (in_domain) entries.emplace_back();
        }
        if (in_domain) entries.back().push_back(line);
    }
    return entries;
}

// The closing and lump entries ("$T000", the seventh line) among `entries`.
std::vector<Entry> Closing_Entries(const std::vector<Entry>& entries) {
    std::vector<Entry> closing;
    for (const Entry& e : entries)
        if (e.size() > 6 && e[6] == "$T000") closing.push_back(e);
    return closing;
}

// Expects two lists of entries to be the same, naming the entry and the line of the first difference.
void Expect_Same_Entries(const std::vector<Entry>& a, const std::vector<Entry>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t e = 0; e < a.size(); ++e) {
        ASSERT_EQ(a[e].size(), b[e].size()) << what << ": entry " << e + 1;
        for (std::size_t l = 0; l < a[e].size(); ++l)
            EXPECT_EQ(a[e][l], b[e][l])
                << what << ": entry " << e + 1 << " (" << a[e][5] << "), line " << l + 1;
    }
}

// The soil sample with its market soil boring alone, its two rows in the order given, and the extra items of
// both phases; no travel, so that the entry before the closings is a boring row.
void Soil_Borings_Alone(Global_Block& g, bool swapped) {
    const DOSI_SIJYOU1_1_Record sample = g.DOSI_SIJYOU1_1;
    g.DOSI_SIJYOU1_1 = {};
    g.DOSI_SIJYOU1_1.I1[1] = 1;
    for (std::size_t k = 1; k <= 4; ++k) {
        g.DOSI_SIJYOU1_1.D1[k] = sample.D1[swapped ? k + 4 : k];
        g.DOSI_SIJYOU1_1.D1[k + 4] = sample.D1[swapped ? k : k + 4];
    }
    g.DOSI_BOLING2 = {};
    g.DOSI_ASIETC1 = {};
    g.DOSI_SIKEN1 = {};
    g.DOSI_NANJYAKU = {};
    g.DOSI_SUBERI_1 = {};
    g.DOSI_SIJYOU2 = {};
    g.DOSI_DANSEIHA = {};
    g.DOSI_JYOKEN_2.D1[1] = 0;  // no travel
}

// The soil sample's result in the breakdown type `type` (0 summary, 1 detail), its borings alone in the order
// given.
std::string Soil_Result(int type, bool swapped) {
    const std::filesystem::path folder = sample_runs::Program_Copy(sample_runs::Soil);
    test_support::Calculate_Sample(folder, sample_runs::Soil, type, true,
                                   [&](Global_Block& g) { Soil_Borings_Alone(g, swapped); });
    const common::Read_Result read = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
    EXPECT_TRUE(read.ok);
    return read.text;
}

TEST(Closing_Entries, TheSoilEstimateInTwoOrdersClosesAlike) {
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "summary" : "detail");
        const std::vector<Entry> a = Entries_Of(Soil_Result(type, false), "$K003");
        const std::vector<Entry> b = Entries_Of(Soil_Result(type, true), "$K003");
        ASSERT_GE(a.size(), 2u);
        ASSERT_EQ(a.size(), b.size());
        // The two rows, in the other order.
        EXPECT_EQ(a[0][5], "土質ボーリング");
        EXPECT_EQ(b[1][5], "土質ボーリング");
        EXPECT_NE(a[0], b[0]);
        EXPECT_EQ(a[0].size(), b[1].size());
        const std::vector<Entry> closing = Closing_Entries(a);
        std::vector<std::string> names;
        for (const Entry& e : closing) names.push_back(e[5]);
        EXPECT_EQ(names, (std::vector<std::string>{"安全対策費", "交通誘導員", "諸経費", "解析用資料購入",
                                                   "諸経費"}));
        Expect_Same_Entries(closing, Closing_Entries(b), "soil");
    }
}

// ---------------------------------------------------------------- every closing and lump writer

// A closing or lump writer as its generator calls it: the entry's code, its quantity (the amount a lump or
// travel writer prices, 0 for a block) and unit.
struct Closing_Writer {
    const char* name;
    void (*write)(Global_Block&);
    double qty = 0;
    const char* unit = "円";
    const char* type_code = "$T000";
    std::int16_t item = 0;
};

const Closing_Writer Writers[] = {
    // the design closing lines, which agricultural design, compensation and site work write
    {"Sekkei_Lump_Write", calc::Sekkei_Lump_Write, 30000, "式"},
    {"Sekkei_Ryohi_Write", calc::Sekkei_Ryohi_Write, 52000},
    {"Sekkei_Cap_Write", calc::Sekkei_Cap_Write, 150000},
    {"Sekkei_Keihi_Write", calc::Sekkei_Keihi_Write},
    {"Sekkei_Total_Write", calc::Sekkei_Total_Write},
    {"Sekkei_Total30_Write", calc::Sekkei_Total30_Write},
    {"Sekkei_Total40_Write", calc::Sekkei_Total40_Write},
    // surveying and agricultural surveying
    {"Soku_Ryohi_Write", soku::Soku_Ryohi_Write, 60000},
    {"Soku_Ryohi_Write by class", soku::Soku_Ryohi_Write, 1, "式", "$T081", 81},
    {"Soku_Lump_Write", soku::Soku_Lump_Write, 45000, "式"},
    {"Soku_Anzen_Write", [](Global_Block& g) { soku::Soku_Anzen_Write(g); }},
    // soil investigation
    {"Dositu_Lump_Write", dositu::Dositu_Lump_Write, 80000, "式"},
    {"Dositu_Ryohi_Write", dositu::Dositu_Ryohi_Write, 70000},
    {"Dositu_Ryohi_Write by class", dositu::Dositu_Ryohi_Write, 1, "式", "$T043", 43},
    {"Dositu_Print_Write", dositu::Dositu_Print_Write, 16000},
    {"Dositu_Print_Write2", dositu::Dositu_Print_Write2, 66951},
    {"Dositu_Sekou_Write", dositu::Dositu_Sekou_Write, 7000},
    {"Dositu_Keihi_Write", dositu::Dositu_Keihi_Write},
    {"Dositu_Material_Write", dositu::Dositu_Material_Write},
    {"Dositu_Total_Write", dositu::Dositu_Total_Write},
    // sewerage, parks, water supply: the short-table closing lines
    {"Gesui_Keihi_Write", gesui::Gesui_Keihi_Write},
    {"Gesui_Lump_Write", gesui::Gesui_Lump_Write, 150000, "式"},
    {"Koen_Keihi_Write", koen::Koen_Keihi_Write},
    {"Koen_Lump_Write", koen::Koen_Lump_Write, 120000, "式"},
    {"Koen_Ryohi_Write", koen::Koen_Ryohi_Write, 60000},
    {"Suido_Total_Write",
     [](Global_Block& g) {
         std::int16_t group = 1;
         suido::Suido_Total_Write(g, group);
     }},
    {"Suido_Lump_Write", suido::Suido_Lump_Write, 85000, "式"},
    // magnetic exploration, compensation, site work
    {"Jiki_Ryohi_Write", jiki::Jiki_Ryohi_Write, 85000},
    {"Jiki_Lump_Write", jiki::Jiki_Lump_Write, 45000, "式"},
    {"Jiki_Hoken_Write", jiki::Jiki_Hoken_Write, 30000},
    {"Jiki_Total_Write", jiki::Jiki_Total_Write},
    {"Hosyou_Lump_Write", hosyou::Hosyou_Lump_Write, 150000, "式"},
    {"Hosyou_Ryohi_Write", hosyou::Hosyou_Ryohi_Write, 60000},
    {"Hosyou_Total_Write", hosyou::Hosyou_Total_Write},
    {"Sekou_Lump_Write", sekou::Sekou_Lump_Write, 80000, "式"},
    {"Sekou_Ryohi_Write", sekou::Sekou_Ryohi_Write, 60000},
    {"Sekou_Total_Write", sekou::Sekou_Total_Write},
};

// The entry before the closing one: an engine's item of `lines` lines, `heads` heads and quantity `qty`,
// written as an engine writes it, which leaves its figures in Calc_Item and Line_Block.
void Entry_Before(Global_Block& g, int lines, int heads, double qty) {
    Calc_Item_Record& c = g.Calc_Item;
    Line_Block_Record& b = g.Line_Block;
    c.Domain_Code = "$K003";
    c.Domain_No = 3;
    c.Domain_Name = "地質業務";
    c.Row_Code = "$M008";
    c.Row_No = 8;
    c.Row_Name = "標準貫入試験";
    c.Type_Code = "$T020";
    c.Block_Mode = 20;
    c.Label_13 = "直接調査費";
    c.Sheet_Title = "粘土.シルト";
    c.Base_Qty = 1;
    c.Value_16 = qty;
    c.Base_Unit = "回";
    c.Value_48 = 1.15;
    for (int h = 1; h <= heads; ++h) {
        b.Head_Names[h] = "技師" + std::to_string(h);
        b.Head_Values[h] = 30000 + h;
    }
    b.Head_Count = static_cast<std::int16_t>(heads);
    for (int i = 1; i <= lines; ++i)
        calc::Set_Line(g, i, "直接人件費", "技師" + std::to_string(i), 0.5 * i, "人", 30000 + i, 15000 * i,
                       "標準歩掛= " + std::to_string(i));
    b.Line_Count = static_cast<std::int16_t>(lines);
    b.Value_51 = 12345 * qty;
    calc::Calc_Item_Write(g);
}

// The closing entry `w` writes after the entry before it, as its generator calls it: the text written.
std::string Closing_After(const Closing_Writer& w, int lines, int heads, double qty) {
    auto g = std::make_unique<Global_Block>();
    g->Result_Output.Buffering = 1;
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[1] = 500000;
    g->Domain_Totals[2] = 200000;
    g->Domain_Totals[3] = 100000;
    g->Running_Totals.Soil_Total = 800000;
    g->Running_Totals.Survey_Total = 900000;
    g->Running_Totals.Magnetic_Total = 900000;
    g->Running_Totals.Computer_Use_Total = 20000;
    g->Running_Totals.Draughtsman_Total = 30000;
    g->Soil_Switches.Sundries_Total = 7000;
    g->JYOKEN.D1[2] = w.qty;  // the surveying travel amount, which its lump line prices
    g->JYOKEN.D2[2] = 1000;   // the surveying lengths the safety cost is rated by
    for (std::size_t k = 1; k <= 2; ++k) {
        g->Travel_Amount[k] = 30000.0 * static_cast<double>(k);
        g->Travel_Crew[k] = 2;
        g->Travel_Text[k] = "\"旅費 " + std::to_string(k) + "\"";
    }
    g->Gesui_Tech_Rate = 0.25;
    g->Work_Mode_Flags.Closing_Tech_Rate = 0.3;
    Entry_Before(*g, lines, heads, qty);
    g->Result_Output.Text.clear();

    Calc_Item_Record& c = g->Calc_Item;
    c.Row_Code = "$M009";
    c.Row_No = 9;
    c.Row_Name = w.name;
    c.Type_Code = w.type_code;
    c.Block_Mode = w.item;
    c.Label_13 = w.name;
    c.Sheet_Title = w.name;
    c.Base_Qty = w.qty;
    c.Base_Unit = w.unit;
    for (int k = 1; k <= 5; ++k) {
        c.Corr_Labels[k].clear();
        c.Corr_Rates[k] = 0;
    }
    c.Value_48 = 1;
    w.write(*g);
    return g->Result_Output.Text;
}

TEST(Closing_Entries, EveryClosingAndLumpWriterCarriesNothingFromTheEntryBefore) {
    for (const Closing_Writer& w : Writers) {
        SCOPED_TRACE(w.name);
        const std::string after_three = Closing_After(w, 3, 2, 3);
        const std::string after_ten = Closing_After(w, 8, 6, 10);
        const std::vector<Entry> a = Entries_Of(after_three, "$K003"), b = Entries_Of(after_ten, "$K003");
        ASSERT_EQ(a.size(), 1u);
        Expect_Same_Entries(a, b, w.name);
        // Its own quantity, field 16, is its quantity, field 15: after the lines, the cost group, the title.
        const Entry& e = a[0];
        const std::size_t lines = static_cast<std::size_t>(std::stoi(e[10]));
        ASSERT_GT(e.size(), 11 + lines + 3);
        EXPECT_EQ(e[11 + lines + 1], w.name);
        EXPECT_EQ(e[11 + lines + 3], e[11 + lines + 2]);
    }
}

}  // namespace
