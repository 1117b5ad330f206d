// The park kinds with what their estimate needs (names, table prefixes, base areas, phases, tasks and area
// exponents) and the names of the design phases and of their tasks, which the input form shows as its
// check boxes' captions.
#pragma once

#include <array>
#include <string_view>

#include "estimator/tables/koen_lists.h"

namespace valkaro::koen {

struct Park_Kind {
    std::string_view name;
    std::string_view prefix;  // table files: prefix + phase digit + task digit + ".bug"
    double base_area;         // ha
    int phases;
    int tasks;
    std::array<double, 3> exponents;  // of the area factor, phases 1 to 3
};
inline constexpr std::array<Park_Kind, 5> Park_Kinds = {{
    {"街区公園", "KOENA-", 0.25, 3, 7, {0.62, 0.69, 0.67}},
    {"近隣公園", "KOENB-", 2.0, 3, 7, {0.62, 0.69, 0.67}},
    {"地区公園", "KOENC-", 4.0, 3, 7, {0.62, 0.69, 0.67}},
    {"総合公園", "KOEND-", 10.0, 2, 6, {0.57, 0.56, 0.56}},
    {"運動公園", "KOENE-", 15.0, 2, 6, {0.57, 0.56, 0.56}},
}};

inline constexpr std::array<std::string_view, 3> Phase_Names = {"基本計画", "基本設計", "実施設計"};

// The tasks of each phase; the second and third phases have six. The planning tasks differ on purpose from
// the catalogue's ("基本計画書の作成" where it reads "基本計画説明書の作成").
inline constexpr std::array<std::string_view, 7> Plan_Tasks = {
    "現況把握",         "敷地分析",         "計画内容の検討及び設定", "基本計画図の作成",
    "概算工事費の算出", "基本計画書の作成", "鳥瞰図及び透視図の作成"};
// The basic and detailed design tasks are the labour-table catalogue's.
using tables::Basic_Design_Tasks;
using tables::Detailed_Design_Tasks;

}  // namespace valkaro::koen
