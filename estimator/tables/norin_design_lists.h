// The step lists of the agricultural design work that both the labour-table editors' catalogue and the
// design estimate generator name: the farm-road steps, the three upland irrigation step lists, the three
// route-planning step lists of the waterworks and the open-canal steps. Names are kept as the tables'
// catalogue stores them (half-width katakana and the odd long-vowel sign included).
#pragma once

#include <array>
#include <string_view>

namespace valkaro::tables {

// Farm road planning, steps 1 to 19 (index 0 is step 1).
inline constexpr std::array<std::string_view, 19> Farm_Road_Steps = {
    "現地踏査",
    "線形計画・設計基本方針",
    "平面計画",
    "縦横断計画",
    "構造物計画",
    "交差点計画",
    "縦平面図作成",
    "横断面設計図作成",
    "土積図作成",
    "土量配分計画",
    "舗装計画・設計図作成",
    "付帯構造物設計図作成",
    "排水計画・設計",
    "土工・法面工数量計算",
    "付帯小構造物一式",
    "概算工事費積算",
    "施工計画",
    "特別仕様書作成",
    "点検照査とりまとめ",
};

// Upland irrigation, concept design: steps 1 to 28.
inline constexpr std::array<std::string_view, 28> Upland_Concept_Steps = {
    "現地踏査",
    "土壌調査",
    "用水量調査",
    "資料の検討",
    "諸元の検討 単位用水量",
    "諸元の検討 間断日数",
    "ローテーション計画",
    "ｽﾌﾟﾘﾝｸﾗｰ配置の計画",
    "揚配水　基本構想",
    "幹線支線 計画路線の検討",
    "幹線支線 縦断計画図作成",
    "幹線支線 管体構造計算",
    "幹線支線 付帯構造物の設計図作成",
    "幹線支線 数量計算",
    "末端配管 縦断計画図作成",
    "末端配管 水理計算",
    "末端配管 付帯構造物の設計図作成",
    "末端配管 配管計画図作成",
    "末端配管 自動化施設の設計",
    "末端配管 数量計算",
    "ﾌｧｰﾑﾎﾞﾝﾄﾞ 設計図作成",
    "ﾌｧｰﾑﾎﾞﾝﾄﾞ 数量計算",
    "末端加圧機場 設計図作成",
    "末端加圧機場 数量計算",
    "水管橋 設計図作成",
    "水管橋 数量計算",
    "工事費積算",
    "点検照査とりまとめ",
};

// Upland irrigation, basic design: steps 1 to 46.
inline constexpr std::array<std::string_view, 46> Upland_Basic_Steps = {
    "現地踏査",
    "土壌調査",
    "用水量調査",
    "土壌水分特性調査",
    "ｲﾝﾃ－ｸﾚｰﾄの調査",
    "資料収集",
    "資料の検討",
    "諸元の検討 単位用水量(1)",
    "諸元の検討 単位用水量(2)",
    "諸元の検討 間断日数",
    "諸元の検討 用水計画基準年",
    "諸元の検討 水収支計算",
    "かんがい方式の検討",
    "ローテーション計画",
    "ｽﾌﾟﾘﾝｸﾗｰ配置の計画",
    "揚配水　基本構想",
    "幹線支線 計画路線の検討",
    "幹線支線 縦断計画図作成",
    "幹線支線 水理計算",
    "幹線支線 ｳｵｰﾀｰﾊﾝﾏｰ計算",
    "幹線支線 管体構造計算",
    "幹線支線 付帯構造物の設計図作成",
    "幹線支線 数量計算",
    "末端配管 縦断計画図作成",
    "末端配管 水理計算",
    "末端配管 付帯構造物の設計図作成",
    "末端配管 配管計画図作成",
    "末端配管 自動化施設の設計",
    "末端配管 数量計算",
    "ﾌｧｰﾑﾎﾞﾝﾄﾞ 設計図作成",
    "ﾌｧｰﾑﾎﾞﾝﾄﾞ 数量計算",
    "末端加圧機場 設計図作成",
    "末端加圧機場 数量計算",
    "水管橋 設計図作成",
    "水管橋 数量計算",
    "工事費積算",
    "経済効果 資料の検討",
    "増産効果算定",
    "営農労力節減効果算定",
    "維持管理費節減効果算定",
    "経済効果算定",
    "添付図面作成",
    "添付図面着色",
    "計画概要書作成",
    "事業計画書作成",
    "点検照査とりまとめ",
};

// Upland irrigation, detailed design: indexes 1 to 28. The older list ends at 25 with "点検照査とりまとめ"
// (as the catalogue shows it below agricultural edition 2); the newer list names 25 "照査" and adds 26 to 28.
inline constexpr std::array<std::string_view, 28> Upland_Detailed_Steps = {
    "現地踏査",
    "資料の検討",
    "ローテーション計画",
    "ｽﾌﾟﾘﾝｸﾗｰ配置の計画",
    "揚配水　基本構想",
    "幹線支線 計画路線の検討",
    "幹線支線 縦断計画図作成",
    "幹線支線 水理計算",
    "幹線支線 管体構造計算",
    "幹線支線 付帯構造物の設計図作成",
    "幹線支線 数量計算",
    "末端配管 縦断計画図作成",
    "末端配管 水理計算",
    "末端配管 付帯構造物の設計図作成",
    "末端配管 計画図作成",
    "末端配管 自動化施設の設計",
    "末端配管 数量計算",
    "ﾌｧｰﾑﾎﾞﾝﾄﾞ 設計図作成",
    "ﾌｧｰﾑﾎﾞﾝﾄﾞ 数量計算",
    "末端加圧機場 設計図作成",
    "末端加圧機場 数量計算",
    "水管橋 設計図作成",
    "水管橋 数量計算",
    "工事費積算",
    "照査",
    "かんがい方式の検討",
    "ウォーターハンマー計算",
    "点検とりまとめ",
};

// Waterway route planning (Ｑ＜２ to １０≦Ｑ＜１５), every stage: steps 1 to 12.
inline constexpr std::array<std::string_view, 12> Irrigation_Route_Steps = {
    "概略路線の検討",     "概略水理検討",   "現地調査", "資料の検討",
    "取水通水機構の検討", "付帯施設の検討", "水理計算", "路線比較検討",
    "平面縦断図作成",     "水理縦断図作成", "総合検討", "点検照査とりまとめ",
};

// Drainage route planning, every stage: steps 1 to 12.
inline constexpr std::array<std::string_view, 12> Drainage_Route_Steps = {
    "概略路線の検討", "概略水理検討",   "現地調査", "資料の検討",
    "排水機構の検討", "付帯施設の検討", "水理計算", "路線比較検討",
    "平面縦断図作成", "水理縦断図作成", "総合検討", "点検照査とりまとめ",
};

// Pipeline route planning, every stage: steps 1 to 11.
inline constexpr std::array<std::string_view, 11> Pipeline_Route_Steps = {
    "概略路線の検討", "概略水理検討", "現地調査",       "資料の検討", "送通水機構の検討",   "付帯施設の検討",
    "水理計算",       "路線比較検討", "路線計画図作成", "総合検討",   "点検照査とりまとめ",
};

// Open canals, basic and detailed design: steps 1 to 16.
inline constexpr std::array<std::string_view, 16> Open_Canal_Steps = {
    "現地調査",       "資料の検討",     "基本条件の検討", "水路タイプ断面の検討",
    "水理計算",       "水理縦断図作成", "構造計算",       "構造図作成",
    "平面縦断図作成", "土工図作成",     "数量計算",       "施工計画",
    "特別仕様書作成", "概算工事費積算", "総合検討",       "点検照査とりまとめ",
};

}  // namespace valkaro::tables
