// The lists of the design work that both the design forms and the labour-table editors' catalogue name: the
// bridge types (the kinds コンクリート上部工 and 鋼橋上部工) and, of the tunnel design, the portal types and
// the emergency-facility grades. Texts are the lists' own, character for character.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace valkaro::tables {

// Concrete bridge types, tables SEKEK-60 to SEKEK-617.
inline constexpr std::array<std::string_view, 18> Concrete_Bridge_List = {
    "(RC)単純床板橋(～10m)",
    "(RC)単純Ｔ桁橋(5～20m)予備有り",
    "(RC)単純中空床板橋(5～20m)予備あり",
    "(RC)３径間連続中空床板橋(25～70m)予備あり",
    "(RC)３径間連続Ｔ桁橋(30～100m)予備あり",
    "(RC)３径間連続ラーメン橋(10～35m)予備あり",
    "(PC)単純プレテンションＩ桁橋(5～10m)予備有り",
    "(PC)単純プレテンションＴ桁橋(5～35m)予備有り",
    "(PC)プレテンションホロー桁橋(5～30m)予備有り",
    "(PC)単純中空床板橋(10～35m)予備あり",
    "(PC)単純ポストテンションＴ桁橋(15～50m)予備あり",
    "(PC)単純箱桁橋(25～70m)予備あり",
    "(PC)３径間連結プレテンションＴ桁橋(25～85m)予備あり",
    "(PC)３径間連結ポストテンションＴ桁橋(40～120m)予備あり",
    "(PC)斜材付きπ形ラーメン橋(20～65m)予備あり",
    "(PC)３径間連続中空床板橋(35～105m)予備あり",
    "(PC)３径間ポストテンションＴ桁橋(60～195m)予備あり",
    "(PC)３径間連続箱桁橋(65～225m)予備あり",
};

// Steel bridge types as the form lists them: item 17 repeats the text of item 13. The catalogue names the
// seventeen tables SEKEK-70 to SEKEK-716 and so offers the first seventeen (Steel_Bridge_Tables).
inline constexpr std::array<std::string_view, 18> Steel_Bridge_List = {
    "(鋼)単純Ｈ形橋(5～35m)予備有り",
    "(鋼)単純合成Ｈ形橋(5～35m)予備あり",
    "(鋼)単純鈑桁橋(10～40m)予備あり",
    "(鋼)単純合成鈑桁橋(15～50m)予備あり",
    "(鋼)単純鋼床板鈑桁橋(25～85m)予備あり",
    "(鋼)単純箱桁橋(20～75m)予備あり",
    "(鋼)単純合成箱桁橋(25～70m)予備あり",
    "(鋼)単純鋼床版箱桁橋(25～85m)予備あり",
    "(鋼)ゲルバー桁橋(50～195m)予備あり",
    "(鋼)単純トラス橋(35～110m)予備あり",
    "(鋼)３径間連続鈑桁橋(60～195m)予備あり",
    "(鋼)π型ラーメン鈑桁橋(20～90m)予備あり",
    "(鋼)ゲルバートラス橋(120～350m)予備あり",
    "(鋼)３径間連続鋼床版鈑桁橋(70～210m)予備あり",
    "(鋼)３径間連続トラス橋(125～380m)予備あり",
    "(鋼)３径間連続箱桁橋(110～320m)予備あり",
    "(鋼)３径間連続鋼床版箱桁橋(120～420m)予備あり",
    "(鋼)３径間連続鋼床版鈑桁橋(70～210m)予備あり",
};
inline constexpr std::span<const std::string_view> Steel_Bridge_Tables =
    std::span<const std::string_view>(Steel_Bridge_List).first(17);

// Tunnel design, the portals (kind 坑門工設計).
inline constexpr std::array<std::string_view, 2> Portal_Type_List = {"面壁型", "突出型"};
// Tunnel design, the emergency facilities (kind 非常用施設設計): the grades of the tunnel.
inline constexpr std::array<std::string_view, 4> Emergency_Grade_List = {"等級ＡＡ", "等級Ａ", "等級Ｂ",
                                                                         "等級Ｃ"};

}  // namespace valkaro::tables
