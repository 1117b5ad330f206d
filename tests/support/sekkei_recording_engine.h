// A design engine that records what each call was handed (table, mode, codes, quantity, unit, pairs,
// factor, switches, rank label) and answers as the labour engine does: it clears its one-shot switches and
// the entry's per-item members, leaves an item amount, and for a table named missing writes nothing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"

namespace sekkei_test {

using valkaro::Global_Block;

struct Pair_At {
    int at;
    std::string label;
    double rate;
    bool operator==(const Pair_At&) const = default;
};

struct Call {
    std::string file;
    int mode = 0;
    std::string row_code, type_code, row_name, title, unit;
    int block_mode = 0;
    double qty = 0, factor = 0;
    std::vector<Pair_At> pairs;         // the pairs that carry a label
    std::vector<std::string> excluded;  // Excluded_Rows 1 to count - 1
    int cut = 0, given = 0, multiply = 0;
    int alignment = 0, foundation = 0, mask_flag = 0;
    std::vector<int> mask;  // Row_Mask 1 to 5
    std::string correction_text, text_49;
    double value_50 = 0;
    std::vector<std::string> unchosen;  // the lists the entry was priced by unchosen, as the run tells them
    bool operator==(const Call&) const = default;
};

class Recording_Engine : public valkaro::sekkei::Sekkei_Engine {
  public:
    std::vector<Call> calls;
    std::set<std::string> missing;                                  // tables that cannot be read
    std::map<std::string, std::pair<double, double>> coefficients;  // g1, g2 of a superstructure table
    double amount = 1000;                                           // the item amount of every entry written

    bool Buka_Calc(Global_Block& g) override {
        const valkaro::Calc_Item_Record& c = g.Calc_Item;
        auto& o = g.Engine_Row_Options;
        Call k;
        k.file = g.Engine_Args.Table_File_Name;
        k.mode = g.Engine_Args.Engine_Mode;
        k.row_code = c.Row_Code;
        k.type_code = c.Type_Code;
        k.block_mode = c.Block_Mode;
        k.row_name = c.Row_Name;
        k.title = c.Sheet_Title;
        k.unit = c.Base_Unit;
        k.qty = c.Base_Qty;
        k.factor = c.Value_48;
        for (int i = 1; i <= 15; ++i) {
            if (!c.Corr_Labels[i].empty()) k.pairs.push_back({i, c.Corr_Labels[i], c.Corr_Rates[i]});
        }
        for (int i = 1; i < o.Excluded_Row_Count; ++i) k.excluded.push_back(o.Excluded_Rows[i]);
        k.cut = o.Design_Calc_Cut;
        k.given = g.Engine_Given_Flag;
        k.multiply = g.Multiply_Corrections;
        k.alignment = o.Alignment_Calc_Flag;
        k.foundation = o.Foundation_Flag;
        k.mask_flag = o.Row_Mask_Flag;
        for (int i = 1; i <= 5; ++i) k.mask.push_back(o.Row_Mask[i]);
        k.correction_text = g.Correction_Text;
        k.text_49 = c.Text_49;
        k.value_50 = c.Value_50;
        for (const valkaro::Unchosen_List_Note& u : c.Unchosen_Lists) k.unchosen.push_back(u.Text());
        calls.push_back(k);
        g.Engine_Args.Engine_Mode = 0;
        o.Design_Calc_Cut = 0;
        o.Excluded_Row_Count = 0;
        if (missing.count(k.file)) {
            g.Running_Totals.Item_Labour_Total = 0;
            g.Running_Totals.Item_Personnel_Total = 0;
            return false;
        }
        g.Running_Totals.Item_Labour_Total = amount;
        g.Running_Totals.Item_Personnel_Total = amount;
        valkaro::calc::Clear_Calc_Item(g);  // as the result writer does after each entry
        return true;
    }

    valkaro::sekkei::Length_Coefficients Read_Length_Coefficients(Global_Block&,
                                                                  const std::string& table) override {
        if (missing.count(table)) return {};
        const auto it = coefficients.find(table);
        if (it == coefficients.end()) return {true, 0.2, 60};
        return {true, it->second.first, it->second.second};
    }
};

// What a call is expected to hand the engine.
struct Expect {
    std::string file;
    std::string title;
    double qty;
    double factor;
    std::vector<Pair_At> pairs;
    std::vector<std::string> excluded = {};
    int mode = 0;
    int given = 0;
    std::string correction_text = "";
    int cut = 0;
};

// A record fixture and the calls it gives.
struct Case {
    const char* name;
    std::function<void(Global_Block&)> set;
    std::vector<Expect> calls;
};

inline const std::vector<std::string> None;

// The labelled pairs a call was handed, against those expected.
inline void Check_Pairs(const std::vector<Pair_At>& got, const std::vector<Pair_At>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t p = 0; p < want.size(); ++p) {
        EXPECT_EQ(got[p].at, want[p].at);
        EXPECT_EQ(got[p].label, want[p].label);
        EXPECT_NEAR(got[p].rate, want[p].rate, 1e-12);
    }
}

inline void Check_Calls(const std::vector<Call>& calls, const std::vector<Expect>& expected) {
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        const Call& got = calls[i];
        const Expect& want = expected[i];
        EXPECT_EQ(got.file, want.file);
        EXPECT_EQ(got.title, want.title);
        EXPECT_NEAR(got.qty, want.qty, 1e-12);
        EXPECT_NEAR(got.factor, want.factor, 1e-12);
        ASSERT_NO_FATAL_FAILURE(Check_Pairs(got.pairs, want.pairs));
        EXPECT_EQ(got.excluded, want.excluded);
        EXPECT_EQ(got.mode, want.mode);
        EXPECT_EQ(got.given, want.given);
        EXPECT_EQ(got.correction_text, want.correction_text);
        EXPECT_EQ(got.cut, want.cut);
    }
}

// A block with the item and row numbers at 1 and the correction texts on, and a recording engine for
// `Generate`.
template <void (*Generate)(Global_Block&, valkaro::sekkei::Sekkei_Engine&)>
class Generator_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        g->Initial_Settings.Option(17) = 1;
        valkaro::calc::Item_Number(*g) = 1;
        valkaro::calc::Row_Number(*g) = 1;
    }
    const std::vector<Call>& Run() {
        engine.calls.clear();
        Generate(*g, engine);
        return engine.calls;
    }
    const Call& Only_Call() {
        const auto& calls = Run();
        EXPECT_EQ(calls.size(), 1u);
        static const Call none;
        return calls.empty() ? none : calls[0];
    }
    // A fresh block with the case's records: its calls are the case's.
    void Expect_Calls(const Case& c) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.set(*g);
        Check_Calls(Run(), c.calls);
    }

    std::unique_ptr<Global_Block> g;
    Recording_Engine engine;
};

}  // namespace sekkei_test
