// The waterworks sections of the agricultural design estimate: the route planning of irrigation canals,
// drainage canals and pipelines, and the design of open canals, drainage canals, pipelines and waterway
// tunnels. Each walks the rows of its record that are in use; every checked step of a row is one entry,
// priced from a table chosen by the row's flow class, stage and step.
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_henka.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_sections.h"
#include "estimator/domains/norin_sekkei/waterworks_table.h"
#include "estimator/tables/norin_design_lists.h"

namespace valkaro::norin_sekkei {

namespace {

// The step lists the labour-table catalogue offers for the same tables.
using tables::Drainage_Route_Steps;
using tables::Irrigation_Route_Steps;
using tables::Open_Canal_Steps;
using tables::Pipeline_Route_Steps;

using common::CInt;

constexpr std::array<std::string_view, 3> Stage_Names = {"構想設計 ", "基本設計 ", "実施設計 "};

// A flow class of a waterworks kind: the label inside the item name and the table family.
struct Flow_Class {
    std::string_view label;
    std::string_view prefix;
};

// The Doubles of row k (1 to 3) of a waterworks record.
template <class Record>
const double* Row_Values(const Record& r, int k) {
    if (k == 1) return r.D1.data();
    if constexpr (requires { r.D3; }) {
        if (k == 3) return r.D3.data();
    }
    return r.D2.data();
}

// A length factor a × L + b, the stepped factor (L below 5, below 15, above), or none.
struct Length_Rule {
    enum Kind : char { None, Linear, Stepped } kind = None;
    double a = 0;
    double b = 0;
};
constexpr Length_Rule Lin(double a, double b) {
    return {Length_Rule::Linear, a, b};
}
constexpr Length_Rule Step_Rule{Length_Rule::Stepped, 0, 0};
constexpr Length_Rule No_Rule{};

constexpr double Above_All = std::numeric_limits<double>::infinity();
constexpr std::array<Piece, 3> Stepped_Length = {
    {{5, 0, 0.5, 0.5}, {15, 0, 0.3, 1.5}, {Above_All, 0, 0.1, 4.5}}};

// The factor of a rule at L; 0 for none.
double Length_Of(const Length_Rule& rule, double l) {
    switch (rule.kind) {
        case Length_Rule::Linear:
            return rule.a * l + rule.b;
        case Length_Rule::Stepped:
            return Piecewise(Stepped_Length, l);
        case Length_Rule::None:
            break;
    }
    return 0;
}

// "用水路路線計画 2行目: …" for the end-of-run list of entries not priced.
void Note_Row(Global_Block& g, std::string_view row_name, int k, const char* what) {
    calc::Note_Unpriced_Entry(g, std::string(row_name) + " " + std::to_string(k) + "行目: " + what +
                                     "が選ばれていないため計上していません");
}

// Whether row k (its elements `v`, at design stage `stage`) of a channel kind has a task to price; a row with
// a length and none is named at the end of the run, by its frame on the form, its row and its length.
bool Row_Has_Work(Norin_Frame& f, Waterworks_Kind kind, int k, const double* v, int stage, double length,
                  std::string_view unit) {
    const Waterworks_Kind_Spec& spec = Waterworks_Kind_Of(kind);
    const auto missing = Waterworks_Missing_Work(
        spec, std::span<const double>(v, static_cast<std::size_t>(spec.values_per_row) + 1), stage);
    if (!missing) return true;
    calc::Note_Row_Without_Work(f.g,
                                "設計業務 " + std::string(spec.title) + " " + std::to_string(k) +
                                    "行目（延長 " + common::Plain_Number_Text(length) + std::string(unit) +
                                    "）",
                                f.form, *missing);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Route planning.

struct Route_Kind {
    int rows;
    std::array<Flow_Class, 3> classes;
    int class_count;
    std::span<const std::string_view> steps;
    int composite;  // row elements of the three switches
    int previous;
    int addition;
    std::array<Length_Rule, 12> lengths;  // by step
    std::array<bool, 13> composite_excluded;
};

constexpr Length_Rule Half = Lin(0.5, 0.5);
constexpr Length_Rule Tenth = Lin(0.1, 0.9);
constexpr Length_Rule Whole = Lin(1, 0);

constexpr std::array<Length_Rule, 12> Canal_Route_Lengths = {Half, Half, Half,  Tenth, Half,  Half,
                                                             Half, Half, Whole, Whole, Tenth, Tenth};
constexpr std::array<Length_Rule, 12> Pipeline_Route_Lengths = {Half, Half, Half,  Tenth, Half,  Half,
                                                                Half, Half, Whole, Tenth, Tenth, No_Rule};

const Route_Kind Irrigation_Route = {
    3,
    {{{"Q＜2m3/S ", "NORIN_SEKEE-"}, {"2≦Q＜10m3/S ", "NORIN_SEKEF-"}, {"10≦Q＜15m3/S ", "NORIN_SEKEG-"}}},
    3,
    Irrigation_Route_Steps,
    16,
    17,
    18,
    Canal_Route_Lengths,
    {false, false, false, false, false, false, false, false, false, true, true, false, false},
};

const Route_Kind Drainage_Route = {
    3,
    {{{"2≦Q＜10m3/S ", "NORIN_SEKEN-"},
      {"10≦Q＜30m3/S ", "NORIN_SEKEO-"},
      {"30≦Q＜50m3/S ", "NORIN_SEKEP-"}}},
    3,
    Drainage_Route_Steps,
    16,
    17,
    18,
    Canal_Route_Lengths,
    {false, false, false, false, false, false, false, false, false, true, true, false, false},
};

// The pipeline route reads the families the agricultural design table editor writes for its two work
// types.
const Route_Kind Pipeline_Route = {
    2,
    {{{"0.1≦Q＜2m3/S ", "NORIN_SEKET-"}, {"2≦Q＜15m3/S ", "NORIN_SEKEU-"}, {}}},
    2,
    Pipeline_Route_Steps,
    15,
    16,
    17,
    Pipeline_Route_Lengths,
    {false, false, false, false, false, false, false, false, false, true, false, false, false},
};

template <class Record>
bool Route(Norin_Frame& f, std::string_view row_name, const Record& r, const Route_Kind& kind,
           Waterworks_Kind which) {
    Global_Block& g = f.g;
    bool in_use = false;
    const int steps = static_cast<int>(kind.steps.size());
    for (int k = 1; k <= kind.rows; ++k) {
        if (r.I1[k] != 1) continue;
        in_use = true;
        const double* v = Row_Values(r, k);
        const int flow = CInt(v[1]);
        const int stage = CInt(v[3]);
        const double qty = v[2];
        if (qty == 0 || !Row_Has_Work(f, which, k, v, stage, qty, "km")) continue;
        if (flow < 0 || flow >= kind.class_count) {
            Note_Row(g, row_name, k, "流量区分");
            continue;
        }
        if (stage < 0 || stage > 2) {
            Note_Row(g, row_name, k, "設計段階");
            continue;
        }
        const Flow_Class& fc = kind.classes[static_cast<std::size_t>(flow)];
        const double l = common::Int(qty * 10 + 0.50001) / 10;
        for (int i = 1; i <= steps; ++i) {
            if (CInt(v[3 + i]) == 0) continue;
            Norin_Entry e;
            e.table = std::string(fc.prefix) + std::to_string(stage) + std::to_string(i - 1) + ".bug";
            e.qty = qty;
            e.row_name = row_name;
            e.title = std::string(Stage_Names[static_cast<std::size_t>(stage)]) + std::string(fc.label) +
                      std::string(kind.steps[static_cast<std::size_t>(i - 1)]);
            e.unit = "km";
            if (CInt(v[kind.composite]) == 1 && !kind.composite_excluded[static_cast<std::size_t>(i)])
                e.Multiply("複合設計による補正＝", 0.8);
            const double by_stage = stage == 1 ? 0.8 : stage == 2 ? 0.65 : 0;
            if (v[kind.previous] == 1 && by_stage != 0) e.Multiply("前段設計による補正＝", by_stage);
            if (v[kind.addition] == 1 && by_stage != 0)
                e.Multiply("新規追加及び位置変更による補正＝", by_stage);
            e.Multiply("距離による補正＝", Length_Of(kind.lengths[static_cast<std::size_t>(i - 1)], l));
            e.given = 1;
            f.Price(e);
        }
    }
    return in_use;
}

// ---------------------------------------------------------------------------------------------------------
// Structures.

enum class Structure { Open_Canal, Drainage_Canal, Pipeline, Tunnel };

// From step `from` on (until the next shift of the stage), table numbers are `by` lower.
struct Shift {
    int from = 0;
    int by = 0;
};

using Step_Set = std::uint64_t;
constexpr Step_Set Steps_From(int from, int to) {
    Step_Set s = 0;
    for (int k = from; k <= to; ++k) s |= Step_Set{1} << k;
    return s;
}

struct Structure_Kind {
    Structure which;
    int rows;
    std::array<Flow_Class, 3> classes;
    int class_count;
    int stage_element;
    int first_step;  // the row element of step 1
    int composite_element;
    int steps;  // steps at every stage (the pipeline has one more at stage 2)
    std::string_view unit;
    std::span<const std::string_view> names;
    std::span<const std::array<Length_Rule, 2>> lengths;  // by step: stage 2, other stages
    // The table number shift s of the concept and basic stages: from step `from` on, the shift given
    // (the families of the earlier stages have fewer tables); the detailed stage has none.
    std::array<std::array<Shift, 3>, 2> shifts;
    Step_Set composite_steps;    // the steps the composite design factor applies to
    int composite_off_detailed;  // a step it does not apply to at the detailed stage (0: none)
};

// The drainage-canal, pipeline and tunnel entries carry names of their own, which differ on purpose from
// the words the catalogue offers for the same tables ("水路タイプ断面の検討", "付帯施設構造図作成",
// "トンネルタイプの判定" where it reads "排水路タイプ及び断面形状の検討", "付帯構造物構造図作成",
// "トンネルタイプ判定").
constexpr std::array<std::string_view, 17> Drainage_Canal_Steps = {
    "現地調査",       "資料の検討",        "基本条件の検討", "水路タイプ断面の検討", "水理計算",
    "水理縦断図作成", "構造計算",          "構造図作成",     "付帯構造物",           "平面縦断図作成",
    "土工図作成",     "数量計算",          "施工計画",       "特別仕様書作成",       "概算工事費積算",
    "総合検討",       "点検照査とりまとめ"};
constexpr std::array<std::string_view, 19> Pipeline_Steps = {
    "現地調査",       "資料の検討", "基本条件の検討",     "管種・管経の検討", "定常水理解析",
    "非定常水理解析", "構造計算",   "構造図作成",         "付帯構造物",       "付帯施設構造図作成",
    "平面縦断図作成", "土工図作成", "数量計算",           "施工計画",         "特別仕様書作成",
    "概算工事費積算", "総合検討",   "点検照査とりまとめ", "点検とりまとめ"};
constexpr std::array<std::string_view, 18> Tunnel_Steps = {"現地調査",
                                                           "資料の検討",
                                                           "基本条件の検討",
                                                           "トンネルの断面及び構造検討",
                                                           "トンネルタイプの判定",
                                                           "出入口構造の設計",
                                                           "水理検討",
                                                           "構造計算",
                                                           "構造図作成",
                                                           "平面縦断図作成",
                                                           "土工図作成",
                                                           "数量計算",
                                                           "施工計画",
                                                           "特別仕様書作成",
                                                           "概算工事費積算",
                                                           "総合検討",
                                                           "照査",
                                                           "点検とりまとめ"};

using Two = std::array<Length_Rule, 2>;

constexpr std::array<Two, 16> Open_Canal_Lengths = {{
    {Lin(0.5, 0.5), Tenth},      // 1
    {Tenth, Tenth},              // 2
    {Lin(0.5, 0.5), Step_Rule},  // 3
    {Lin(0.4, 0.6), Step_Rule},  // 4
    {Lin(0.5, 0.5), Whole},      // 5
    {Lin(0.6, 0.4), Whole},      // 6
    {Lin(0.5, 0.5), Step_Rule},  // 7
    {Lin(0.7, 0.3), Whole},      // 8
    {Lin(0.9, 0.1), Whole},      // 9
    {Lin(0.8, 0.2), Whole},      // 10
    {Lin(0.5, 0.5), Step_Rule},  // 11
    {Tenth, Tenth},              // 12
    {Tenth, Tenth},              // 13
    {Lin(0.4, 0.6), Tenth},      // 14
    {Lin(0.5, 0.5), Tenth},      // 15
    {Tenth, Tenth},              // 16
}};

constexpr std::array<Two, 17> Drainage_Canal_Lengths = {{
    {Lin(0.3, 0.7), Half},   // 1
    {Tenth, Half},           // 2
    {Half, Half},            // 3
    {Lin(0.3, 0.7), Half},   // 4
    {Lin(0.3, 0.7), Half},   // 5
    {Lin(0.3, 0.7), Half},   // 6
    {Lin(0.4, 0.6), Half},   // 7
    {Lin(0.4, 0.6), Half},   // 8
    {Lin(0.3, 0.7), Half},   // 9
    {Lin(0.8, 0.2), Whole},  // 10
    {Half, Whole},           // 11
    {Lin(0.4, 0.6), Tenth},  // 12
    {Tenth, Tenth},          // 13
    {Tenth, Tenth},          // 14
    {Lin(0.2, 0.8), Tenth},  // 15
    {Tenth, Tenth},          // 16
    {Tenth, Tenth},          // 17
}};

// Steps 15, 16 and 18 at stage 2 take 0.1L + 0.9, as at the other stages.
constexpr std::array<Two, 19> Pipeline_Lengths = {{
    {Lin(0.3, 0.7), Step_Rule},  // 1
    {Lin(0.6, 0.4), Tenth},      // 2
    {Lin(0.8, 0.2), Step_Rule},  // 3
    {Lin(0.4, 0.6), Step_Rule},  // 4
    {Lin(0.4, 0.6), Step_Rule},  // 5
    {Lin(0.4, 0.6), Step_Rule},  // 6
    {Lin(0.6, 0.4), Step_Rule},  // 7
    {Lin(0.4, 0.6), Step_Rule},  // 8
    {Lin(0.6, 0.4), Whole},      // 9
    {Half, Whole},               // 10
    {Lin(0.8, 0.2), Whole},      // 11
    {Lin(0.9, 0.1), Whole},      // 12
    {Lin(0.3, 0.7), Step_Rule},  // 13
    {Lin(0.4, 0.6), Tenth},      // 14
    {Tenth, Tenth},              // 15
    {Tenth, Tenth},              // 16
    {Lin(0.3, 0.7), Tenth},      // 17
    {Tenth, Tenth},              // 18
    {Lin(0.3, 0.7), No_Rule},    // 19, stage 2 only
}};

constexpr std::array<Two, 18> Tunnel_Lengths = {{
    {No_Rule, Half},           // 1
    {Half, Tenth},             // 2
    {Lin(0.2, 0.8), Half},     // 3
    {Half, Half},              // 4
    {Lin(0.2, 0.8), Half},     // 5
    {Lin(0.3, 0.7), No_Rule},  // 6
    {No_Rule, No_Rule},        // 7
    {Lin(0.6, 0.4), Half},     // 8
    {No_Rule, No_Rule},        // 9
    {No_Rule, Whole},          // 10
    {No_Rule, Half},           // 11
    {Half, Half},              // 12
    {Lin(0.2, 0.8), No_Rule},  // 13
    {Tenth, Tenth},            // 14
    {Tenth, Tenth},            // 15
    {Tenth, Tenth},            // 16
    {Tenth, Tenth},            // 17
    {Tenth, Tenth},            // 18
}};

const Structure_Kind Open_Canal = {
    Structure::Open_Canal,
    3,
    {{{"Q＜2m3/S ", "NORIN_SEKEH-"}, {"2≦Q＜10m3/S ", "NORIN_SEKEI-"}, {"10≦Q＜15m3/S ", "NORIN_SEKEJ-"}}},
    3,
    3,
    4,
    20,
    16,
    "km",
    Open_Canal_Steps,
    Open_Canal_Lengths,
    {{{{{14, 1}}}, {}}},
    Steps_From(1, 4) | Steps_From(12, 16),
    0,
};

const Structure_Kind Drainage_Canal = {
    Structure::Drainage_Canal,
    3,
    {{{"2≦Q＜10m3/S ", "NORIN_SEKEQ-"},
      {"10≦Q＜30m3/S ", "NORIN_SEKER-"},
      {"30≦Q＜50m3/S ", "NORIN_SEKES-"}}},
    3,
    3,
    4,
    21,
    17,
    "km",
    Drainage_Canal_Steps,
    Drainage_Canal_Lengths,
    {{{{{15, 1}}}, {}}},
    Steps_From(1, 4) | Steps_From(13, 17),
    0,
};

const Structure_Kind Pipeline = {
    Structure::Pipeline,
    2,
    {{{"0.1≦Q＜2m3/S ", "NORIN_SEKEV-"}, {"2≦Q＜15m3/S ", "NORIN_SEKEW-"}, {}}},
    2,
    3,
    4,
    22,
    18,
    "km",
    Pipeline_Steps,
    Pipeline_Lengths,
    {{{{{13, 1}, {14, 0}, {16, 3}}}, {}}},
    Steps_From(1, 4) | Steps_From(14, 19),
    18,
};

const Structure_Kind Tunnel = {
    Structure::Tunnel,
    3,
    {{{"Q＜2m3/S ", "NORIN_SEKEK-"}, {"2≦Q＜10m3/S ", "NORIN_SEKEL-"}, {"10≦Q＜15m3/S ", "NORIN_SEKEM-"}}},
    3,
    4,
    5,
    23,
    18,
    "ｍ",
    Tunnel_Steps,
    Tunnel_Lengths,
    {{{{{6, 2}, {15, 3}, {17, 4}}}, {{{6, 2}, {17, 3}}}}},
    Steps_From(1, 4) | Steps_From(13, 18),
    0,
};

// The pipeline's class labels at the detailed stage from edition 18 on.
constexpr std::array<std::string_view, 2> Pipeline_Detailed_Labels = {"0.05≦Q＜2m3/S ", "2≦Q≦8m3/S "};
constexpr int Pipeline_Step_19 = 26;  // the row element of the pipeline's nineteenth step

int Table_Shift(const Structure_Kind& kind, int stage, int i) {
    if (stage < 0 || stage > 1) return 0;
    int by = 0;
    for (const Shift& shift : kind.shifts[static_cast<std::size_t>(stage)])
        if (shift.from != 0 && i >= shift.from) by = shift.by;
    return by;
}

bool Composite_Applies(const Structure_Kind& kind, int stage, int i) {
    if (stage == 2 && i == kind.composite_off_detailed) return false;
    return ((kind.composite_steps >> i) & 1) != 0;
}

std::string_view Step_Name(const Structure_Kind& kind, int stage, int i) {
    if (kind.which == Structure::Pipeline && stage == 2 && i == 18) return "照査";
    if (kind.which == Structure::Tunnel && stage != 2) {
        if (i == 3) return "設計計画";
        if (i == 18) return "点検照査とりまとめ";
    }
    return kind.names[static_cast<std::size_t>(i - 1)];
}

// The tunnel's portal factor of step i at x portals; 0 for a step without one.
double Portal_Factor(int stage, int i, double x) {
    if (i == 3 || i == 12 || i == 14) return 0.1 * x + 0.9;
    if (i == 4 || i == 9 || i == 11 || i == 13) return 0.5 * x + 0.5;
    if (i == 1 || i == (stage == 2 ? 16 : 15)) return 0.3 * x + 0.7;
    return 0;
}

template <class Record>
bool Structures(Norin_Frame& f, std::string_view row_name, const Record& r, const Structure_Kind& kind,
                Waterworks_Kind which) {
    Global_Block& g = f.g;
    bool in_use = false;
    for (int k = 1; k <= kind.rows; ++k) {
        if (r.I1[k] != 1) continue;
        in_use = true;
        const double* v = Row_Values(r, k);
        const int flow = CInt(v[1]);
        const int stage = CInt(v[kind.stage_element]);
        const double qty = v[2];
        const int steps = kind.which == Structure::Pipeline && stage == 2 ? 19 : kind.steps;
        auto step_value = [&](int i) {
            return CInt(i == 19 ? v[Pipeline_Step_19] : v[kind.first_step + i - 1]);
        };
        if (qty == 0 || !Row_Has_Work(f, which, k, v, stage, qty, kind.unit)) continue;
        if (flow < 0 || flow >= kind.class_count) {
            Note_Row(g, row_name, k, "流量区分");
            continue;
        }
        if (stage < 0 || stage > 2) {
            Note_Row(g, row_name, k, "設計段階");
            continue;
        }
        const Flow_Class& fc = kind.classes[static_cast<std::size_t>(flow)];
        const std::string_view label =
            kind.which == Structure::Pipeline && stage == 2 && g.Initial_Settings.Option(3) >= 18
                ? Pipeline_Detailed_Labels[static_cast<std::size_t>(flow)]
                : fc.label;
        const double l = kind.which == Structure::Tunnel ? common::Int(qty / 500 * 10 + 0.50001) / 10
                                                         : common::Int(qty * 10 + 0.50001) / 10;
        const bool composite = CInt(v[kind.composite_element]) == 1;
        for (int i = 1; i <= steps; ++i) {
            if (step_value(i) == 0) continue;
            Norin_Entry e;
            const int number = i - 1 - Table_Shift(kind, stage, i);
            e.table = std::string(fc.prefix) + std::to_string(stage) + std::to_string(number) + ".bug";
            e.qty = qty;
            e.row_name = row_name;
            e.title = std::string(Stage_Names[static_cast<std::size_t>(stage)]) + std::string(label) +
                      std::string(Step_Name(kind, stage, i));
            e.unit = kind.unit;
            if (composite && Composite_Applies(kind, stage, i)) e.Multiply("複合設計による補正＝", 0.8);
            if (kind.which == Structure::Open_Canal && v[21] == 1 && (i == 7 || i == 11))
                e.Multiply("既製品使用による補正＝", 0.8);
            if (kind.which == Structure::Tunnel && v[3] > 1) {
                const double portal = Portal_Factor(stage, i, v[3]);
                if (portal != 0) e.Multiply("坑口による補正＝", portal);
            }
            const Two& rules = kind.lengths[static_cast<std::size_t>(i - 1)];
            const double by_length = Length_Of(rules[stage == 2 ? 0 : 1], l);
            if (kind.which == Structure::Tunnel) {
                // The tunnel's crews scale with its length only where a length factor applies.
                if (by_length > 0) {
                    e.Multiply("距離による補正＝", by_length);
                    e.given = 1;
                }
            } else {
                e.Multiply("距離による補正＝", by_length);
                e.given = 1;
            }
            f.Price(e);
        }
    }
    return in_use;
}

}  // namespace

bool Irrigation_Route_Planning(Norin_Frame& f, std::string_view row_name) {
    return Route(f, row_name, f.g.NSEKI_YOUROSEN, Irrigation_Route, Waterworks_Kind::Irrigation_Route);
}

bool Drainage_Route_Planning(Norin_Frame& f, std::string_view row_name) {
    return Route(f, row_name, f.g.NSEKI_HAIROSEN, Drainage_Route, Waterworks_Kind::Drainage_Route);
}

bool Pipeline_Route_Planning(Norin_Frame& f, std::string_view row_name) {
    return Route(f, row_name, f.g.NSEKI_PIPROSEN1, Pipeline_Route, Waterworks_Kind::Pipeline_Route);
}

bool Open_Canal_Design(Norin_Frame& f, std::string_view row_name) {
    return Structures(f, row_name, f.g.NSEKI_KAISUIRO, Open_Canal, Waterworks_Kind::Open_Channel);
}

bool Drainage_Canal_Design(Norin_Frame& f, std::string_view row_name) {
    return Structures(f, row_name, f.g.NSEKI_HAISUIRO1, Drainage_Canal, Waterworks_Kind::Drainage_Channel);
}

bool Pipeline_Design(Norin_Frame& f, std::string_view row_name) {
    return Structures(f, row_name, f.g.NSEKI_PIP, Pipeline, Waterworks_Kind::Pipeline);
}

bool Tunnel_Design(Norin_Frame& f, std::string_view row_name) {
    return Structures(f, row_name, f.g.NSEKI_TONNERU, Tunnel, Waterworks_Kind::Tunnel);
}

}  // namespace valkaro::norin_sekkei
