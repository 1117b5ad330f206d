/*
 * Derives the in-use flags from the form records by walking one rule table. Work_Flag_Set first
 * clears the flags; then each row whose record range holds a 1 raises two of them, its work item
 * and the conditions item of its domain. After the clearing, flags are only raised, so the order
 * of the rows does not change the result, and rows that share a flag act as alternatives. No state
 * is kept between calls.
 */
#include "estimator/app/core/work_flags.h"

#include <array>

namespace valkaro::app {

namespace {

using A = Record_Array;
constexpr A I1 = A::Integer_1;
constexpr A I2 = A::Integer_2;
constexpr A D1 = A::Double_1;

// A row reads: flag, conditions flag, record tag, array, first and last element, both ends
// included. One record can serve several items: elements 1 to 5 of "$DOSI_ASIETC1" raise flag 46,
// 6 to 9 flag 47 and 10 to 14 flag 48. One item can also take several rows: flag 42 tests the
// Doubles 60 and 63 in two rows, because a single row from 60 to 63 would test 61 and 62 as well.
// The array's length follows from the rows, so no count needs changing when one is added.
constexpr std::array Terms = {
    // Surveying (conditions flag 1).
    Flag_Term{2, 1, "$SOKU_KIJYUN-1", I1, 1, 4},
    Flag_Term{93, 1, "$SOKU_SUIJYUN", I1, 1, 4},
    Flag_Term{94, 1, "$SOKU_SUIJYUN", I2, 1, 3},
    Flag_Term{4, 1, "$SOKU_HEIBAN", I1, 1, 1},
    Flag_Term{90, 1, "$SOKU_ROSEN", I1, 1, 14},
    Flag_Term{91, 1, "$SOKU_ROSEN1", I1, 1, 14},
    Flag_Term{92, 1, "$SOKU_ROSEN2", I1, 1, 14},
    Flag_Term{8, 1, "$SOKU_KASEN", I1, 1, 11},
    Flag_Term{9, 1, "$SOKU_SINSAN", I1, 1, 10},
    Flag_Term{6, 1, "$SOKU_YOUCHI", I1, 1, 23},
    Flag_Term{6, 1, "$SOKU_YOUCHI_KAGOSHIMA", I1, 1, 3},
    Flag_Term{7, 1, "$SOKU_KOKYOU", I1, 1, 5},
    // Design (21).
    Flag_Term{22, 21, "$SEKI_DOU-1", I1, 1, 8},
    Flag_Term{23, 21, "$SEKI_KOSA-1", I1, 1, 7},
    Flag_Term{24, 21, "$SEKI_HODO", I1, 1, 1},
    Flag_Term{24, 21, "$SEKI_KYUKEI", I1, 1, 6},
    Flag_Term{25, 21, "$SEKI_SONO", I1, 1, 1},
    Flag_Term{26, 21, "$SEKI_MON_3", I1, 1, 5},
    Flag_Term{27, 21, "$SEKI_YOU2", I1, 1, 9},
    Flag_Term{28, 21, "$SEKI_NORI", I1, 1, 3},
    Flag_Term{29, 21, "$SEKI_KISO", I1, 1, 3},
    Flag_Term{85, 21, "$SEKI_RAKU1", I1, 1, 4},
    Flag_Term{30, 21, "$SEKI_YOBIKYODAI1", I1, 1, 6},
    Flag_Term{31, 21, "$SEKI_KYODAI1", I1, 1, 9},
    Flag_Term{32, 21, "$SEKI_KYAKU", I1, 1, 12},
    Flag_Term{38, 21, "$SEKI_KJYOUBU", I1, 1, 2},
    Flag_Term{39, 21, "$SEKI_KASEKOU", I1, 1, 1},
    Flag_Term{80, 21, "$SEKI_HOKYOU", I1, 1, 1},
    Flag_Term{81, 21, "$SEKI_TIKA", I1, 1, 12},
    Flag_Term{33, 21, "$SEKI_KYODO", I1, 1, 12},
    Flag_Term{33, 21, "$SEKI_TONNERU", I1, 1, 14},
    Flag_Term{34, 21, "$SEKI_DENKYO", I1, 1, 10},
    Flag_Term{35, 21, "$SEKI_KASETU", I1, 1, 56},
    Flag_Term{36, 21, "$SEKI_KASEN", I1, 1, 35},
    Flag_Term{36, 21, "$SEKI_HIMON", I1, 1, 3},
    Flag_Term{36, 21, "$SEKI_HAISUI", I1, 1, 3},
    Flag_Term{37, 21, "$SEKI_SABOU", I1, 1, 23},
    Flag_Term{37, 21, "$SEKI_RYUBOKU", I1, 1, 15},
    Flag_Term{37, 21, "$SEKI_RYURO", I1, 1, 15},
    // Soil investigation (41).
    Flag_Term{42, 41, "$DOSI_BOLING2", I1, 1, 12},
    Flag_Term{42, 41, "$DOSI_BOLING2", D1, 60, 60},
    Flag_Term{42, 41, "$DOSI_BOLING2", D1, 63, 63},
    Flag_Term{43, 41, "$DOSI_SIJYOU1-1", I1, 1, 19},
    Flag_Term{44, 41, "$DOSI_SIJYOU2", I1, 1, 25},
    Flag_Term{46, 41, "$DOSI_ASIETC1", I1, 1, 5},
    Flag_Term{47, 41, "$DOSI_ASIETC1", I1, 6, 9},
    Flag_Term{48, 41, "$DOSI_ASIETC1", I1, 10, 14},
    Flag_Term{49, 41, "$DOSI_SIKEN1", I1, 1, 13},
    Flag_Term{49, 41, "$DOSI_SIKEN1", I2, 1, 5},
    Flag_Term{50, 41, "$DOSI_NANJYAKU", I1, 1, 20},
    Flag_Term{50, 41, "$DOSI_DANSEIHA", I1, 1, 20},
    Flag_Term{51, 41, "$DOSI_SUBERI-1", I1, 1, 25},
    // Sewerage (61) and parks (71).
    Flag_Term{62, 61, "$GESUI_KIHON", I1, 1, 5},
    Flag_Term{63, 61, "$GESUI_JITUSI", I1, 1, 1},
    Flag_Term{64, 61, "$GESUI_SYOSAI1", I1, 1, 1},
    Flag_Term{72, 71, "$KOEN_INPUT1", I1, 1, 1},
    // Agricultural surveying (101).
    Flag_Term{102, 101, "$NSOKU_KIJYUN-1", I1, 1, 4},
    Flag_Term{104, 101, "$NSOKU_SUIJYUN", I1, 1, 4},
    Flag_Term{105, 101, "$NSOKU_SUIJYUN", I2, 1, 3},
    Flag_Term{106, 101, "$NSOKU_HEIBAN", I1, 1, 1},
    Flag_Term{108, 101, "$NSOKU_ROSEN", I1, 1, 14},
    Flag_Term{109, 101, "$NSOKU_ROSEN1", I1, 1, 14},
    Flag_Term{110, 101, "$NSOKU_ROSEN2", I1, 1, 14},
    Flag_Term{111, 101, "$NSOKU_YOUCHI", I1, 1, 23},
    Flag_Term{111, 101, "$NSOKU_YOUCHI1", I1, 1, 12},
    Flag_Term{111, 101, "$NSOKU_KOKYOU", I1, 1, 5},
    // Agricultural design (121).
    Flag_Term{122, 121, "$NSEKI_DOU", I1, 1, 1},
    Flag_Term{130, 121, "$NSEKI_KAISUIRO", I1, 1, 3},
    Flag_Term{130, 121, "$NSEKI_TONNERU", I1, 1, 3},
    Flag_Term{130, 121, "$NSEKI_HAISUIRO1", I1, 1, 3},
    Flag_Term{130, 121, "$NSEKI_PIPROSEN1", I1, 1, 3},
    Flag_Term{130, 121, "$NSEKI_PIP", I1, 1, 3},
    Flag_Term{130, 121, "$NSEKI_YOUROSEN", I1, 1, 3},
    Flag_Term{130, 121, "$NSEKI_HAIROSEN", I1, 1, 3},
    Flag_Term{124, 121, "$NSEKI_KANGAI-1", I1, 1, 25},
    Flag_Term{125, 121, "$NSEKI_KANGAI11", I1, 1, 45},
    Flag_Term{126, 121, "$NSEKI_KANGAI21", I1, 1, 25},
    Flag_Term{128, 121, "$NSEKI_HOJYOU", I1, 1, 53},
    Flag_Term{129, 121, "$NSEKI_HOJYOU1-2", I1, 1, 33},
    // Magnetic exploration (151), compensation (161).
    Flag_Term{152, 151, "$JIKI_SUIHEI", I1, 1, 15},
    Flag_Term{152, 151, "$JIKI_ENTYOKU", I1, 1, 15},
    Flag_Term{152, 151, "$JIKI_SUIHEI_KO", I1, 1, 15},
    Flag_Term{152, 151, "$JIKI_SUIHEI_OK", I1, 1, 15},
    Flag_Term{162, 161, "$HOSYOU_TATE", I1, 1, 10},
    // Water supply (181).
    Flag_Term{182, 181, "$SUIDO_KAISAKU2", I1, 1, 5},
    Flag_Term{183, 181, "$SUIDO_SUISIN", I1, 1, 1},
    Flag_Term{184, 181, "$SUIDO_SHILD", I1, 1, 1},
    Flag_Term{185, 181, "$SUIDO_HAISUI", I1, 1, 1},
    Flag_Term{186, 181, "$SUIDO_HAISUI_RC", I1, 1, 1},
    Flag_Term{186, 181, "$SUIDO_HAISUI_PC", I1, 1, 1},
    Flag_Term{186, 181, "$SUIDO_HAISUI_KO", I1, 1, 1},
    Flag_Term{187, 181, "$SUIDO_PUMP_KI", I1, 1, 1},
    Flag_Term{187, 181, "$SUIDO_PUMP_SY", I1, 1, 1},
    // Site technical work (191).
    Flag_Term{192, 191, "$GENBA", I1, 1, 10},
};

// Stops at the first element equal to 1. A missing element is passed over without ending the
// search, so a record shorter than the row's range still counts by the elements it has, and a
// record that does not exist makes the row fail. A value of 2 or 0.5 is not a selection.
bool Term_Holds(const Flag_Term& t, const Flag_Records& records) {
    for (int e = t.first; e <= t.last; ++e) {
        std::optional<double> v = records.Element(t.tag, t.array, e);
        if (v && *v == 1.0) return true;  // Integers hold exactly 1; the two Doubles exactly 1.0
    }
    return false;
}

// A number outside the span is dropped silently, each on its own: with 125 elements, a row for
// flags 130 and 121 sets only 121.
void Set_Flag(std::span<std::int16_t> flags, int n) {
    if (n >= 0 && static_cast<std::size_t>(n) < flags.size()) flags[n] = 1;
}

}  // namespace

std::span<const Flag_Term> Work_Flag_Terms() {
    return Terms;
}

void Work_Flag_Set(std::span<std::int16_t> flags, const Flag_Records& records) {
    // Element 0 is skipped and nothing above 200 is cleared. Flags that no row names, such as 100
    // or 103, end as 0; Mark_Tree checks the group nodes of those two through their children.
    for (std::size_t i = 1; i < flags.size() && i <= 200; ++i) flags[i] = 0;
    for (const auto& t : Terms) {
        if (!Term_Holds(t, records)) continue;
        Set_Flag(flags, t.flag);
        // Repeated for each row of the domain that holds; setting 1 again changes nothing.
        Set_Flag(flags, t.conditions_flag);
    }
}

}  // namespace valkaro::app
