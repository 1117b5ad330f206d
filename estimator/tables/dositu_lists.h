// The content lists of the soil-investigation labour-table catalogue that the soil forms list and the soil
// estimate names its entries by too, each written once. Texts are the lists' own, character for character.
#pragma once

#include <array>
#include <string_view>

namespace valkaro::tables {

// Machine boring, the soil and rock classes (tables DOSIB-00 to DOSIB-06); the penetration test
// offers the first five.
inline constexpr std::array<std::string_view, 7> Soil_Classes = {
    "粘土・シルト", "砂・砂質土", "磯混じり土砂", "玉石混じり土砂", "軟岩Ⅰ", "軟岩Ⅱ", "硬岩",
};

// Field permeability test, the methods (tables DOSIG-50 to DOSIG-54).
inline constexpr std::array<std::string_view, 5> Permeability_Methods = {
    "オーガー法", "ケーシング法", "一重管法", "二重管法", "注水法",
};

// Carrying by hand, the distances (tables DOSIU-00 to DOSIU-02).
inline constexpr std::array<std::string_view, 3> Carry_Distances = {
    "５０ｍまで",
    "１００ｍまで",
    "２００ｍまで",
};

// Carrying by special vehicle, the distances (tables DOSIU-10 to DOSIU-12).
inline constexpr std::array<std::string_view, 3> Vehicle_Distances = {
    "１００ｍまで",
    "５００ｍまで",
    "１０００ｍまで",
};

// Soft-ground technical analysis, the steps (tables DOSIN-00 to DOSIN-013).
inline constexpr std::array<std::string_view, 14> Softground_Steps = {
    "解析計画",
    "現地調査",
    "現況地盤解析 地盤破壊",
    "現況地盤解析 地盤変形",
    "現況地盤解析 地盤圧密",
    "現況地盤解析 地盤液状化",
    "対策後地盤解析 地盤破壊",
    "対策後地盤解析 地盤変形",
    "対策後地盤解析 地盤圧密",
    "対策後地盤解析 地盤液状化",
    "検討対策工法の選定",
    "最適工法の決定",
    "照　　査",
    "打合せ協議",
};

}  // namespace valkaro::tables
