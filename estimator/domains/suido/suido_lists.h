// The lists of the water-supply forms, each written once: the forms fill their combos and caption their
// check boxes from them, and the estimate names the work steps and kinds it hands to the engine from the
// same texts where they are the same.
#pragma once

#include <span>
#include <string_view>

#include "estimator/tables/suido_lists.h"

namespace valkaro::suido {

// Pipe diameters (mm) of the open-cut rows: new and relaying detailed designs, simplified design, large.
inline constexpr std::string_view Small_Diameters[] = {"350", "300", "250", "200", "150", "100以下"};
inline constexpr std::string_view Simplified_Diameters[] = {"250", "200", "150", "100", "75", "50"};
inline constexpr std::string_view Large_Diameters[] = {"400～700", "800",  "900",  "1000",    "1100",
                                                       "1200",     "1350", "1500", "1600以上"};
// Bedding depth (床付深さ).
inline constexpr std::string_view Depth_Choices[] = {"一定", "変化"};

// Difficulty lists of the open-cut correction dialog and of pipe jacking.
inline constexpr std::string_view Region_Choices[] = {
    "主として郊外又は住宅数少量", "主として小市街地又は住居地区", "主として商業地区又は住宅密集地"};
inline constexpr std::string_view Road_Width_Choices[] = {"広　　い", "標　　準", "狭　　い"};
inline constexpr std::string_view Buried_Choices[] = {"な　　し", "あ　　り", "多　　い"};
// Soil: the open-cut dialog lists all three; pipe jacking only the last two.
inline constexpr std::string_view Soil_Choices[] = {"検討しない", "部分的に検討を要する",
                                                    "大部分が検討を要する"};
inline constexpr std::span<const std::string_view> Jacking_Soil_Choices = std::span(Soil_Choices).subspan(1);

// Difficulty lists of the shield form.
inline constexpr std::string_view Shield_Region_Choices[] = {"郊外地・住宅少数", "小市街地・住居地区",
                                                             "商業地・住宅密集"};
inline constexpr std::string_view Shield_Soil_Choices[] = {"特に検討を要しない", "区間の一部検討",
                                                           "区間の全部検討"};
inline constexpr std::string_view Shaft_Method_Choices[] = {
    "一般の仮設土留に夜築造", "連続壁場所打杭圧入杭工法", "ケーソン工法・凍結工法"};
inline constexpr std::string_view Shield_Method_Choices[] = {"開放形方式・半機械方式", "ブラインド方式",
                                                             "泥水泥土方式・部分圧気方式"};
inline constexpr std::string_view Shield_Other_Choices[] = {"土被１０ｍ未満", "土被２０ｍ未満",
                                                            "土被２０ｍ以上", "鉄道、河川の横断"};
// The option pairs of the shield form, each under its frame's caption, stored 1 and 2 (0: neither chosen).
struct Option_Pair_List {
    std::string_view caption;
    std::string_view options[2];
};
inline constexpr Option_Pair_List Shaft_Kinds{"３）立杭種類", {"本設立杭", "仮設立杭"}};
inline constexpr Option_Pair_List Shaft_Classes{"４）立杭区分", {"標　　準", "特　　殊"}};
inline constexpr Option_Pair_List Lining_Forms{"６）２次覆工の形状",
                                               {"点検通路・区分使用方式", "ｺﾝｸﾘｰﾄ充填方式"}};

// Work steps (作業項目). Open cut takes the first six of the pipe-jacking steps.
inline constexpr std::string_view Jacking_Steps[] = {"現地調査", "設計計画", "各種計算", "図面作成",
                                                     "数量計算", "審査",     "配管設計"};
inline constexpr std::span<const std::string_view> Open_Cut_Steps = std::span(Jacking_Steps).first(6);
// The shield form's tick boxes spell the shafts "立杭"; the estimate's step names are its own.
inline constexpr std::string_view Shield_Step_Captions[] = {
    "現地調査", "設計計画", "発進立杭", "到達立杭", "１次覆工", "２次覆工", "図面作成", "数量計算", "審査"};
inline constexpr std::string_view Reservoir_Basic_Steps[] = {
    "基本条件の確認", "維持管理方法の検討", "配置計画検討",     "施設設計",
    "水位関係検討",   "施工方式比較検討",   "基本設計図書作成", "審査"};
inline constexpr std::string_view Reservoir_Detail_Step_Captions[] = {"設計計画", "計　　　算", "設計図作成",
                                                                      "数量計算", "審　　　査"};
inline constexpr std::string_view Pump_Basic_Steps[] = {
    "基本条件の確認", "維持管理方法の検討", "配置計画検討", "施設設計",        "水理検討",
    "施工方法の検討", "基本設計図書作成",   "審査",         "ポンプ場施設設計"};
inline constexpr std::string_view Pump_Detail_Step_Captions[] = {"設計計画", "各種計算", "設計図作成",
                                                                 "数量計算", "審　　査"};

// Kinds of facility (種別) and trades (工種).
inline constexpr std::string_view Reservoir_Kinds[] = {"配水池・調整池", "場内配管", "場内整備"};
using tables::Reservoir_Trades;  // the labour-table catalogue's
// The detailed pump design adds "ポンプ場施設設計" to the five kinds of the basic design.
inline constexpr std::string_view Pump_Kinds[] = {"ポンプ施設", "自家発電施設", "塩素注入施設",
                                                  "場内配管",   "場内整備",     "ポンプ場施設設計"};
inline constexpr std::span<const std::string_view> Pump_Basic_Kinds = std::span(Pump_Kinds).first(5);
inline constexpr std::string_view Pump_Trade_Captions[] = {"土　木", "建　築", "機　械", "電　気"};

// Structure types of the basic reservoir design and excavation depths of the detailed designs.
inline constexpr std::string_view Structure_Type_Caption = "１）構造種類";
inline constexpr std::string_view Structure_Types[] = {"ＲＣ", "ＰＣ", "鋼製"};
inline constexpr std::string_view Excavation_Depths[] = {"大きい(5m以上10m未満)", "極めて深い(10m以上)"};

}  // namespace valkaro::suido
