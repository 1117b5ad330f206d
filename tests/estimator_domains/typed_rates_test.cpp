// What the estimator typed and a generator prices by, through the shipped samples end to end: every rate
// box a generator prices by, set to a rate no estimate can mean, prices nothing with it and is named at the
// end of the run; an extra item's amount typed with "円" is priced as the number it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimator/domains/suido/suido_open_cut.h"
#include "sample_runs.h"

namespace {

using namespace valkaro;
using namespace sample_runs;

bool Named(const Calculated& c, const std::string& note) {
    const auto& notes = c.run.unpriced_entries;
    return std::find(notes.begin(), notes.end(), note) != notes.end();
}

// A rate box of a sample's form, typed as no estimate can mean it.
struct Rate_Case {
    const char* project;
    const char* box;                // form, record and element
    void (*type)(Global_Block& g);  // types the rate (and ticks what the sample needs for the box to price)
    const char* named;              // how the end of the run names it
    const char* trace;              // what the result file holds only when something was priced with it
};

// The line a technical-expense rate of -40 % prices in an overhead entry.
constexpr const char* Tech_Line = "-40 ,％,";
// The rate mark -40 % of a water-supply entry.
constexpr const char* Tech_Mark = "技術経費率(%)=\r\n-40 \r\n";
// The corrections of a water-supply entry that a ground surcharge and a site reduction of 40 % make.
constexpr const char* Ground = "地盤による補正＝\r\n .6 \r\n";
constexpr const char* Simple_Yard = "場内整備が簡易による補正＝\r\n 1.4 \r\n";
// The formula of the overtime's hourly price, which only the overtime entry carries.
constexpr const char* Overtime = "超過勤務時間単価 ＝";

double& Open_Cut(Global_Block& g, suido::Open_Cut_Group_Id group, int k) {
    return suido::Open_Cut_Corrections(g.SUIDO_KAISAKU2, group)[static_cast<std::size_t>(k)];
}

const Rate_Case Rate_Cases[] = {
    // Sewerage: the technical-expense rate of each group, the report's surcharge for several methods.
    {Sewerage, "下水道基本計画 GESUI_KIHON D1(10)", [](Global_Block& g) { g.GESUI_KIHON.D1[10] = -40; },
     "下水道業務 基本構想 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「下水道基本計画」）",
     Tech_Line},
    {Sewerage, "下水道基本計画 GESUI_KIHON D1(11)", [](Global_Block& g) { g.GESUI_KIHON.D1[11] = -40; },
     "下水道業務 全体計画 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「下水道基本計画」）",
     Tech_Line},
    {Sewerage, "下水道基本計画 GESUI_KIHON D1(12)", [](Global_Block& g) { g.GESUI_KIHON.D1[12] = -40; },
     "下水道業務 事業認可設計 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「下水道基本計画」）",
     Tech_Line},
    {Sewerage, "下水道基本計画 GESUI_KIHON D1(13)", [](Global_Block& g) { g.GESUI_KIHON.D1[13] = -40; },
     "下水道業務 都市計画決定図書作成Ｃ 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「下水道基本計画」）",
     Tech_Line},
    {Sewerage, "下水道基本計画 GESUI_KIHON D1(14)", [](Global_Block& g) { g.GESUI_KIHON.D1[14] = -40; },
     "下水道業務 都市計画事業認可申請図書作成Ｄ 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「下水道基本計画」）",
     Tech_Line},
    {Sewerage, "実施設計（基本計画） GESUI_JITUSI D1(8)", [](Global_Block& g) { g.GESUI_JITUSI.D1[8] = -40; },
     "下水道業務 管渠実施設計 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（基本計画）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(45)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[45] = -40; },
     "下水道業務 管渠実施設計「開削工法(内径1200㎜未満）」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(46)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[3] = 9, g.GESUI_SYOSAI1.D1[46] = -40; },
     "下水道業務 管渠実施設計「推進工法(刃口・小口径管)」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(47)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[47] = -40; },
     "下水道業務 管渠実施設計「推進工法(中大口径)」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(48)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[48] = -40; },
     "下水道業務 管渠実施設計「ｼｰﾙﾄﾞ工法(内径5000以下)」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(49)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[49] = -40; },
     "下水道業務 管渠実施設計「管路の掘削工法の比較検討」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(50)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[50] = -40; },
     "下水道業務 管渠実施設計「特殊ﾏﾝﾎｰﾙ(小規模)」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(51)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[51] = -40; },
     "下水道業務 管渠実施設計「ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(2次製品)」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(52)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[52] = -40; },
     "下水道業務 管渠実施設計「報告書作成」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(53)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[53] = -40; },
     "下水道業務 管渠実施設計「吐　口」 諸経費: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     Tech_Line},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(58)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[58] = -40; },
     "下水道業務 管渠実施設計「報告書作成」: 複数工法による割増（％） -40 "
     "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
     "複数工法による割増＝\r\n-.4 \r\n"},
    // The other correction of a pipe run is a signed percentage: below 0 it is a rate, beyond any
    // statement it is not.
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D2(6)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D2[5] = 1, g.GESUI_SYOSAI1.D2[6] = -1e300; },
     "下水道業務 管渠実施設計「開削工法(内径1200㎜未満）」: その他補正（％） -1E+300 "
     "が大きすぎるため計上していません（入力画面「実施設計（詳細設計）」）",
     "-1E+298"},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D2(26)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D2[25] = 1, g.GESUI_SYOSAI1.D2[26] = -1e300; },
     "下水道業務 管渠実施設計「推進工法(中大口径)」: その他補正（％） -1E+300 "
     "が大きすぎるため計上していません（入力画面「実施設計（詳細設計）」）",
     "-1E+298"},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D2(46)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D2[45] = 1, g.GESUI_SYOSAI1.D2[46] = -1e300; },
     "下水道業務 管渠実施設計「ｼｰﾙﾄﾞ工法(内径5000以下)」: その他補正（％） -1E+300 "
     "が大きすぎるため計上していません（入力画面「実施設計（詳細設計）」）",
     "-1E+298"},
    // Parks: the technical-expense rate, the reduction for data provided and the maintenance-level surcharge.
    {Parks, "条件入力 KOEN_JYOKEN_1 D2(3)", [](Global_Block& g) { g.KOEN_JYOKEN_1.D2[3] = -40; },
     "公園業務 諸経費: 技術経費率 -40 が負の数のため計上していません（入力画面「条件入力」）", Tech_Line},
    {Parks, "公園種別 KOEN_INPUT1 D1(10)",
     [](Global_Block& g) { g.KOEN_INPUT1.D1[7] = 1, g.KOEN_INPUT1.D1[10] = -40; },
     "公園業務 近隣公園: 資料提供の軽減率（％） -40 が負の数のため計上していません（入力画面「公園種別」）",
     "資料提供による変化率＝\r\n 1.4 \r\n"},
    {Parks, "公園種別 KOEN_INPUT1 D1(10) beyond 100",
     [](Global_Block& g) { g.KOEN_INPUT1.D1[7] = 1, g.KOEN_INPUT1.D1[10] = 140; },
     "公園業務 近隣公園: 資料提供の軽減率（％） 140 が 100 "
     "を超えるため計上していません（入力画面「公園種別」）",
     "資料提供による変化率＝\r\n-.4 \r\n"},
    {Parks, "公園種別 KOEN_INPUT1 D1(9)",
     [](Global_Block& g) { g.KOEN_INPUT1.D1[8] = 1, g.KOEN_INPUT1.D1[9] = -40; },
     "公園業務 近隣公園: 整備水準による補正（％） -40 が負の数のため計上していません（入力画面「公園種別」）",
     "整備水準による変化率＝\r\n .6 \r\n"},
    // Water supply: every design's rate, which its entries carry and which groups them for the overhead,
    // and the ground surcharge and the site reduction of the detailed designs.
    {Water, "開削工法 SUIDO_KAISAKU2 D1(10)",
     [](Global_Block& g) { Open_Cut(g, suido::Open_Cut_Group_Id::New_Detailed, 10) = -40; },
     "水道業務 開削工法 小口径 新設詳細設計「新設詳細設計 300㎜」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「開削工法」）",
     Tech_Mark},
    {Water, "開削工法 SUIDO_KAISAKU2 D5(8)",
     [](Global_Block& g) { Open_Cut(g, suido::Open_Cut_Group_Id::Large, 8) = -40; },
     "水道業務 開削工法 大口径　「大口径 1200㎜」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「開削工法」）",
     Tech_Mark},
    {Water, "推進工法 SUIDO_SUISIN D2(8)", [](Global_Block& g) { g.SUIDO_SUISIN.D2[8] = -40; },
     "水道業務 推進工法: 技術経費率 -40 が負の数のため計上していません（入力画面「推進工法」）", Tech_Mark},
    {Water, "シールド工法 SUIDO_SHILD D2(13)", [](Global_Block& g) { g.SUIDO_SHILD.D2[13] = -40; },
     "水道業務 シールド工法「現地調査」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「シールド工法」）",
     Tech_Mark},
    {Water, "配水池 基本設計 SUIDO_HAISUI D2(9)", [](Global_Block& g) { g.SUIDO_HAISUI.D2[9] = -40; },
     "水道業務 配水池設計「配水池設計 実施設計（基本設計）」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「配水池 基本設計」）",
     Tech_Mark},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_RC D2(11)", [](Global_Block& g) { g.SUIDO_HAISUI_RC.D2[11] = -40; },
     "水道業務 配水池設計「ＲＣ 配水池設計 実施設計(詳細設計）配水池・調整池 土　木」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Tech_Mark},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_PC D2(11)", [](Global_Block& g) { g.SUIDO_HAISUI_PC.D2[11] = -40; },
     "水道業務 配水池設計「ＰＣ配水池設計 実施設計(詳細設計）配水池・調整池 土　木」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Tech_Mark},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_KO D2(11)", [](Global_Block& g) { g.SUIDO_HAISUI_KO.D2[11] = -40; },
     "水道業務 配水池設計「鋼製配水池設計 実施設計(詳細設計）配水池・調整池 土　木」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Tech_Mark},
    {Water, "ポンプ場設計 SUIDO_PUMP_KI D2(15)", [](Global_Block& g) { g.SUIDO_PUMP_KI.D2[15] = -40; },
     "水道業務 ポンプ場設計「ポンプ場設計 実施設計（基本設計）」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「ポンプ場設計」）",
     Tech_Mark},
    {Water, "ポンプ場設計 SUIDO_PUMP_SY D2(16)", [](Global_Block& g) { g.SUIDO_PUMP_SY.D2[16] = -40; },
     "水道業務 ポンプ場設計「ポンプ場 実施設計(詳細設計）ポンプ施設 建　築」: 技術経費率 -40 "
     "が負の数のため計上していません（入力画面「ポンプ場設計」）",
     Tech_Mark},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_RC D2(9)",
     [](Global_Block& g) { g.SUIDO_HAISUI_RC.D2[8] = 1, g.SUIDO_HAISUI_RC.D2[9] = -40; },
     "水道業務 配水池設計「ＲＣ 配水池設計 実施設計(詳細設計）配水池・調整池 土　木」: "
     "地盤にかかる補正の増加率（％） -40 が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Ground},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_PC D2(9)",
     [](Global_Block& g) { g.SUIDO_HAISUI_PC.D2[8] = 1, g.SUIDO_HAISUI_PC.D2[9] = -40; },
     "水道業務 配水池設計「ＰＣ配水池設計 実施設計(詳細設計）配水池・調整池 土　木」: "
     "地盤にかかる補正の増加率（％） -40 が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Ground},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_KO D2(9)",
     [](Global_Block& g) { g.SUIDO_HAISUI_KO.D2[8] = 1, g.SUIDO_HAISUI_KO.D2[9] = -40; },
     "水道業務 配水池設計「鋼製配水池設計 実施設計(詳細設計）配水池・調整池 土　木」: "
     "地盤にかかる補正の増加率（％） -40 が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Ground},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_RC D2(13)",
     [](Global_Block& g) { g.SUIDO_HAISUI_RC.D2[12] = 1, g.SUIDO_HAISUI_RC.D2[13] = -40; },
     "水道業務 配水池設計「ＲＣ 配水池設計 実施設計(詳細設計）場内整備 土　木」: "
     "場内整備が簡易の削減率（％） -40 が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Simple_Yard},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_PC D2(13)",
     [](Global_Block& g) { g.SUIDO_HAISUI_PC.D2[12] = 1, g.SUIDO_HAISUI_PC.D2[13] = -40; },
     "水道業務 配水池設計「ＰＣ配水池設計 実施設計(詳細設計）場内整備 土　木」: 場内整備が簡易の削減率（％） "
     "-40 が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Simple_Yard},
    {Water, "配水池 詳細設計 SUIDO_HAISUI_KO D2(13)",
     [](Global_Block& g) { g.SUIDO_HAISUI_KO.D2[12] = 1, g.SUIDO_HAISUI_KO.D2[13] = -40; },
     "水道業務 配水池設計「鋼製配水池設計 実施設計(詳細設計）場内整備 土　木」: 場内整備が簡易の削減率（％） "
     "-40 が負の数のため計上していません（入力画面「配水池 詳細設計」）",
     Simple_Yard},
    {Water, "ポンプ場設計 SUIDO_PUMP_SY D2(14)",
     [](Global_Block& g) { g.SUIDO_PUMP_SY.D2[13] = 1, g.SUIDO_PUMP_SY.D2[14] = -40; },
     "水道業務 ポンプ場設計「ポンプ場 実施設計(詳細設計）場内配管 土　木」: 地盤にかかる補正の増加率（％） "
     "-40 が負の数のため計上していません（入力画面「ポンプ場設計」）",
     Ground},
    {Water, "ポンプ場設計 SUIDO_PUMP_SY D2(18)",
     [](Global_Block& g) { g.SUIDO_PUMP_SY.D2[17] = 1, g.SUIDO_PUMP_SY.D2[18] = -40; },
     "水道業務 ポンプ場設計「ポンプ場 実施設計(詳細設計）場内整備 土　木」: 場内整備が簡易の削減率（％） -40 "
     "が負の数のため計上していません（入力画面「ポンプ場設計」）",
     Simple_Yard},
    {Water, "ポンプ場設計 SUIDO_PUMP_SY D2(18) beyond 100",
     [](Global_Block& g) { g.SUIDO_PUMP_SY.D2[17] = 1, g.SUIDO_PUMP_SY.D2[18] = 140; },
     "水道業務 ポンプ場設計「ポンプ場 実施設計(詳細設計）場内整備 土　木」: 場内整備が簡易の削減率（％） 140 "
     "が 100 を超えるため計上していません（入力画面「ポンプ場設計」）",
     "場内整備が簡易による補正＝\r\n-.4 \r\n"},
    // The technical-expense rate of the other domains' conditions, and the site work's overtime rates.
    {Soil, "条件入力 DOSI_JYOKEN_2 D2(3)", [](Global_Block& g) { g.DOSI_JYOKEN_2.D2[3] = -40; },
     "地質業務 諸経費: 技術経費率 -40 が負の数のため計上していません（入力画面「条件入力」）", Tech_Line},
    {Magnetic, "条件入力 JIKI_JYOKEN D2(2)", [](Global_Block& g) { g.JIKI_JYOKEN.D2[2] = -40; },
     "磁気探査業務 諸経費: 技術経費率 -40 が負の数のため計上していません（入力画面「条件入力」）", Tech_Line},
    {Compensation, "条件入力 HOSYOU_JYOKEN D2(2)", [](Global_Block& g) { g.HOSYOU_JYOKEN.D2[2] = -40; },
     "補償調査業務 諸経費: 技術経費率 -40 が負の数のため計上していません（入力画面「条件入力」）", Tech_Line},
    {Site_Work, "条件入力 GENBA_JYOKEN D2(2)", [](Global_Block& g) { g.GENBA_JYOKEN.D2[2] = -40; },
     "現場技術業務 諸経費: 技術経費率 -40 が負の数のため計上していません（入力画面「条件入力」）", Tech_Line},
    {Site_Work, "現場技術 GENBA D1(10)", [](Global_Block& g) { g.GENBA.D1[10] = -40; },
     "現場技術業務 超過勤務: 超過勤務時間単価の割増率（％） -40 "
     "が負の数のため計上していません（入力画面「現場技術」）",
     Overtime},
    {Site_Work, "現場技術 GENBA D1(11)", [](Global_Block& g) { g.GENBA.D1[11] = -40; },
     "現場技術業務 超過勤務: 超過勤務時間単価の係数 -40 "
     "が負の数のため計上していません（入力画面「現場技術」）",
     Overtime},
    // Design: the similar-structure rate of an overpass, and the conditions' rate where the overhead is
    // priced by it (no rank-wise posting, no rate chosen automatically).
    {Survey, "横断歩道橋詳細 SEKI_HOKYOU D1(7)",
     [](Global_Block& g) { g.SEKI_HOKYOU.D1[6] = 1, g.SEKI_HOKYOU.D1[7] = -40; },
     "設計業務 横断歩道橋詳細設計: 類似構造物補正率（％） -40 "
     "が負の数のため計上していません（入力画面「横断歩道橋詳細」）",
     ")×-0.4="},
    {Survey, "設計条件入力 SEKI_JYOKEN_1 D2(2)",
     [](Global_Block& g) {
         g.SEKI_JYOKEN_1.D2[2] = -40, g.SEKI_JYOKEN_1.D2[6] = 0, g.SEKI_JYOKEN_1.D2[7] = 0;
     },
     "設計業務 諸経費: 技術経費率 -40 が負の数のため計上していません（入力画面「条件入力」）", Tech_Line},
};

void PrintTo(const Rate_Case& c, std::ostream* out) {
    *out << c.project << " " << c.box;
}

class Every_Rate_Box : public ::testing::TestWithParam<Rate_Case> {};

TEST_P(Every_Rate_Box, PricesNothingWithItAndIsNamed) {
    const Rate_Case& c = GetParam();
    const Calculated run = Calculate(c.project, c.type);
    EXPECT_TRUE(Named(run, c.named)) << ::testing::PrintToString(run.run.unpriced_entries);
    EXPECT_EQ(run.text.find(c.trace), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Samples, Every_Rate_Box, ::testing::ValuesIn(Rate_Cases),
                         [](const ::testing::TestParamInfo<Rate_Case>& info) {
                             return "Box_" + std::to_string(info.index);
                         });

// An extra item's amount typed with "円" is priced as the number; one in another currency is named.
TEST(Typed_Amount, AnAmountTypedWithYenIsPricedAndAnotherIsNamed) {
    const Calculated run = Calculate(Sewerage, [](Global_Block& g) {
        auto& s = g.GESUI_JYOKEN_1.S1;
        s[1] = "交通誘導員", s[2] = "8,000円", s[3] = "資料収集", s[4] = "8000ドル";
    });
    EXPECT_NE(run.text.find("直接人件費 交通誘導員,直接人件費 交通誘導員  , 1 ,式, 8000 , 8000 ,"),
              std::string::npos);
    EXPECT_EQ(run.text.find("資料収集"), std::string::npos);
    EXPECT_EQ(
        run.run.unpriced_entries,
        std::vector<std::string>{
            "下水道業務 資料収集: 金額「8000ドル」が数値でないため計上していません（入力画面「条件入力」）"});
}

}  // namespace
