// The item names of the agricultural design sections, written once: the farm-road steps, the three upland
// irrigation step lists, and the farmland consolidation steps with their factor groups. Names are kept as
// the tables' catalogue stores them (half-width katakana and the odd long-vowel sign included).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "estimator/tables/norin_design_lists.h"

namespace valkaro::norin_sekkei {

// The design stages as the forms list them; a form that offers fewer offers the first or the last ones.
inline constexpr std::string_view Design_Stages[] = {"構想設計", "基本設計", "実施設計"};
inline constexpr std::span<const std::string_view> Concept_Stage =
    std::span<const std::string_view>(Design_Stages).first(1);
inline constexpr std::span<const std::string_view> Later_Stages =
    std::span<const std::string_view>(Design_Stages).last(2);

// The farm-road and upland irrigation step lists are the catalogue's own (one copy, with the tables).
using tables::Farm_Road_Steps;
using tables::Upland_Basic_Steps;
using tables::Upland_Concept_Steps;
using tables::Upland_Detailed_Steps;
// The older detailed upland list ends at 25 with this name; the newer list names 25 "照査" and adds 26 to 28.
inline constexpr std::string_view Upland_Detailed_Older_Last = "点検照査とりまとめ";

// The work-volume factor a farmland consolidation step takes.
enum class Volume { None, Area, Length, Sites, Bridge_Sites };

struct Basic_Step {
    std::string_view name;
    Volume volume;
};

// Farmland consolidation, basic design: steps 1 to 53.
inline constexpr std::array<Basic_Step, 53> Consolidation_Basic_Steps = {{
    {"現地踏査", Volume::Area},
    {"土壌調査", Volume::Area},
    {"地耐力調査", Volume::Area},
    {"道路用排水系統調査", Volume::Area},
    {"現況施設調査", Volume::Area},
    {"反復水量調査", Volume::Area},
    {"補償物件調査", Volume::Area},
    {"各種施設の取付点標高測量", Volume::Area},
    {"各種取付点平面位置調査", Volume::Sites},
    {"資料の検討", Volume::None},
    {"水文気象資料", Volume::None},
    {"経済効果算定資料", Volume::None},
    {"用水計画基準年", Volume::None},
    {"排水計画基準雨量", Volume::None},
    {"現況計画減水深", Volume::None},
    {"区画形状の検討", Volume::None},
    {"道路規模の検討", Volume::None},
    {"計画平面図作成", Volume::Area},
    {"面積算定", Volume::Area},
    {"道路用排水路縦断計画", Volume::Area},
    {"計画用水量", Volume::Area},
    {"用水収支計算", Volume::Area},
    {"用水路及び樹枝状管水路", Volume::Area},
    {"管網管水路", Volume::Area},
    {"計画排水量", Volume::Area},
    {"排水路水理計算", Volume::Area},
    {"道路 用排水路標準断面図作成", Volume::Area},
    {"付帯施設設計", Volume::Area},
    {"整地計算", Volume::Area},
    {"暗渠排水施設設計", Volume::Area},
    {"施設設計 数量計算", Volume::Area},
    {"送配水路工 水利計算構造計算", Volume::Length},
    {"付帯工設計", Volume::Length},
    {"送配水路工 数量計算", Volume::Length},
    {"農道橋梁工 設計図作成", Volume::Bridge_Sites},
    {"農道橋梁工 数量計算", Volume::Bridge_Sites},
    {"水管橋工 設計図作成", Volume::Sites},
    {"水管橋 数量計算", Volume::Sites},
    {"県町村道横断工 設計図作成", Volume::Sites},
    {"県町村道横断工 数量計算", Volume::Sites},
    {"河川放流工 設計図作成", Volume::Sites},
    {"河川放流工 数量計算", Volume::Sites},
    {"工事費積算", Volume::Area},
    {"経済効果算定　資料の検討", Volume::None},
    {"増産効果算定", Volume::None},
    {"営農労力節減効果算定", Volume::None},
    {"維持管理費節減効果算定", Volume::None},
    {"経済効果算定", Volume::None},
    {"計画概要書添付図面作成", Volume::Area},
    {"添付素面着色", Volume::Area},
    {"計画概要書作成", Volume::None},
    {"事業計画書作成", Volume::None},
    {"点検照査とりまとめ", Volume::Area},
}};

// Farmland consolidation, detailed design: one processing position. An area position's factor is
// slope × a + offset, a being the area in units of 30 ha.
struct Detailed_Position {
    std::string_view name;
    Volume volume;
    double slope = 0;
    double offset = 0;
};

// Positions 1 to 41. The further steps (Consolidation_Further_Positions) sit among the main steps.
inline constexpr std::array<Detailed_Position, 41> Consolidation_Detailed_Positions = {{
    {"現地踏査", Volume::Area, 0.5, 0.5},
    {"地耐力調査", Volume::Area, 0.7, 0.3},
    {"道路用排水系統調査", Volume::Area, 0.4, 0.6},
    {"現況施設調査", Volume::Area, 0.6, 0.4},
    {"補償物件調査", Volume::Area, 0.4, 0.6},
    {"各種施設の取付点標高測量", Volume::Area, 0.6, 0.4},
    {"各種取付点平面位置調査", Volume::Area, 0.7, 0.3},
    {"資料の検討", Volume::Area, 0.5, 0.5},
    {"区画形状の検討", Volume::Area, 0.4, 0.6},
    {"道路規模の検討", Volume::Area, 0.3, 0.7},
    {"計画平面図作成", Volume::Area, 0.7, 0.3},
    {"面積計算", Volume::Area, 0.6, 0.4},
    {"道路用排水路縦断計画", Volume::Area, 0.9, 0.1},
    {"計画用水量", Volume::Area, 0.4, 0.6},
    {"用水収支計算", Volume::None},
    {"用水路及び樹枝状管水路", Volume::Area, 0.4, 0.6},
    {"管網管水路", Volume::Area, 0.7, 0.3},
    {"計画排水量", Volume::Area, 0.6, 0.4},
    {"排水路水理計算", Volume::Area, 0.4, 0.6},
    {"道路 用排水路標準断面図作成", Volume::Area, 0.6, 0.4},
    {"付帯施設設計", Volume::Area, 0.8, 0.2},
    {"施設設計 整地計算", Volume::Area, 0.7, 0.3},
    {"暗渠排水施設設計", Volume::Area, 0.4, 0.6},
    {"施設設計 数量計算", Volume::Area, 0.7, 0.3},
    {"送配水路工 水利計算構造計算", Volume::Length},
    {"縦断図作成", Volume::Length},
    {"付帯工設計", Volume::Length},
    {"送配水路工　数量計算", Volume::Length},
    {"農道橋梁工 設計図作成", Volume::Sites},
    {"農道橋梁工 数量計算", Volume::Sites},
    {"水管橋工 設計図作成", Volume::Sites},
    {"水管橋 数量計算", Volume::Sites},
    {"用排水施設現況取付工 設計図作成", Volume::Sites},
    {"用排水施設現況取付工 数量計算", Volume::Sites},
    {"県町村道横断工 設計図作成", Volume::Sites},
    {"県町村道横断工 数量計算", Volume::Sites},
    {"河川放流工 設計図作成", Volume::Sites},
    {"河川放流工 数量計算", Volume::Sites},
    {"工事費積算", Volume::Area, 0.9, 0.1},
    {"照査", Volume::None},
    {"点検とりまとめ", Volume::Area, 0.8, 0.2},
}};

// The positions that take the further steps 1 to 8, in order; every other position takes the next main step.
inline constexpr std::array<int, 8> Consolidation_Further_Positions = {9, 10, 12, 14, 15, 18, 23, 41};
// The position whose quantity is always 1 ("照査").
inline constexpr int Consolidation_Check_Position = 40;

// The newer detailed upland list: the positions that take indexes 26, 27 and 28 (checks 30 to 32); every
// other position takes the next index from 1 to 25.
inline constexpr std::array<int, 3> Upland_Added_Positions = {3, 10, 28};

}  // namespace valkaro::norin_sekkei
