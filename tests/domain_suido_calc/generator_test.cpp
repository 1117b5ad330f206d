// The water-supply generator against a recording engine: each record fixture gives the calls the generator
// makes, one line per call with the table, variant, quantity, unit, names, correction pairs, factor, given
// flag, omitted steps and codes; the closing entries and the direct-expense lines; the row and item rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/domains/suido/bukake_suido_main.h"
#include "estimator/domains/suido/bukake_suido_main_1.h"
#include "estimator/domains/suido/suido_open_cut.h"
#include "estimator_calc/typed_quantities.h"

using namespace valkaro;
using namespace valkaro::suido;

namespace {

// Numbers are written without padding, 1 as "1" and 0.95 as "0.95", so the expected lines can be
// typed by hand.
std::string N(double v) {
    return common::Plain_Number_Text(v);
}

// Records every call as a line of text and hands back the item totals it is given, in turn.
class Recording_Engine : public Suido_Engine {
  public:
    std::vector<std::string> calls;
    std::vector<double> totals;  // item totals of the engine calls, in order; then 0 each
    std::vector<bool> writes;    // whether each engine call writes an entry; then true
    // Index of the next engine call, shared by totals and writes. Lump, overhead and travel calls
    // do not advance it, so both lists count engine calls alone.
    std::size_t next = 0;

    // The line is put together before anything is reset, because the clearing at the end wipes the
    // item's fields. Row2_Cut_Flag, Meeting_Staff_Cut and Engine_Given_Flag are not reset here, so
    // a value the generator left standing would appear in the next call's line.
    bool Buka_Calc(Global_Block& g) override {
        const Calc_Item_Record& c = g.Calc_Item;
        std::string line = c.Type_Code + " " + c.Row_Code + " " + g.Engine_Args.Table_File_Name + " v" +
                           std::to_string(g.Engine_Args.Engine_Mode) + " " + N(c.Base_Qty) + c.Base_Unit +
                           " " + c.Row_Name + "|" + c.Sheet_Title + "|";
        // A correction place is shown when it has a label or a rate. A label with rate 0, or a
        // rate without its label, therefore shows up as a difference.
        for (int k = 1; k <= 15; ++k)
            if (!c.Corr_Labels[k].empty() || c.Corr_Rates[k] != 0)
                line += " " + std::to_string(k) + ":" + c.Corr_Labels[k] + N(c.Corr_Rates[k]);
        line += " f" + N(c.Value_48) + " given" + std::to_string(g.Engine_Given_Flag);
        const auto& o = g.Engine_Row_Options;
        // The count is one past the last name, so 1 or less means that nothing is omitted.
        if (o.Excluded_Row_Count > 1) {
            line += " omit";
            for (int n = 1; n < o.Excluded_Row_Count; ++n) line += " " + o.Excluded_Rows[n];
        }
        line += " " + c.Text_49 + N(c.Value_50);
        if (g.Work_Mode_Flags.Row2_Cut_Flag) line += " row2cut";
        if (g.Engine_Switches.Meeting_Staff_Cut)
            line += " cut" + std::to_string(g.Engine_Switches.Meeting_Staff_Cut);
        calls.push_back(line);
        const std::size_t i = next++;
        // The generator reads this total after the call and adds it to the overhead group of the
        // item.
        g.Running_Totals.Item_Labour_Total = i < totals.size() ? totals[i] : 0;
        // The engine leaves the mode and the excluded rows at 0 after a run. The same is done here
        // so that the generator has to set both again for each item that needs them.
        g.Engine_Args.Engine_Mode = 0;
        g.Engine_Row_Options.Excluded_Row_Count = 0;
        calc::Clear_Calc_Item(g);  // as the write does
        return i < writes.size() ? writes[i] : true;
    }
    // The whole amount becomes the item total, so an added item counts toward its overhead group
    // as an engine item does.
    void Lump_Write(Global_Block& g) override {
        const Calc_Item_Record& c = g.Calc_Item;
        calls.push_back("lump " + c.Type_Code + " " + c.Row_Code + " " + c.Row_Name + "|" + c.Label_13 + "|" +
                        c.Sheet_Title + " " + N(c.Base_Qty) + c.Base_Unit + " f" + N(c.Value_48));
        g.Running_Totals.Item_Labour_Total = common::Int(c.Base_Qty);
    }
    // The group's sum is read at the moment of the call, so the recorded line shows what had been
    // gathered before the generator clears it.
    void Total_Write(Global_Block& g, std::int16_t& group) override {
        const Calc_Item_Record& c = g.Calc_Item;
        calls.push_back("total " + c.Row_Code + " " + c.Row_Name + " group" + std::to_string(group) + " " +
                        N(g.Domain_Totals[static_cast<std::size_t>(group)]) + " at" +
                        N(g.Work_Mode_Flags.Closing_Tech_Rate));
    }
    void Travel_Write(Global_Block& g) override {
        const Calc_Item_Record& c = g.Calc_Item;
        calls.push_back("travel " + c.Type_Code + " " + c.Row_Code + " " + c.Row_Name + "|" + c.Label_13 +
                        "|" + c.Sheet_Title + " " + N(c.Base_Qty) + c.Base_Unit);
    }
};

// Empty totals mean that each engine call returns 0, in which case no overhead block is expected.
// Empty writes mean that each call writes its entry.
struct Generator_Case {
    const char* what;
    std::function<void(Global_Block&)> prepare;
    std::vector<std::string> calls;  // every call the run makes, in order
    std::vector<double> totals = {};
    std::vector<bool> writes = {};
};

// An open-cut row: its length, diameter, depth, the six work steps and its corrections as given.
void Open_Cut_Row(Global_Block& g, Open_Cut_Group_Id id, int j, double length, double diameter,
                  double depth = 0) {
    // The group's tick is set as well, since rows of an unticked group are not read. Corrections
    // that a case does not set stay 0, which gives the lowest rate for the design conditions, 0.7.
    auto& r = g.SUIDO_KAISAKU2;
    const Open_Cut_Group& group = Group_Of(id);
    r.I1[static_cast<std::size_t>(group.flag)] = 1;
    Set_Open_Cut_Value(r, id, group.Length_Element(j), length);
    Set_Open_Cut_Value(r, id, group.Diameter_Element(j), diameter);
    if (group.Has_Depth()) Set_Open_Cut_Value(r, id, group.Depth_Element(j), depth);
    for (int step = 1; step <= 6; ++step) Set_Open_Cut_Value(r, id, group.Work_Element(j, step), 1);
    // Without this mark the row counts as never confirmed, and all six steps are omitted whatever
    // their own values are.
    Set_Open_Cut_Value(r, id, group.Confirm_Element(j), 1);
}
// Returns a reference into the group's corrections, so a case can assign to the place directly.
double& Correction(Global_Block& g, Open_Cut_Group_Id id, int j, Correction_Element m) {
    return Open_Cut_Corrections(g.SUIDO_KAISAKU2, id)[static_cast<std::size_t>(Correction_Place(j, m))];
}

// Both counters start at 1, so the first item is $T001 on row $M001. The two flags are checked at
// the end because one left up would change how later items are priced.
void Expect_Calls(const Generator_Case& c) {
    SCOPED_TRACE(c.what);
    auto g = std::make_unique<Global_Block>();
    g->Item_Counter[1] = 1;
    g->Item_Counter[2] = 1;
    // D1[10] is the rate for the small diameters and D5[8] the one for the large. They are set
    // before prepare runs, so a case can replace them, as the meetings case does with 25.
    g->SUIDO_KAISAKU2.D1[10] = 20;  // the rates the forms store on their first save
    g->SUIDO_KAISAKU2.D5[8] = 20;
    if (c.prepare) c.prepare(*g);
    Recording_Engine engine;
    engine.totals = c.totals;
    engine.writes = c.writes;
    Suido_Generate(*g, engine);
    EXPECT_EQ(engine.calls, c.calls);
    EXPECT_EQ(g->Engine_Given_Flag, 0);
    EXPECT_EQ(g->Multiply_Corrections, 0);
}

using G = Open_Cut_Group_Id;
using C = Correction_Element;

}  // namespace

TEST(SuidoGenerator, OpenCutRows) {
    const Generator_Case cases[] = {
        {"group 1, 950 m of 300 mm, steady depth, every difficulty 1, 3 planned projects",
         [](Global_Block& g) {
             // 950 m reach the engine as 0.95 Km. The factor is the product of the four
             // corrections: 0.96 x 1 x 1.15 x 1.2 = 1.3248.
             Open_Cut_Row(g, G::New_Detailed, 1, 950, 1, 0);
             for (C m : {C::Region, C::Road_Width, C::Buried, C::Soil})
                 Correction(g, G::New_Detailed, 1, m) = 1;
             Correction(g, G::New_Detailed, 1, C::Projects) = 3;
         },
         {"$T001 $M001 SUIDOA-00.bug v0 0.95Km 開削工法 小口径 新設詳細設計|新設詳細設計 300㎜| "
          "1:管経による補正＝0.96 2:延長による補正＝1 3:設計条件による補正＝1.15 4:工事案件数による補正＝1.2 "
          "f1.3248 given1 技術経費率(%)=20"}},
        {"a row without a diameter takes the last rate of its table and no class name",
         [](Global_Block& g) {
             // Both -1 and 9 lie outside the diameter list and are treated alike. The two detailed
             // rows differ in depth alone, and the diameter rate moves from 0.9 to 1.18 with it:
             // 0.9 x 0.7 x 0.7 = 0.441 against 1.18 x 0.7 x 0.7 = 0.5782. Rows of one group share
             // a row code, and each further group takes the next.
             Open_Cut_Row(g, G::New_Detailed, 1, 300, -1, 0);
             Open_Cut_Row(g, G::New_Detailed, 2, 300, -1, 1);
             Open_Cut_Row(g, G::New_Simplified, 1, 300, -1);
             Open_Cut_Row(g, G::Large, 1, 300, 9);
         },
         {"$T001 $M001 SUIDOA-00.bug v0 0.3Km 開削工法 小口径 新設詳細設計|新設詳細設計 | "
          "1:管経による補正＝0.9 "
          "2:延長による補正＝0.7 3:設計条件による補正＝0.7 f0.441 given1 技術経費率(%)=20",
          "$T002 $M001 SUIDOA-00.bug v0 0.3Km 開削工法 小口径 新設詳細設計|新設詳細設計 | "
          "1:管経による補正＝1.18 "
          "2:延長による補正＝0.7 3:設計条件による補正＝0.7 f0.5782 given1 技術経費率(%)=20",
          "$T003 $M002 SUIDOA-01.bug v0 0.3Km 開削工法 小口径 新設簡易設計|新設簡易設計 | "
          "1:管経による補正＝0.7 "
          "2:延長による補正＝0.7 3:設計条件による補正＝0.7 f0.343 given1 技術経費率(%)=20",
          "$T004 $M003 SUIDOA-10.bug v0 0.3Km 開削工法 大口径　|大口径 | 1:管経による補正＝1.1 "
          "2:延長による補正＝0.7 3:設計条件による補正＝0.7 f0.539 given1 技術経費率(%)=20"}},
        {"relaying: 100 m of temporary piping on 400 m, two projects, no earthwork: six corrections",
         [](Global_Block& g) {
             // Every difficulty is at 2, which gives 1.3 for the design conditions. The whole
             // product is 1.2 x 0.7 x 1.3 x 1.1 x 1.125 x 0.8 = 1.08108, where 1.125 comes from
             // the 100 m of temporary piping on 400 m.
             Open_Cut_Row(g, G::Relaying, 1, 400, 3, 1);
             Correction(g, G::Relaying, 1, C::Region) = 2;
             Correction(g, G::Relaying, 1, C::Road_Width) = 2;
             Correction(g, G::Relaying, 1, C::Buried) = 2;
             Correction(g, G::Relaying, 1, C::Soil) = 2;
             Correction(g, G::Relaying, 1, C::Projects) = 2;
             Correction(g, G::Relaying, 1, C::Temporary_Piping) = 1;
             Correction(g, G::Relaying, 1, C::Piping_Length) = 100;
             Correction(g, G::Relaying, 1, C::No_Earthwork) = 1;
             // Steps 2 and 6 are cleared again after Open_Cut_Row set them. They reach the engine
             // as the omitted names 設計計画 and 審査.
             Set_Open_Cut_Value(g.SUIDO_KAISAKU2, G::Relaying, Group_Of(G::Relaying).Work_Element(1, 2), 0);
             Set_Open_Cut_Value(g.SUIDO_KAISAKU2, G::Relaying, Group_Of(G::Relaying).Work_Element(1, 6), 0);
         },
         {"$T001 $M001 SUIDOA-02.bug v0 0.4Km 開削工法 小口径 布設替詳細設計|布設替詳細設計 200㎜| "
          "1:管経による補正＝1.2 2:延長による補正＝0.7 3:設計条件による補正＝1.3 4:工事案件数による補正＝1.1 "
          "5:仮設配管による補正＝1.125 6:土工事を伴わないによる補正＝0.8 f1.08108 given1 omit 設計計画 審査 "
          "技術経費率(%)=20"}},
        {"a row never confirmed omits all six steps; only row 2 filled: the next section shares the row",
         [](Global_Block& g) {
             // The values are set one by one because Open_Cut_Row would also confirm the row. Row
             // 1 has no length, so no item is made for it and the row code is not moved on: the
             // pipe-jacking item is also written on $M001, though with its own item number.
             auto& r = g.SUIDO_KAISAKU2;
             r.I1[1] = 1;
             r.F1[4] = 0;
             r.F1[6] = 1200;  // row 2
             g.SUIDO_SUISIN.I1[1] = 1;
             g.SUIDO_SUISIN.D1[1] = 1;
             g.SUIDO_SUISIN.D1[2] = 2;
             for (int i = 16; i <= 22; ++i) g.SUIDO_SUISIN.D1[i] = 1;
             g.SUIDO_SUISIN.D2[8] = 30;
         },
         {"$T001 $M001 SUIDOA-00.bug v0 1.2Km 開削工法 小口径 新設詳細設計|新設詳細設計 350㎜| "
          "1:管経による補正＝1 2:延長による補正＝1.17 3:設計条件による補正＝0.7 f0.819 given1 "
          "omit 現地調査 設計計画 各種計算 図面作成 数量計算 審査 技術経費率(%)=20",
          "$T002 $M001 SUIDOB-00.bug v0 1箇所 推進工法|推進工法| 1:立坑数による補正＝1 "
          "2:設計条件による補正＝0.85 "
          "f0.85 given0 技術経費率(%)=30"}},
        {"the two open-cut meetings: the small diameters on a row of their own, the large with their rows",
         [](Global_Block& g) {
             // The small-diameter meeting takes a new row, $M002, with the rate of 20. The meeting
             // for the large diameters stays on $M003 with its design and takes that group's own
             // rate, 25.
             Open_Cut_Row(g, G::New_Detailed, 1, 500, 0, 0);
             Open_Cut_Row(g, G::Large, 1, 2000, 2);
             auto& r = g.SUIDO_KAISAKU2;
             r.I1[4] = 1;
             r.D1[9] = 2;
             r.I1[6] = 1;
             r.D5[7] = 3;
             r.D5[8] = 25;
         },
         {"$T001 $M001 SUIDOA-00.bug v0 0.5Km 開削工法 小口径 新設詳細設計|新設詳細設計 350㎜| "
          "1:管経による補正＝1 2:延長による補正＝0.8 3:設計条件による補正＝0.7 f0.56 given1 "
          "技術経費率(%)=20",
          "$T002 $M002 SUIDOE-00.bug v5 2回 開削工法 小口径|設計協議| f1 given0 技術経費率(%)=20",
          "$T003 $M003 SUIDOA-10.bug v0 2Km 開削工法 大口径　|大口径 900㎜| 1:管経による補正＝0.92 "
          "2:延長による補正＝1.6 3:設計条件による補正＝0.7 f1.0304 given1 技術経費率(%)=25",
          "$T004 $M003 SUIDOE-00.bug v5 3回 大口径|設計協議| f1 given0 技術経費率(%)=25"}},
    };
    for (const Generator_Case& c : cases) Expect_Calls(c);
}

TEST(SuidoGenerator, PipeJackingAndShield) {
    // One value fills the three difficulties D2[1] to D2[3], and soil fills the fourth. The inner
    // function copies its arguments, because it runs after this call has returned. Clearing D1[22]
    // is what produces the omitted 配管設計 in each expected line.
    auto jacking = [](double shafts, double region, double soil) {
        return [=](Global_Block& g) {
            auto& r = g.SUIDO_SUISIN;
            r.I1[1] = 1;
            r.D1[1] = 2;
            r.D1[2] = shafts;
            for (int i = 16; i <= 22; ++i) r.D1[i] = 1;
            r.D1[22] = 0;
            r.D2[1] = r.D2[2] = r.D2[3] = region;
            r.D2[4] = soil;
            r.D2[8] = 30;
        };
    };
    // Step k is stored in D1[15 + k] and calls the table numbered k - 1: step 3 uses SUIDOC-02 and
    // step 9 uses SUIDOC-08. Each ticked step is an item of its own, and all of them share one
    // row.
    auto shield = [](std::vector<int> steps) {
        return [=](Global_Block& g) {
            auto& r = g.SUIDO_SHILD;
            r.I1[1] = 1;
            r.D1[1] = 1;
            r.D1[2] = 1800;
            for (int k : steps) r.D1[15 + k] = 1;
            for (int i = 1; i <= 5; ++i) r.D2[i] = 1;  // D = 2 + 4 + 4 + 4 + 2 = 16: 1.15
            r.D2[7] = 2;                               // 仮設立杭
            r.D2[8] = 2;                               // 特殊
            r.D2[9] = 1;                               // standard drawings
            r.D2[10] = 1;                              // 点検通路・区分使用方式
            r.D2[11] = 1;
            r.D2[13] = 40;
        };
    };
    // In the three jacking cases the factor is the shaft rate times the design conditions: 1 x
    // 0.85, 1.4 x 1.3 = 1.82 and 1.4 x 1.15 = 1.61. No shafts and six shafts share the rate 1.4,
    // so the rate does not simply rise with their number.
    const Generator_Case cases[] = {
        {"2 shafts, every difficulty at its first item: 1.0 and 0.85; 配管設計 left out",
         jacking(2, 0, 0),
         {"$T001 $M001 SUIDOB-00.bug v0 2箇所 推進工法|推進工法| 1:立坑数による補正＝1 "
          "2:設計条件による補正＝0.85 "
          "f0.85 given0 omit 配管設計 技術経費率(%)=30"}},
        {"no shafts: 1.4; every difficulty at its last item: 1.30",
         jacking(0, 2, 1),
         {"$T001 $M001 SUIDOB-00.bug v0 2箇所 推進工法|推進工法| 1:立坑数による補正＝1.4 "
          "2:設計条件による補正＝1.3 "
          "f1.82 given0 omit 配管設計 技術経費率(%)=30"}},
        {"6 shafts: 1.4; the middle items give 14 points: 1.15",
         jacking(6, 1, 0),
         {"$T001 $M001 SUIDOB-00.bug v0 2箇所 推進工法|推進工法| 1:立坑数による補正＝1.4 "
          "2:設計条件による補正＝1.15 "
          "f1.61 given0 omit 配管設計 技術経費率(%)=30"}},
        {"pipe jacking with no places writes nothing; its meeting alone on the first row",
         [](Global_Block& g) {
             // Design and meeting are independent: without places the design makes no call, and
             // the meeting then takes the first item number and row for itself.
             auto& r = g.SUIDO_SUISIN;
             r.I1[1] = 1;
             r.I1[2] = 1;
             r.D2[7] = 2;
             r.D2[8] = 30;
             g.SUIDO_SHILD.I1[2] = 1;  // a meeting ticked with no count writes nothing
         },
         {"$T001 $M001 SUIDOE-00.bug v5 2回 推進工法|設計協議| f1 given0 技術経費率(%)=30"}},
        {"shield: the shafts of a temporary special kind with the standard drawings, the secondary lining, "
         "the "
         "first lining with its length",
         shield({3, 4, 5, 6, 9}),
         {"$T001 $M001 SUIDOC-02.bug v0 1基 シールド工法|発進立坑| 1:設計条件による補正＝1.15 "
          "2:立坑の種類による補正＝0.55 3:標準図使用による補正＝0.6 f0.3795 given0 技術経費率(%)=40",
          "$T002 $M001 SUIDOC-03.bug v0 1基 シールド工法|到達立坑| 1:設計条件による補正＝1.15 "
          "2:立坑の種類による補正＝0.55 3:標準図使用による補正＝0.6 f0.3795 given0 技術経費率(%)=40",
          "$T003 $M001 SUIDOC-04.bug v0 1Km シールド工法|１次覆工| 1:設計条件による補正＝1.15 "
          "2:延長による補正＝1.38 f1.587 given1 技術経費率(%)=40",
          "$T004 $M001 SUIDOC-05.bug v0 1Km シールド工法|２次覆工| 1:延長による補正＝1.38 "
          "2:２次覆工の形状による補正＝1.1 3:セグメント外径６ｍ以上による補正＝1.6 f2.4288 given1 "
          "技術経費率(%)=40",
          "$T005 $M001 SUIDOC-08.bug v0 1式 シールド工法|審査| 1:設計条件による補正＝1.15 f1.15 given0 "
          "技術経費率(%)=40"}},
    };
    for (const Generator_Case& c : cases) Expect_Calls(c);
}

TEST(SuidoGenerator, ReservoirsAndPumpStations) {
    const Generator_Case cases[] = {
        {"basic ＲＣ reservoir with 配水池・調整池 and 土木 only; its meeting with two trades unticked; its "
         "survey",
         [](Global_Block& g) {
             // Design, meeting and survey have their own ticks but share the row $M001 and the
             // rate in D2[9]. The design's factor is 0.55 x 1.19 = 0.6545. The two unticked trades
             // become a staff cut of 2 on the meeting, and the survey line shows that the cut is
             // taken back afterwards.
             auto& r = g.SUIDO_HAISUI;
             r.I1[1] = r.I1[2] = r.I1[3] = 1;
             r.D1[1] = 1200;
             for (int i = 16; i <= 23; ++i) r.D1[i] = 1;
             r.D2[1] = 1;
             r.D2[2] = 1;
             r.D2[5] = 1;
             r.D2[8] = 2;
             r.D2[9] = 40;
         },
         {"$T001 $M001 SUIDOF-00.bug v0 1200m3 配水池設計|配水池設計 実施設計（基本設計）| "
          "1:工種別による補正＝0.55 "
          "2:設計容量による補正＝1.19 f0.6545 given1 技術経費率(%)=40",
          "$T002 $M001 SUIDOJ-00.bug v5 2回 配水池設計|設計協議| f1 given0 技術経費率(%)=40 cut2",
          "$T003 $M001 SUIDOK-00.bug v1 1業務 配水池設計|現地調査| f1 given0 技術経費率(%)=40"}},
        {"basic reservoir with no pair ticked: none of the corrections, factor 1 as the engine prices a 0",
         [](Global_Block& g) {
             // With a kind or trade missing, the corrections are left out altogether, including
             // the one for capacity, and not sent with a rate of 0. The item itself is still
             // priced, at factor 1.
             auto& r = g.SUIDO_HAISUI;
             r.I1[1] = 1;
             r.D1[1] = 300;
             for (int i = 16; i <= 23; ++i) r.D1[i] = 1;
             r.D2[1] = 2;
             r.D2[9] = 40;
         },
         {"$T001 $M001 SUIDOF-00.bug v0 300m3 配水池設計|配水池設計 実施設計（基本設計）| f1 "
          "given1 技術経費率(%)=40"}},
        {"detailed ＲＣ reservoir with every pair, deep excavation, ground 20 %, simple yard 30 %, level 2",
         [](Global_Block& g) {
             // Three kinds and three trades are ticked, yet five entries result: the reservoir has
             // all three trades, and 場内配管 and 場内整備 have 土木 alone. Excavation and ground apply to
             // the 土木 entries: 1.59 x 1.3 x 1.2 = 2.4804, and x 0.7 for the simple yard = 1.73628.
             // The row 2 cut belongs to the first table and must be gone by the second.
             auto& r = g.SUIDO_HAISUI_RC;
             r.I1[1] = 1;
             r.D1[1] = 3000;
             for (int i = 16; i <= 20; ++i) r.D1[i] = 1;
             for (int i = 1; i <= 6; ++i) r.D2[i] = 1;
             r.D2[7] = 2;
             r.D2[8] = 1;
             r.D2[9] = 20;
             r.D2[11] = 30;
             r.D2[12] = 1;
             r.D2[13] = 30;
             r.D2[14] = 1;
         },
         {"$T001 $M001 SUIDOG-00.bug v0 3000m3 配水池設計|ＲＣ 配水池設計 実施設計(詳細設計）配水池・調整池 "
          "土　木| "
          "1:設計容量による補正＝1.59 2:掘削による補正＝1.3 3:地盤による補正＝1.2 f2.4804 given1 "
          "技術経費率(%)=30 "
          "row2cut",
          "$T002 $M001 SUIDOG-01.bug v0 3000m3 配水池設計|ＲＣ 配水池設計 実施設計(詳細設計）配水池・調整池 "
          "建　築| "
          "1:設計容量による補正＝1.59 f1.59 given1 技術経費率(%)=30",
          "$T003 $M001 SUIDOG-02.bug v0 3000m3 配水池設計|ＲＣ 配水池設計 実施設計(詳細設計）配水池・調整池 "
          "電　気| "
          "1:設計容量による補正＝1.59 f1.59 given1 技術経費率(%)=30",
          "$T004 $M001 SUIDOG-10.bug v0 3000m3 配水池設計|ＲＣ 配水池設計 実施設計(詳細設計）場内配管 "
          "土　木| "
          "1:設計容量による補正＝1.59 2:掘削による補正＝1.3 3:地盤による補正＝1.2 f2.4804 given1 "
          "技術経費率(%)=30",
          "$T005 $M001 SUIDOG-20.bug v0 3000m3 配水池設計|ＲＣ 配水池設計 実施設計(詳細設計）場内整備 "
          "土　木| "
          "1:設計容量による補正＝1.59 2:掘削による補正＝1.3 3:地盤による補正＝1.2 "
          "4:場内整備が簡易による補正＝0.7 "
          "f1.73628 given1 技術経費率(%)=30"}},
        {"steel detailed reservoir: the capacity rate follows the trade",
         [](Global_Block& g) {
             // At the same 450 m3 the rate is 0.846 for 土木 and 0.79 for 建築, so it cannot be worked
             // out once for the whole design. Clearing D1[17] omits 計算 from all three entries.
             auto& r = g.SUIDO_HAISUI_KO;
             r.I1[1] = 1;
             r.D1[1] = 450;
             for (int i = 16; i <= 20; ++i) r.D1[i] = 1;
             r.D1[17] = 0;
             r.D2[1] = r.D2[2] = 1;
             r.D2[4] = r.D2[5] = 1;
             r.D2[11] = 30;
         },
         {"$T001 $M001 SUIDOI-00.bug v0 450m3 配水池設計|鋼製配水池設計 実施設計(詳細設計）配水池・調整池 "
          "土　木| "
          "1:設計容量による補正＝0.846 f0.846 given1 omit 計算 技術経費率(%)=30",
          "$T002 $M001 SUIDOI-01.bug v0 450m3 配水池設計|鋼製配水池設計 実施設計(詳細設計）配水池・調整池 "
          "建　築| "
          "1:設計容量による補正＝0.79 f0.79 given1 omit 計算 技術経費率(%)=30",
          "$T003 $M001 SUIDOI-10.bug v0 450m3 配水池設計|鋼製配水池設計 実施設計(詳細設計）場内配管 土　木| "
          "1:設計容量による補正＝0.846 f0.846 given1 omit 計算 技術経費率(%)=30"}},
        {"場内配管 and 場内整備 ticked with 土木 unticked: no entry; the design's row still advances",
         [](Global_Block& g) {
             // D2[5] and D2[6] are trades for which these two kinds have no table. The survey of
             // the pump station is there to make the row visible: it lands on $M002, so the design
             // took $M001 without writing anything.
             auto& r = g.SUIDO_HAISUI_PC;
             r.I1[1] = 1;
             r.D1[1] = 450;
             r.D2[2] = r.D2[3] = 1;
             r.D2[5] = r.D2[6] = 1;
             g.SUIDO_PUMP_KI.I1[3] = 1;
         },
         {"$T001 $M002 SUIDOO-00.bug v1 1業務 ポンプ場設計（基本設計）|現地調査| f1 given0 技術経費率(%)=0"}},
        {"the ＰＣ site survey without its design; the row advances after it",
         [](Global_Block& g) {
             // The survey does not depend on the design's tick. It uses $M001 with the rate of the
             // ＰＣ form, and the pump station's survey follows on $M002 with its own rate.
             g.SUIDO_HAISUI_PC.I1[3] = 1;
             g.SUIDO_HAISUI_PC.D2[11] = 30;
             g.SUIDO_PUMP_KI.I1[3] = 1;
             g.SUIDO_PUMP_KI.D2[15] = 40;
         },
         {"$T001 $M001 SUIDOK-00.bug v1 1業務 配水池設計|現地調査| f1 given0 技術経費率(%)=30",
          "$T002 $M002 SUIDOO-00.bug v1 1業務 ポンプ場設計（基本設計）|現地調査| f1 given0 "
          "技術経費率(%)=40"}},
        {"pump basic design with ポンプ施設, 建築 and 電気; 1000.5 m3; separate building; meeting with two "
         "cut",
         [](Global_Block& g) {
             // The half cubic metre must survive into the engine's quantity. The factor is 0.43 x
             // 1.127 x 1.3 = 0.629993, unrounded at this point, since rounding is left to the
             // engine.
             auto& r = g.SUIDO_PUMP_KI;
             r.I1[1] = r.I1[2] = 1;
             r.D1[1] = 1000.5;
             for (int i = 10; i <= 18; ++i) r.D1[i] = 1;
             r.D2[1] = 1;
             r.D2[7] = r.D2[9] = 1;
             r.D2[10] = 1;
             r.D2[14] = 1;
             r.D2[15] = 40;
         },
         {"$T001 $M001 SUIDOL-00.bug v0 1000.5m3 ポンプ場設計|ポンプ場設計 実施設計（基本設計）| "
          "1:工種別による補正＝0.43 2:設計水量による補正＝1.127 3:施設分棟による補正＝1.3 f0.629993 given1 "
          "技術経費率(%)=40",
          "$T002 $M001 SUIDON-00.bug v5 1回 ポンプ場設計（基本設計）|設計協議| f1 given0 技術経費率(%)=40 "
          "cut2"}},
        {"pump detailed design: 自家発電施設 with four trades gives M-11 and M-13; 場内整備 on 土木 with its "
         "excavation, ground and simple yard",
         [](Global_Block& g) {
             // Four trades are ticked, but 自家発電施設 has tables for 建築 and 電気 alone. The yard's 土木
             // entry adds its three own corrections to the two common ones: 0.899 x 1.3 x 1.15 x
             // 1.1 x 0.8 = 1.1827244.
             auto& r = g.SUIDO_PUMP_SY;
             r.I1[1] = 1;
             r.D1[1] = 700;
             for (int i = 10; i <= 14; ++i) r.D1[i] = 1;
             r.D2[2] = r.D2[5] = 1;
             for (int i = 7; i <= 10; ++i) r.D2[i] = 1;
             r.D2[11] = 1;
             r.D2[12] = 1;
             r.D2[13] = 1;
             r.D2[14] = 10;
             r.D2[16] = 30;
             r.D2[17] = 1;
             r.D2[18] = 20;
         },
         {"$T001 $M001 SUIDOM-11.bug v0 700m3 ポンプ場設計|ポンプ場 実施設計(詳細設計）自家発電施設 建　築| "
          "1:設計水量による補正＝0.899 2:施設分棟による補正＝1.3 f1.1687 given1 技術経費率(%)=30",
          "$T002 $M001 SUIDOM-13.bug v0 700m3 ポンプ場設計|ポンプ場 実施設計(詳細設計）自家発電施設 電　気| "
          "1:設計水量による補正＝0.899 2:施設分棟による補正＝1.3 f1.1687 given1 技術経費率(%)=30",
          "$T003 $M001 SUIDOM-40.bug v0 700m3 ポンプ場設計|ポンプ場 実施設計(詳細設計）場内整備 土　木| "
          "1:設計水量による補正＝0.899 2:施設分棟による補正＝1.3 3:掘削による補正＝1.15 "
          "4:地盤による補正＝1.1 "
          "5:場内整備が簡易による補正＝0.8 f1.1827244 given1 技術経費率(%)=30"}},
    };
    for (const Generator_Case& c : cases) Expect_Calls(c);
}

TEST(SuidoGenerator, ClosingEntriesAndRows) {
    const Generator_Case cases[] = {
        {"items at 20 % and 40 %: two overhead blocks, a row skipped before each; the added items join group "
         "1",
         [](Global_Block& g) {
             // The overhead group follows the item's rate: 20 % goes to group 1 and 40 % to group
             // 3, and the rate is passed on as a fraction. Group 1 closes at 100000 + 20000 =
             // 120000; the 5000 has no name and is not in it. The last item is on $M003, so the
             // blocks land on $M005 and $M007.
             Open_Cut_Row(g, G::New_Detailed, 1, 1000, 0);
             g.SUIDO_HAISUI.I1[3] = 1;
             g.SUIDO_HAISUI.D2[9] = 40;
             g.SUIDO_JYOKEN.S1[1] = "資料収集";
             g.SUIDO_JYOKEN.S1[2] = "20000";
             g.SUIDO_JYOKEN.S1[3] = "";  // no name: not written
             g.SUIDO_JYOKEN.S1[4] = "5000";
         },
         {"$T001 $M001 SUIDOA-00.bug v0 1Km 開削工法 小口径 新設詳細設計|新設詳細設計 350㎜| "
          "1:管経による補正＝1 "
          "2:延長による補正＝1 3:設計条件による補正＝0.7 f0.7 given1 技術経費率(%)=20",
          "$T002 $M002 SUIDOK-00.bug v1 1業務 配水池設計|現地調査| f1 given0 技術経費率(%)=40",
          "lump $T000 $M003 直接人件費 資料収集|資料収集|資料収集 20000式 f1",
          "total $M005 諸経費 group1 120000 at0.2", "total $M007 諸経費 group3 500 at0.4"},
         {100000, 500}},
        {"a meeting whose engine writes no entry gives its item number back; an ordinary item keeps it",
         [](Global_Block& g) {
             // Both writes are false. The meeting gives $T001 back, so the shield's first step
             // uses it again, though already on $M002. That step writes nothing either, but keeps
             // its number, and the next one is $T002.
             g.SUIDO_SUISIN.I1[2] = 1;
             g.SUIDO_SUISIN.D2[7] = 1;
             g.SUIDO_SUISIN.D2[8] = 30;
             g.SUIDO_SHILD.I1[1] = 1;
             g.SUIDO_SHILD.D1[1] = 1;
             g.SUIDO_SHILD.D1[16] = g.SUIDO_SHILD.D1[17] = 1;
             g.SUIDO_SHILD.D2[13] = 40;
         },
         {"$T001 $M001 SUIDOE-00.bug v5 1回 推進工法|設計協議| f1 given0 技術経費率(%)=30",
          "$T001 $M002 SUIDOC-00.bug v0 1式 シールド工法|現地調査| 1:設計条件による補正＝0.7 f0.7 given0 "
          "技術経費率(%)=40",
          "$T002 $M002 SUIDOC-01.bug v0 1式 シールド工法|設計計画| 1:設計条件による補正＝0.7 f0.7 given0 "
          "技術経費率(%)=40"},
         {},
         {false, false}},
        {"a meeting that writes an entry of total 0 keeps its number",
         [](Global_Block& g) {
             // What counts is whether an entry was written and not its amount. With the default
             // total of 0 the number is still used up, and no overhead block follows.
             g.SUIDO_SUISIN.I1[2] = 1;
             g.SUIDO_SUISIN.D2[7] = 1;
             g.SUIDO_SUISIN.D2[8] = 30;
             g.SUIDO_HAISUI.I1[3] = 1;
         },
         {"$T001 $M001 SUIDOE-00.bug v5 1回 推進工法|設計協議| f1 given0 技術経費率(%)=30",
          "$T002 $M002 SUIDOK-00.bug v1 1業務 配水池設計|現地調査| f1 given0 技術経費率(%)=0"}},
        {"travel and two added direct-expense items, one typed with grouped digits",
         [](Global_Block& g) {
             // Names and amounts alternate in S2, the amount directly after its name. These lines
             // use the fixed code $T000, so they take a row each but no item number, and no
             // overhead is added on them. "12,500" is read as 12500.
             auto& c = g.SUIDO_JYOKEN;
             c.D1[1] = 1;
             c.D1[2] = 35000;
             c.S2[1] = "印刷製本";
             c.S2[2] = "12,500";
             c.S2[3] = "複写";
             c.S2[4] = "800";
         },
         {"travel $T000 $M001 直接経費 旅費交通費|直接経費|旅費交通費 35000円",
          "lump $T000 $M002 直接経費 印刷製本|印刷製本|印刷製本 12500式 f1",
          "lump $T000 $M003 直接経費 複写|複写|複写 800式 f1"}},
        {"travel ticked with 0, a sum without its tick, an amount with no name and a name with no amount: "
         "nothing",
         [](Global_Block& g) {
             // A travel sum of 0, an amount without a name and a text that is no number each stop
             // their own line, so the engine is not called at all.
             auto& c = g.SUIDO_JYOKEN;
             c.D1[1] = 1;
             c.S2[1] = "";
             c.S2[2] = "800";
             c.S2[3] = "複写";
             c.S2[4] = "abc";
         },
         {}},
    };
    for (const Generator_Case& c : cases) Expect_Calls(c);
}

// Numbers are padded to three digits and longer ones keep their full width. 999 is the exception,
// for $T alone: it becomes $T0999, while $M999 is written as usual.
TEST(SuidoGenerator, CodesTakeTheirWidthFromTheirOwnNumber) {
    EXPECT_EQ(Suido_Code("$T", 7), "$T007");
    EXPECT_EQ(Suido_Code("$T", 42), "$T042");
    EXPECT_EQ(Suido_Code("$T", 150), "$T150");
    EXPECT_EQ(Suido_Code("$M", 12), "$M012");
    EXPECT_EQ(Suido_Code("$T", 1234), "$T1234");
    EXPECT_EQ(Suido_Code("$T", 999), "$T0999");  // not the running costs' unit-price tables
    EXPECT_EQ(Suido_Code("$M", 999), "$M999");
    auto g = std::make_unique<Global_Block>();
    // The counters start at different widths to show that each code is padded by its own number.
    // The design uses item 150 and row 12. Travel uses row 13 but no item number, so the counters
    // end at 151 and 14.
    g->Item_Counter[1] = 12;
    g->Item_Counter[2] = 150;
    Open_Cut_Row(*g, G::New_Simplified, 1, 500, 0);
    g->SUIDO_JYOKEN.D1[1] = 1;
    g->SUIDO_JYOKEN.D1[2] = 1000;
    Recording_Engine engine;
    Suido_Generate(*g, engine);
    ASSERT_EQ(engine.calls.size(), 2u);
    EXPECT_EQ(engine.calls[0].substr(0, 12), "$T150 $M012 ");
    EXPECT_EQ(engine.calls[1].substr(0, 19), "travel $T000 $M013 ");
    EXPECT_EQ(g->Item_Counter[2], 151);
    EXPECT_EQ(g->Item_Counter[1], 14);
}

// Called by itself, the writer starts at the row it is handed and moves it on by one for each
// line, 12 to 15, while the item number stays at 30. It also lowers Multiply_Corrections and
// clears the group totals 1 to 10, so overheads have to be written before it is called.
TEST(SuidoGenerator, DirectExpenseLinesFromTheRowGiven) {
    auto g = std::make_unique<Global_Block>();
    g->Multiply_Corrections = 1;
    g->Domain_Totals.assign(11, 5.0);
    auto& c = g->SUIDO_JYOKEN;
    c.D1[1] = 1;
    c.D1[2] = 35000;
    c.S2[1] = "印刷製本";
    c.S2[2] = "12500";
    c.S2[3] = "複写";
    c.S2[4] = "800";
    Recording_Engine engine;
    std::int16_t row = 12, item = 30;
    Suido_Ryohi_Write(*g, engine, row, item);
    ASSERT_EQ(engine.calls.size(), 3u);
    EXPECT_NE(engine.calls[0].find("$M012"), std::string::npos);
    EXPECT_NE(engine.calls[1].find("$M013"), std::string::npos);
    EXPECT_NE(engine.calls[2].find("$M014"), std::string::npos);
    EXPECT_EQ(row, 15);
    EXPECT_EQ(item, 30);
    EXPECT_EQ(g->Multiply_Corrections, 0);
    for (std::size_t i = 1; i <= 10; ++i) EXPECT_EQ(g->Domain_Totals[i], 0);
}

// A quantity that cannot be priced makes no entry, adds nothing to its group's overhead and is named with its
// form after the run; the extra items are priced at their amounts as typed, grouped digits as the number
// they show.
TEST(SuidoGenerator, QuantitiesAndTypedAmountsThatCannotBePricedAreNamedNotPriced) {
    // A quantity is priced when it has no fault and is not 0. A plain 0 makes no entry and no
    // note; a faulty quantity makes no entry but is noted. Checking the notes in every case also
    // shows that priced quantities are not reported.
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        auto g = std::make_unique<Global_Block>();
        g->SUIDO_SUISIN.I1[1] = 1;
        g->SUIDO_SUISIN.D1[1] = c.qty;
        g->SUIDO_SUISIN.D2[8] = 30;
        Recording_Engine engine;
        // A total other than 0 is needed here, because it makes the group's overhead block appear
        // as the second call. A faulty quantity must produce neither of the two.
        engine.totals = {1000};
        Suido_Generate(*g, engine);
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(engine.calls.size(), priced ? 2u : 0u);  // the item and its group's overhead
        if (priced) {
            EXPECT_NE(engine.calls[0].find(" " + N(c.qty) + "箇所 推進工法|"), std::string::npos);
        }
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("水道業務 推進工法", c, "推進工法")));
    }
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        auto g = std::make_unique<Global_Block>();
        g->SUIDO_JYOKEN.S1[1] = "交通誘導員";
        g->SUIDO_JYOKEN.S1[2] = c.text;
        Recording_Engine engine;
        Suido_Generate(*g, engine);
        // An amount that is accepted can also bring an overhead call, so the lump lines are picked
        // out before they are counted.
        std::vector<std::string> lumps;
        for (const std::string& call : engine.calls)
            if (call.starts_with("lump ")) lumps.push_back(call);
        ASSERT_EQ(lumps.size(), c.amount != 0 ? 1u : 0u);
        if (!lumps.empty()) {
            EXPECT_NE(lumps[0].find(" " + N(c.amount) + "式 "), std::string::npos) << lumps[0];
        }
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("水道業務", "交通誘導員", c)));
    }
}

// A row or design with its quantity typed that has no work step to price goes to the engine as before, and
// the run names it, with why: its correction dialog never confirmed, every step cleared, or a design ticked
// with its quantity whose steps, kinds or trades are none of them ticked. A row with its steps is not named.
TEST(SuidoGenerator, TypedQuantitiesWithoutWorkAreNamed) {
    // rows lists items that still went to the engine with no step to price. headings lists designs
    // for which no item could be formed, so the engine was not called for them. engine_calls
    // separates the two.
    struct Case {
        const char* what;
        std::function<void(Global_Block&)> prepare;
        std::size_t engine_calls;
        std::vector<std::string> rows;
        std::vector<std::string> headings = {};
    };
    // Sets the tick, the length and the diameter, and leaves the steps and the confirm mark at 0,
    // as for a row whose correction dialog was not confirmed.
    auto unconfirmed = [](Global_Block& g, G id, int j, double length, double diameter) {
        const Open_Cut_Group& group = Group_Of(id);
        g.SUIDO_KAISAKU2.I1[static_cast<std::size_t>(group.flag)] = 1;
        Set_Open_Cut_Value(g.SUIDO_KAISAKU2, id, group.Length_Element(j), length);
        Set_Open_Cut_Value(g.SUIDO_KAISAKU2, id, group.Diameter_Element(j), diameter);
    };
    const std::string open_cut = "計上していません（入力画面「開削工法」）";
    const std::string never = ": 補正・作業項目入力が確定していないため";
    const std::string cleared = ": 作業項目がすべて外されているため";
    const Case cases[] = {
        {"two relaying rows typed, never confirmed, and the small-diameter meeting",
         [&](Global_Block& g) {
             // The three calls are the two rows and the meeting. The rows are named with the
             // length in metres as typed, 1250.5, and not in the Km sent to the engine. The
             // meeting has no work steps of its own and is not reported.
             unconfirmed(g, G::Relaying, 1, 1250.5, 1);
             unconfirmed(g, G::Relaying, 2, 350, 2);
             g.SUIDO_KAISAKU2.I1[4] = 1;
             g.SUIDO_KAISAKU2.D1[9] = 2;
         },
         3,
         {"水道業務 開削工法 小口径 布設替詳細設計「布設替詳細設計 300㎜」 1行目（延長 1250.5ｍ）" + never +
              open_cut,
          "水道業務 開削工法 小口径 布設替詳細設計「布設替詳細設計 250㎜」 2行目（延長 350ｍ）" + never +
              open_cut}},
        {"a confirmed row priced as it was, a confirmed row whose steps were all cleared, a large row never "
         "confirmed",
         [&](Global_Block& g) {
             // Rows 1 and 2 are both confirmed, and row 2 then loses its six steps. The two
             // reasons must stay apart: row 2 is reported as cleared, the large row as not
             // confirmed, and row 1 not at all.
             Open_Cut_Row(g, G::New_Detailed, 1, 950, 1);
             Open_Cut_Row(g, G::New_Detailed, 2, 420.3, 0);
             for (int step = 1; step <= 6; ++step)
                 Set_Open_Cut_Value(g.SUIDO_KAISAKU2, G::New_Detailed,
                                    Group_Of(G::New_Detailed).Work_Element(2, step), 0);
             unconfirmed(g, G::Large, 1, 2000, 2);
         },
         3,
         {"水道業務 開削工法 小口径 新設詳細設計「新設詳細設計 350㎜」 2行目（延長 420.3ｍ）" + cleared +
              open_cut,
          "水道業務 開削工法 大口径　「大口径 900㎜」 1行目（延長 2000ｍ）" + never + open_cut}},
        {"rows of an unticked group, and a row without a length, are not asked for",
         [&](Global_Block& g) {
             unconfirmed(g, G::New_Simplified, 1, 0, 1);
             unconfirmed(g, G::New_Detailed, 1, 600, 1);
             // The helper has just ticked this group, so the tick is taken off afterwards. The
             // typed 600 m then count for nothing, and the other group has a length of 0.
             g.SUIDO_KAISAKU2.I1[1] = 0;
         },
         0,
         {}},
        {"pipe jacking, the basic reservoir and pump designs with every step cleared",
         [](Global_Block& g) {
             // These three designs are a single item each, so the item is formed and sent even
             // with every step cleared. That is why they are reported as rows and not as headings.
             g.SUIDO_SUISIN.I1[1] = 1;
             g.SUIDO_SUISIN.D1[1] = 2;
             g.SUIDO_HAISUI.I1[1] = 1;
             g.SUIDO_HAISUI.D1[1] = 500;
             g.SUIDO_PUMP_KI.I1[1] = 1;
             g.SUIDO_PUMP_KI.D1[1] = 1200;
         },
         3,
         {"水道業務 推進工法（箇所数 2）" + cleared + "計上していません（入力画面「推進工法」）",
          "水道業務 配水池設計「配水池設計 実施設計（基本設計）」（対象容量 500m3）" + cleared +
              "計上していません（入力画面「配水池 基本設計」）",
          "水道業務 ポンプ場設計「ポンプ場設計 実施設計（基本設計）」（対象水量 1200m3）" + cleared +
              "計上していません（入力画面「ポンプ場設計」）"}},
        {"the shield ticked with its places and no step; the detailed designs with no kind and trade",
         [](Global_Block& g) {
             // In the shield each step is an item, and in the detailed designs each pair of kind
             // and trade is. With none ticked there is nothing to send, so the design is named as
             // a heading. A kind without a trade forms no pair either.
             g.SUIDO_SHILD.I1[1] = 1;
             g.SUIDO_SHILD.D1[1] = 1;
             g.SUIDO_HAISUI_RC.I1[1] = 1;
             g.SUIDO_HAISUI_RC.D1[1] = 800;
             g.SUIDO_HAISUI_RC.D2[1] = 1;  // 配水池・調整池 without a trade
             g.SUIDO_PUMP_SY.I1[1] = 1;
             g.SUIDO_PUMP_SY.D1[1] = 1200;
         },
         0,
         {},
         {"水道業務 シールド工法（箇所数 1）: 作業項目が選ばれていません（入力画面「シールド工法」）",
          "水道業務 配水池設計「ＲＣ 配水池設計 実施設計(詳細設計）」（対象容量 800m3）: "
          "種別と工種の組合せが選ばれていません（入力画面「配水池 詳細設計」）",
          "水道業務 ポンプ場設計「ポンプ場 実施設計(詳細設計）」（対象水量 1200m3）: "
          "種別と工種の組合せが選ばれていません（入力画面「ポンプ場設計」）"}},
        {"a detailed reservoir with its pair ticked and every step cleared",
         [](Global_Block& g) {
             // One ticked pair is enough to form an item, so the engine is called once, and the
             // report names the pair, 場内配管 with 土木, and not the design as a whole.
             g.SUIDO_HAISUI_KO.I1[1] = 1;
             g.SUIDO_HAISUI_KO.D1[1] = 300;
             g.SUIDO_HAISUI_KO.D2[2] = 1;  // 場内配管
             g.SUIDO_HAISUI_KO.D2[4] = 1;  // 土木
         },
         1,
         {"水道業務 配水池設計「鋼製配水池設計 実施設計(詳細設計）場内配管 土　木」（対象容量 300m3）" +
          cleared + "計上していません（入力画面「配水池 詳細設計」）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = std::make_unique<Global_Block>();
        g->Item_Counter[1] = g->Item_Counter[2] = 1;
        if (c.prepare) c.prepare(*g);
        Recording_Engine engine;
        Suido_Generate(*g, engine);
        std::size_t items = 0;
        // Item lines begin with their $T code, while lump, travel and overhead lines begin with
        // their own word and are not counted.
        for (const std::string& call : engine.calls) items += call.starts_with("$T") ? 1 : 0;
        EXPECT_EQ(items, c.engine_calls);
        EXPECT_EQ(g->Calc_Run_Notes.Rows_Without_Work, c.rows);
        EXPECT_EQ(g->Calc_Run_Notes.Headings_Without_Items, c.headings);
        // Missing work steps are a matter apart from quantities that cannot be priced, so these
        // cases must leave that list empty.
        EXPECT_TRUE(g->Calc_Run_Notes.Unpriced_Entries.empty());
    }
}
