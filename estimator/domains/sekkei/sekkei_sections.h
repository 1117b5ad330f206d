// The section tables of the design generators: per section its row name and its items (gate, name,
// labour table, quantity value, unit, rank with a rank switch on, mode), with the extra entries and the
// factor data that go with them. Texts are the result file's own, character for character.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "estimator/domains/sekkei/bukake_sekkei_henka.h"
#include "estimator/domains/sekkei/sekkei_entry.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

namespace valkaro::sekkei {

// ---------------------------------------------------------------------------------------------------------
// Section 1: road design. Each item has two lines; line 2 holds value 77 + n where line 1 holds value n.

inline constexpr std::string_view Road_Row_Name = "道路設計";

enum class Road_Kind { Preliminary_Route, Preliminary, Detailed };

struct Road_Kind_Rule {
    Henka (*terrain)(int);
    Henka (*lanes)(int);  // none for the preliminary route design
    std::span<const double> switch_rates;
    // The form's lists: a class left unchosen takes the rate of their last entry.
    std::span<const std::string_view> terrain_list;
    std::span<const std::string_view> lanes_list;
};

inline constexpr double Road_Route_Switch_Rates[] = {0.15, 0.05};
inline constexpr double Road_Preliminary_Switch_Rates[] = {0.15, 0.10, 0.05, 0.05, 0.15, 0.05, 0.05};
inline constexpr double Road_Detailed_Switch_Rates[] = {0.25, 0.10, 0.05, 0.10, 0.20,
                                                        0.10, 0.10, 0.10, -0.10};

inline constexpr std::array<Road_Kind_Rule, 3> Road_Kinds = {{
    {Sekkei_Henka_Tikei_Gairyaku, nullptr, Road_Route_Switch_Rates, Road_Outline_Terrain_List, {}},
    {Sekkei_Henka_Tikei_Yobi, Sekkei_Henka_Syasen_Yobi, Road_Preliminary_Switch_Rates,
     Road_Preliminary_Terrain_List, Road_Preliminary_Lanes_List},
    {Sekkei_Henka_Tikei_Syousai, Sekkei_Henka_Syasen_Syousai, Road_Detailed_Switch_Rates,
     Road_Detailed_Terrain_List, Road_Detailed_Lanes_List},
}};

// The labels of switches 1 to 9, in slot order.
inline constexpr std::string_view Road_Switch_Labels[] = {
    "暫定計画による補正＝",     "工区毎の成果品分割による補正＝",
    "環境関連施設による補正＝", "特殊法面による補正＝",
    "複断面による補正＝",       "歩道よる補正＝",
    "路床入替による補正＝",     "現道拡幅による補正＝",
    "取付による補正＝"};

struct Road_Item {
    Section_Item base;  // gate: the selection; qty: the value of the length
    Road_Kind kind;
    int terrain;       // value of the terrain class
    int lanes;         // value of the lane class (0: none)
    int first_switch;  // value of switch 1; the others follow
};

inline constexpr Road_Item Road_Items[] = {
    {{1, "道路概略設計（Ａ）", "SEKED-00.bug", 2, "km", 3}, Road_Kind::Preliminary_Route, 1, 0, 3},
    {{2, "道路概略設計（Ｂ）", "SEKED-01.bug", 6, "km", 3}, Road_Kind::Preliminary_Route, 5, 0, 7},
    {{3, "道路予備設計（Ａ）", "SEKED-10.bug", 11, "km", 3}, Road_Kind::Preliminary, 9, 10, 12},
    {{4, "道路予備修正設計（Ａ）", "SEKED-11.bug", 21, "km", 3}, Road_Kind::Preliminary, 19, 20, 22},
    {{5, "道路予備設計（Ｂ）", "SEKED-12.bug", 31, "km", 3}, Road_Kind::Preliminary, 29, 30, 32},
    {{6, "道路予備修正設計（Ｂ）", "SEKED-13.bug", 41, "km", 3}, Road_Kind::Preliminary, 39, 40, 42},
    {{7, "道路詳細設計（Ａ）", "SEKED-20.bug", 51, "km", 1}, Road_Kind::Detailed, 49, 50, 52},
    {{8, "道路詳細設計（Ｂ）", "SEKED-21.bug", 63, "km", 1}, Road_Kind::Detailed, 61, 62, 64},
};

// ---------------------------------------------------------------------------------------------------------
// Sections 2 to 5.

inline constexpr Section_Item Intersection_Items[] = {
    {1, "平面交差点 予備設計", "SEKEC-00.bug", 1, "箇所", 2},
    {2, "平面交差点 詳細設計 予備設計あり", "SEKEC-01.bug", 2, "箇所", 1},
    {3, "平面交差点 詳細設計 予備設計なし", "SEKEC-02.bug", 3, "箇所", 1},
    {4, "ﾀﾞｲﾔﾓﾝﾄﾞ型ＩＣ設計 予備設計", "SEKEC-10.bug", 4, "箇所", 2},
    {5, "ﾀﾞｲﾔﾓﾝﾄﾞ型ＩＣ設計 詳細設計", "SEKEC-11.bug", 5, "箇所", 1},
    {6, "ﾄﾗﾝﾍﾟｯﾄ・ｸﾛｰﾊﾞｰＩＣ設計 予備設計", "SEKEC-20.bug", 6, "箇所", 3},
    {7, "ﾄﾗﾝﾍﾟｯﾄ・ｸﾛｰﾊﾞｰ型ＩＣ設計 詳細設計", "SEKEC-21.bug", 7, "箇所", 2},
};
inline constexpr Section_Table Intersection_Section{"交差点設計", Intersection_Items};

// The quantity of rest facility o is value 2o (its terrain class value 2o - 1).
inline constexpr Section_Item Rest_Facility_Items[] = {
    {1, "ｻｰﾋﾞｽｴﾘｱ 予備設計", "SEKEL-00.bug", 2, "ｋｍ", 2},
    {2, "ﾊﾟｰｷﾝｸﾞｴﾘｱ 予備設計", "SEKEL-01.bug", 4, "ｋｍ", 2},
    {3, "ｻｰﾋﾞｽｴﾘｱ詳細設計 予備設計あり", "SEKEL-10.bug", 6, "ｋｍ", 2},
    {4, "ｻｰﾋﾞｽｴﾘｱ詳細設計 予備設計なし", "SEKEL-11.bug", 8, "ｋｍ", 2},
    {5, "ﾊﾟｰｷﾝｸﾞｴﾘｱ詳細設計 予備設計あり", "SEKEL-12.bug", 10, "ｋｍ", 2},
    {6, "ﾊﾟｰｷﾝｸﾞｴﾘｱ詳細設計 予備設計なし", "SEKEL-13.bug", 12, "ｋｍ", 2},
};
inline constexpr Section_Table Rest_Facility_Section{"道路休憩施設設計", Rest_Facility_Items};

inline constexpr Section_Item Footway_Items[] = {{1, "歩道詳細設計", "SEKES-00.bug", 1, "km", 1}};
inline constexpr Section_Table Footway_Section{"歩道詳細設計", Footway_Items};
inline constexpr Section_Item Footway_Meetings{2, "打合せ", "SEKES-01.bug", 2, "回", 1, 5};

inline constexpr Section_Item Other_Road_Items[] = {
    {1, "取付道路", "SEKEH-00.bug", 1, "m", 1},
    {2, "大型用排水路", "SEKEH-01.bug", 2, "m", 1},
    {3, "座標計算", "SEKEH-02.bug", 3, "km", 1},
};
inline constexpr Section_Table Other_Road_Section{"取付その他設計", Other_Road_Items};

// ---------------------------------------------------------------------------------------------------------
// Sections 7 to 10: slopes, foundations, rockfall fences, avalanche facilities.

inline constexpr Section_Item Slope_Items[] = {
    {1, "予備設計", "SEKET-20.bug", 1, "箇所", 1},
    {2, "場所打ち法枠詳細設計", "SEKET-21.bug", 6, "箇所", 1},
    {3, "ｱﾝｶｰ付場所打ち法枠詳細設計", "SEKET-22.bug", 11, "箇所", 1},
};
inline constexpr Section_Table Slope_Section{"一般構造物　法面工", Slope_Items};
// The field-survey entry of each slope item (its quantity is the item's).
inline constexpr Section_Item Slope_Surveys[] = {
    {0, "予備設計 現地踏査", "SEKET-23.bug", 0, "箇所", 1},
    {0, "場所打ち法枠詳細設計 現地踏査", "SEKET-23.bug", 0, "箇所", 1},
    {0, "ｱﾝｶｰ付場所打ち法枠詳細設計 現地踏査", "SEKET-23.bug", 0, "箇所", 1},
};
static_assert(std::size(Slope_Surveys) == std::size(Slope_Items));

// The quantity of foundation t is value 3t - 2.
inline constexpr Section_Item Foundation_Items[] = {
    {1, "既製杭", "SEKET-30.bug", 1, "箇所", 1},
    {2, "場所打ち杭", "SEKET-31.bug", 4, "箇所", 1},
    {3, "深礎杭", "SEKET-32.bug", 7, "箇所", 1},
};
inline constexpr Section_Table Foundation_Section{"一般構造物　基礎工", Foundation_Items};

// Rockfall fences 1 and 2 (selections 1 and 5); fence o's values count back from b = 21o.
inline constexpr Section_Item Rockfall_Items[] = {
    {1, "落石防護柵", "SEKET-40.bug", 1, "箇所", 1},
    {5, "落石防護柵", "SEKET-40.bug", 22, "箇所", 1},
};
inline constexpr Section_Table Rockfall_Section{"一般構造物　落石防護柵", Rockfall_Items};
struct Rockfall_Extra {
    int switch_back;  // the switch is value b - switch_back
    Section_Item item;
};
inline constexpr Rockfall_Extra Rockfall_Extras[] = {
    {18, {0, "落石防護柵 現地踏査", "SEKET-41.bug", 0, "箇所", 1}},
    {17, {0, "落石防護柵 仮設設計", "SEKET-42.bug", 0, "箇所", 1}},
};

// Avalanche items t = 1 to 3 (selections 2 to 4); item t's values count on from b = 5t.
inline constexpr Section_Item Avalanche_Items[] = {
    {2, "雪崩予防柵", "SEKET-50.bug", 7, "タイプ", 1},
    {3, "雪崩防護柵", "SEKET-50.bug", 12, "タイプ", 1},
    {4, "吊　棚", "SEKET-52.bug", 17, "タイプ", 1},
};
inline constexpr Section_Table Avalanche_Section{"一般構造物　雪崩予防施設", Avalanche_Items};
inline constexpr Section_Item Avalanche_Surveys[] = {
    {0, "雪崩予防柵 現地踏査", "SEKET-51.bug", 0, "タイプ", 1},
    {0, "雪崩防護柵 現地踏査", "SEKET-51.bug", 0, "タイプ", 1},
    {0, "吊棚 現地踏査", "SEKET-53.bug", 0, "タイプ", 1},
};
static_assert(std::size(Avalanche_Surveys) == std::size(Avalanche_Items));

// ---------------------------------------------------------------------------------------------------------
// Sections 11 to 14: bridges.

inline constexpr Section_Item Bridge_Preliminary_Items[] = {
    {1, "橋梁予備設計", "SEKEK-40.bug", 1, "橋", 3},
    {2, "保有水平耐力照査", "SEKEK-41.bug", 3, "基", 1},
    {3, "協議資料作成", "SEKEK-42.bug", 0, "業務", 1},
    {4, "現地踏査", "SEKEK-43.bug", 0, "業務", 1},
};
inline constexpr Section_Table Bridge_Preliminary_Section{"橋梁予備設計", Bridge_Preliminary_Items};
inline constexpr Section_Item Bridge_Preliminary_Meetings{5, "設計協議", "SEKEK-44.bug", 4, "回", 1, 5};

// Ticked by switch values 6, 7, 8, 12 and 13.
inline constexpr Section_Item Bridge_Detailed_Items[] = {
    {6, "座標計算", "SEKEK-50.bug", 10, "橋", 1},
    {7, "施工計画", "SEKEK-51.bug", 10, "橋", 1},
    {8, "現地踏査", "SEKEK-52.bug", 0, "業務", 1},
    {12, "動的照査", "SEKEK-54.bug", 10, "橋", 1},
    {13, "関係機関との協議資料作成", "SEKEK-55.bug", 0, "業務", 1},
};
inline constexpr Section_Table Bridge_Detailed_Section{"橋梁詳細設計", Bridge_Detailed_Items};
inline constexpr Section_Item Bridge_Detailed_Meetings{9, "設計協議", "SEKEK-53.bug", 11, "回", 1, 5};

inline constexpr std::string_view Superstructure_Row_Name = "橋梁上部工";

// Bridge types by list position: concrete (tables SEKEK-60 to SEKEK-617) and steel (SEKEK-70 to SEKEK-716).
// These are the statement's sheet titles, which leave out the preliminary-design notes ("予備有り",
// "予備あり") that the form's and the catalogue's lists carry (tables/design_lists.h): kept apart on purpose.
inline constexpr std::string_view Concrete_Bridge_Types[] = {
    "(RC)単純床板橋(～10m)",
    "(RC)単純Ｔ桁橋(5～20m)",
    "(RC)単純中空床板橋(5～20m)",
    "(RC)３径間連続中空床板橋(25～70m)",
    "(RC)３径間連続Ｔ桁橋(30～100m)",
    "(RC)３径間連続ラーメン橋(10～35m)",
    "(PC)単純プレテンションＩ桁橋(5～10m)",
    "(PC)単純プレテンションＴ桁橋(5～35m)",
    "(PC)プレテンションホロー桁橋(5～30m)",
    "(PC)単純中空床板橋(10～35m)",
    "(PC)単純ポストテンションＴ桁橋(15～50m)",
    "(PC)単純箱桁橋(25～70m)",
    "(PC)３径間連結プレテンションＴ桁橋(25～85m)",
    "(PC)３径間連結ポストテンションＴ桁橋(40～120m)",
    "(PC)斜材付きπ形ラーメン橋(20～65m)",
    "(PC)３径間連続中空床板橋(35～105m)",
    "(PC)３径間ポストテンションＴ桁橋(60～195m)",
    "(PC)３径間連続箱桁橋(65～225m)",
};
inline constexpr std::string_view Steel_Bridge_Types[] = {
    "(鋼)単純Ｈ形橋(5～35m)",
    "(鋼)単純合成Ｈ形橋(5～35m)",
    "(鋼)単純鈑桁橋(10～40m)",
    "(鋼)単純合成鈑桁橋(15～50m)",
    "(鋼)単純鋼床板鈑桁橋(25～85m)",
    "(鋼)単純箱桁橋(20～75m)",
    "(鋼)単純合成箱桁橋(25～70m)",
    "(鋼)単純鋼床版箱桁橋(25～85m)",
    "(鋼)ゲルバー桁橋(50～195m)",
    "(鋼)単純トラス橋(35～110m)",
    "(鋼)３径間連続鈑桁橋(60～195m)",
    "(鋼)π型ラーメン鈑桁橋(20～90m)",
    "(鋼)ゲルバートラス橋(120～350m)",
    "(鋼)３径間連続鋼床版鈑桁橋(70～210m)",
    "(鋼)３径間連続トラス橋(125～380m)",
    "(鋼)３径間連続箱桁橋(110～320m)",
    "(鋼)３径間連続鋼床版箱桁橋(120～420m)",
};

inline std::span<const std::string_view> Bridge_Types(bool steel) {
    if (steel) return Steel_Bridge_Types;
    return Concrete_Bridge_Types;
}

// The name of a listed bridge type.
inline std::string_view Superstructure_Type_Name(bool steel, int type) {
    return Bridge_Types(steel)[static_cast<std::size_t>(type)];
}

// The rank of a listed bridge type when a rank switch is on.
inline int Superstructure_Rank(bool steel, int type) {
    if (steel) {
        if (type == 13 || type == 16) return 3;
        return type == 9 || type <= 4 ? 1 : 2;
    }
    if (type == 14 || type == 16 || type == 17) return 3;
    return (type >= 6 && type <= 8) || type <= 2 ? 1 : 2;
}

// How the end of the run names a bridge whose type has no table ("１）上部工" to "５）上部工" on the form).
inline std::string Superstructure_Unpriced(int bridge, bool steel, int type) {
    static constexpr std::string_view digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string text = "橋梁上部工 " + std::string(digits[bridge % 10]) + "）上部工: ";
    if (type < 0) return text + "橋種類が選ばれていません";
    return text + (steel ? "鋼橋上部工" : "ｺﾝｸﾘｰﾄ上部工") + "の橋種類 " + std::to_string(type + 1) +
           " 番目には歩掛がありません";
}

// Abutments and their foundations (the record "$SEKI_KYODAI1").
inline constexpr Section_Item Abutment_Items[] = {
    {1, "重力式橋台", "SEKEK-00.bug", 1, "ヶ所", 1},
    {2, "逆Ｔ式橋台", "SEKEK-01.bug", 2, "ヶ所", 1},
    {3, "控え式橋台", "SEKEK-02.bug", 3, "ヶ所", 2},
    {4, "ラーメン式橋台", "SEKEK-03.bug", 4, "ヶ所", 2},
    {5, "箱式橋台", "SEKEK-04.bug", 5, "ヶ所", 2},
    {6, "ラーメン式橋台（２方向）", "SEKEK-05.bug", 6, "ヶ所", 2},
    {10, "橋台の体力照査", "SEKEK-06.bug", 25, "ヶ所", 2},
    {7, "既製杭", "SEKEK-20.bug", 7, "ヶ所", 2},
    {8, "場所打ち杭", "SEKEK-21.bug", 8, "ヶ所", 3},
    {9, "深礎杭", "SEKEK-22.bug", 9, "ヶ所", 2},
    {11, "橋台基礎の体力照査", "SEKEK-23.bug", 27, "ヶ所", 2},
};
inline constexpr Section_Table Abutment_Section{"橋梁設計 橋台", Abutment_Items};
// The similar-structure and standard-design switch values of each abutment item (0: none).
struct Abutment_Switches {
    int similar;
    int standard;
};
inline constexpr Abutment_Switches Abutment_Switch_Values[] = {
    {16, 10}, {17, 11}, {18, 12}, {19, 13}, {20, 14}, {21, 15}, {26, 0}, {22, 0}, {23, 0}, {24, 0}, {28, 0},
};
static_assert(std::size(Abutment_Switch_Values) == std::size(Abutment_Items));

// ---------------------------------------------------------------------------------------------------------
// Sekkei_Generate2.

inline constexpr std::string_view Mon_Row_Name = "一般構造物　門型ﾗｰﾒﾝ・箱型函渠";
inline constexpr std::string_view Wall_Row_Name = "一般構造物　擁壁・補強土設計";

// The labour table of portal-frame item k (1 to 5) and of every field survey of those items.
inline std::string Mon_Table(int item) {
    return "SEKET-0" + std::to_string(item - 1) + ".bug";
}
inline constexpr std::string_view Mon_Survey_Table = "SEKET-05.bug";

// The labour tables of a retaining-wall item and of its field survey (the crib wall's is the portal
// frames').
inline std::string Wall_Table(char file_digit) {
    return std::string("SEKET-1") + file_digit + ".bug";
}
inline std::string_view Wall_Survey_Table(int item) {
    return item == 6 ? "SEKET-05.bug" : "SEKET-17.bug";
}

// ---------------------------------------------------------------------------------------------------------
// Sekkei_Generate1, sections 1 to 3: piers, erection, pedestrian overpasses.

inline constexpr Section_Item Pier_Items[] = {
    {1, "重力式橋脚", "SEKEK-10.bug", 1, "ヶ所", 1},
    {2, "逆Ｔ式橋脚", "SEKEK-11.bug", 2, "ヶ所", 1},
    {3, "２柱式橋脚", "SEKEK-12.bug", 3, "ヶ所", 1},
    {4, "張出式橋脚", "SEKEK-13.bug", 4, "ヶ所", 1},
    {5, "ラーメン式橋脚", "SEKEK-14.bug", 5, "ヶ所", 2},
    {6, "ＳＲＣ橋脚", "SEKEK-15.bug", 6, "ヶ所", 2},
    {7, "既製杭", "SEKEK-30.bug", 7, "ヶ所", 2},
    {8, "場所打ち杭", "SEKEK-31.bug", 8, "ヶ所", 2},
    {9, "深礎杭", "SEKEK-32.bug", 9, "ヶ所", 3},
    {10, "井　筒", "SEKEK-33.bug", 10, "ヶ所", 3},
    {11, "鋼管矢板ウェル", "SEKEK-34.bug", 11, "ヶ所", 3},
    {12, "ﾆｭｰﾏﾝﾁｯｸｹｰｿﾝ", "SEKEK-35.bug", 12, "ヶ所", 3},
};
inline constexpr Section_Table Pier_Section{"橋梁設計 橋脚", Pier_Items};

inline constexpr Section_Item Erection_Items[] = {
    {1, "架設工", "SEKEK-80.bug", 0, "工法", 2}, {2, "架設工", "SEKEK-80.bug", 0, "工法", 2},
    {3, "架設工", "SEKEK-80.bug", 0, "工法", 2}, {4, "架設工", "SEKEK-80.bug", 0, "工法", 2},
    {5, "架設工", "SEKEK-80.bug", 0, "工法", 2},
};
inline constexpr Section_Table Erection_Section{"架設工", Erection_Items};

// Overpasses 1 to 3 (each a block of fifteen values counted back from b = 15k), field survey, meetings.
inline constexpr Section_Item Overpass_Items[] = {
    {1, "横断歩道橋詳細設計", "SEKEK-90.bug", 0, "橋", 2},
    {2, "横断歩道橋詳細設計", "SEKEK-90.bug", 0, "橋", 2},
    {3, "横断歩道橋詳細設計", "SEKEK-90.bug", 0, "橋", 2},
    {4, "現地踏査", "SEKEK-91.bug", 0, "業務", 1},
    {5, "設計協議", "SEKEK-92.bug", 46, "回", 1, 5},
};
inline constexpr Section_Table Overpass_Section{"横断歩道橋詳細設計", Overpass_Items};

// Pile entries by pile type (list position from 0), from the abutment-foundation or the general
// foundation tables.
inline constexpr std::string_view Pile_Titles[] = {"既製杭", "場所打ち杭", "深礎杭"};
inline std::string Pile_Table(bool abutment_tables, int type) {
    return (abutment_tables ? "SEKEK-2" : "SEKET-3") + std::to_string(type) + ".bug";
}

// ---------------------------------------------------------------------------------------------------------
// Sections 4 and 5: underground crossings and tunnels.

inline constexpr Section_Item Crossing_Items[] = {
    {1, "設計計画", "SEKEG-00.bug", 2, "箇所", 2},     {2, "現地踏査", "SEKEG-01.bug", 2, "箇所", 2},
    {3, "本体設計", "SEKEG-02.bug", 2, "箇所", 2},     {4, "景観検討", "SEKEG-03.bug", 2, "箇所", 2},
    {5, "付属施設設計", "SEKEG-04.bug", 2, "箇所", 2}, {6, "上屋設計", "SEKEG-05.bug", 2, "箇所", 2},
    {7, "施工計画", "SEKEG-06.bug", 2, "箇所", 2},     {8, "設計図", "SEKEG-07.bug", 2, "箇所", 2},
    {9, "数量計算", "SEKEG-08.bug", 2, "箇所", 2},     {10, "照査", "SEKEG-09.bug", 2, "箇所", 2},
    {11, "報告書作成", "SEKEG-010.bug", 2, "箇所", 2}, {12, "設計協議", "SEKEG-011.bug", 1, "回", 1, 5},
};
inline constexpr Section_Table Crossing_Section{"地下横断歩道設計", Crossing_Items};

// Stages 5 and 10 take their table and name from the portal type and the emergency-facility grade.
inline constexpr Section_Item Tunnel_Items[] = {
    {1, "設計計画", "SEKEM-00.bug", 1, "業務", 1},
    {2, "現地踏査", "SEKEM-10.bug", 2, "業務", 1},
    {3, "設計条件の確認", "SEKEM-20.bug", 3, "業務", 1},
    {4, "本体工設計", "SEKEM-30.bug", 4, "断面", 1},
    {5, "坑門工設計", "SEKEM-40.bug", 5, "坑口", 1},
    {6, "坑門工比較設計", "SEKEM-50.bug", 6, "坑口", 1},
    {7, "防水工設計", "SEKEM-60.bug", 7, "断面", 1},
    {8, "排水工計画", "SEKEM-70.bug", 8, "業務", 1},
    {9, "舗装工設計", "SEKEM-80.bug", 9, "業務", 1},
    {10, "非常用施設設計", "SEKEM-90.bug", 10, "業務", 1},
    {11, "施工計画・仮設備計画", "SEKEM-100.bug", 11, "業務", 1},
    {12, "換気検討", "SEKEM-110.bug", 12, "業務", 1},
    {13, "照査", "SEKEM-120.bug", 13, "業務", 1},
    {14, "設計協議", "SEKEM-130.bug", 14, "回数", 1, 5},
};
inline constexpr Section_Table Tunnel_Section{"トンネル設計", Tunnel_Items};
inline constexpr std::string_view Tunnel_Portal_Titles[] = {"坑門工設計 面壁型", "坑門工設計 突出型"};
inline constexpr std::string_view Tunnel_Emergency_Titles[] = {
    "非常用施設設計 等級ＡＡ", "非常用施設設計 等級Ａ", "非常用施設設計 等級Ｂ", "非常用施設設計 等級Ｃ"};
// The tables of the portal design by portal type (0 wall type, 1 protruding) and of the emergency
// facilities by grade (0 AA to 3 C).
inline std::string Tunnel_Portal_Table(int type) {
    return "SEKEM-4" + std::to_string(type) + ".bug";
}
inline std::string Tunnel_Emergency_Table(int grade) {
    return "SEKEM-9" + std::to_string(grade) + ".bug";
}

// The tunnel-length factor W by the tunnel length (km); none beyond 0.7 km.
struct Length_Step {
    double up_to;
    double factor;
};
inline constexpr Length_Step Tunnel_Length_Steps[] = {
    {0.1, 0.5}, {0.2, 0.6}, {0.3, 0.7}, {0.5, 0.8}, {0.7, 0.9}};

// ---------------------------------------------------------------------------------------------------------
// Sections 6 to 10: utility tunnels and cable ducts.

inline constexpr Section_Item Utility_Preliminary_Items[] = {{1, "予備設計", "SEKEA-00.bug", 1, "ヶ所", 2}};
inline constexpr Section_Table Utility_Preliminary_Section{"共同溝予備設計", Utility_Preliminary_Items};

inline constexpr Section_Item Utility_Detailed_Items[] = {
    {2, "設計計画", "SEKEA-10.bug", 0, "ヶ所", 1},
    {3, "全体計画", "SEKEA-11.bug", 3, "ヶ所", 1},
    {4, "一部断面設計", "SEKEA-12.bug", 18, "ヶ所", 1},
    {5, "換気口設計", "SEKEA-13.bug", 21, "ヶ所", 1},
    {6, "仮設構造物断面設計", "SEKEA-14.bug", 22, "ヶ所", 1},
    {7, "特殊部設計", "SEKEA-15.bug", 24, "ヶ所", 1},
    {8, "施工計画", "SEKEA-16.bug", 0, "ヶ所", 1},
    {9, "照査", "SEKEA-17.bug", 0, "ヶ所", 1},
    {10, "報告書作成", "SEKEA-18.bug", 0, "ヶ所", 1},
};
inline constexpr Section_Table Utility_Detailed_Section{"共同溝詳細設計", Utility_Detailed_Items};

// The corrections of overall planning, in slot order: a switch that is on (or, for the preliminary
// results, off), or a count above or away from its standard, with its rate (per unit of the difference for
// a count).
enum class Planning_Test { Off, On, Above, Differs };
struct Planning_Condition {
    int value;
    Planning_Test test;
    double standard;
    std::string_view label;
    double rate;
};
inline constexpr Planning_Condition Utility_Planning_Conditions[] = {
    {4, Planning_Test::Off, 0, "予備設計無しによる補正＝", 0.45},
    {5, Planning_Test::Above, 2, "参加企業数による補正＝", 0.25},
    {6, Planning_Test::On, 0, "市街地以外による補正＝", -0.1},
    {7, Planning_Test::On, 0, "新設・改築道路による補正＝", -0.1},
    {8, Planning_Test::On, 0, "同調工事有による補正＝", 0.2},
    {9, Planning_Test::Differs, 8, "断面設計数による補正＝", 0.2},
    {10, Planning_Test::On, 0, "交差物件有による補正＝", 0.1},
    {11, Planning_Test::On, 0, "近接施工による補正＝", 0.1},
    {12, Planning_Test::On, 0, "本体縦断検討有による補正＝", 0.05},
    {13, Planning_Test::On, 0, "大規模山留検討有による補正＝", 0.05},
    {14, Planning_Test::On, 0, "耐震検討有による補正＝", 0.05},
    {15, Planning_Test::On, 0, "プレキャスト工法による補正＝", 0.05},
    {16, Planning_Test::On, 0, "その他による補正＝", 0.05},
};

inline constexpr Section_Item Shield_Items[] = {
    {11, "詳細設計", "SEKEA-20.bug", 26, "ヶ所", 2},
    {12, "立杭設計", "SEKEA-21.bug", 27, "ヶ所", 2},
};
inline constexpr Section_Table Shield_Section{"シールド共同溝詳細設計", Shield_Items};

inline constexpr Section_Item Duct_Preliminary_Items[] = {
    {1, "予備設計", "SEKEB-00.bug", 1, "ヶ所", 2},
    {2, "打合せ協議", "SEKEB-01.bug", 4, "回", 2, 5},
    {3, "関連機関との協議", "SEKEB-02.bug", 5, "回", 2},
};
inline constexpr Section_Table Duct_Preliminary_Section{"電線共同溝　予備設計", Duct_Preliminary_Items};

inline constexpr Section_Item Duct_Detailed_Items[] = {
    {4, "全体設計", "SEKEB-10.bug", 6, "ヶ所", 1},
    {5, "管路部詳細設計", "SEKEB-11.bug", 9, "ケース", 1},
    {6, "特殊部詳細設計", "SEKEB-12.bug", 10, "ケース", 1},
    {7, "地上機器部詳細設計", "SEKEB-13.bug", 11, "ケース", 1},
    {8, "仮設構造物詳細設計", "SEKEB-14.bug", 12, "ケース", 1},
    {10, "打合せ協議", "SEKEB-15.bug", 13, "回", 1, 5},
    {11, "関連機関との協議", "SEKEB-16.bug", 14, "回", 1},
};
inline constexpr Section_Table Duct_Detailed_Section{"電線共同溝　詳細設計", Duct_Detailed_Items};

// ---------------------------------------------------------------------------------------------------------
// Sections 11 and 12: temporary structures.

inline constexpr Section_Item Retaining_Work_Items[] = {
    {1, "自立式", "SEKEI-00.bug", 1, "基", 2},
    {2, "切梁式", "SEKEI-01.bug", 2, "基", 2},
    {3, "アンカー式", "SEKEI-01.bug", 5, "基", 2},
    {4, "タイロッド式", "SEKEI-02.bug", 7, "基", 2},
};
inline constexpr Section_Table Retaining_Work_Section{"仮設構造物", Retaining_Work_Items};

// Temporary-bridge row r: the number of bridges is value 8 + 3r.
inline constexpr Section_Item Temporary_Bridge_Items[] = {
    {5, "一般通行用仮橋", "SEKEI-10.bug", 11, "橋", 2},
    {6, "一般通行用仮橋", "SEKEI-10.bug", 14, "橋", 2},
    {7, "工事用仮橋、仮桟橋", "SEKEI-11.bug", 17, "橋", 2},
    {8, "工事用仮橋、仮桟橋", "SEKEI-11.bug", 20, "橋", 2},
};
inline constexpr Section_Table Temporary_Bridge_Section{"仮設構造物", Temporary_Bridge_Items};

// ---------------------------------------------------------------------------------------------------------
// Sections 13 to 18: river structures and erosion control.

// Revetments 1 and 2 take their name and table from their bank choice.
inline constexpr Section_Item Revetment_Items[] = {
    {1, "護岸詳細設計", "SEKEE-00.bug", 1, "ｍ", 1},
    {2, "護岸詳細設計", "SEKEE-00.bug", 7, "ｍ", 1},
    {3, "設計協議", "SEKEE-02.bug", 6, "回", 1, 5},
};
inline constexpr Section_Table Revetment_Section{"河川構造物", Revetment_Items};
inline std::string_view Revetment_Table(bool one_bank) {
    return one_bank ? "SEKEE-00.bug" : "SEKEE-01.bug";
}

// The detailed design takes its name and table from the structure type.
inline constexpr Section_Item Sluice_Items[] = {
    {1, "予備設計", "SEKEE-10.bug", 1, "箇所", 2},
    {2, "詳細設計 柔構造形式", "SEKEE-11.bug", 3, "箇所", 1},
    {3, "設計協議", "SEKEE-14.bug", 11, "回", 1, 5},
};
inline constexpr Section_Table Sluice_Section{"河川構造物", Sluice_Items};
// The detailed design's table by structure type (list position from 0).
inline std::string Sluice_Table(int type) {
    return "SEKEE-1" + std::to_string(type + 1) + ".bug";
}

// Gates: selection n, or for the drawing and meeting rows value -n (rounded) being 1.
inline constexpr Section_Item Pump_Station_Items[] = {
    {1, "排水機場 予備設計", "SEKEE-20.bug", 1, "m3/s", 1},
    {-2, "排水機場 パース作成", "SEKEE-20.bug", 3, "タイプ数", 1},
    {-4, "排水機場 設計協議", "SEKEE-21.bug", 5, "回", 1, 5},
    {2, "排水機場 詳細設計", "SEKEE-22.bug", 6, "m3/s", 1},
    {-7, "排水機場 パース作成", "SEKEE-22.bug", 8, "タイプ数", 1},
    {-9, "排水機場 設計協議", "SEKEE-23.bug", 10, "回", 1, 5},
};
inline constexpr Section_Table Pump_Station_Section{"河川構造物 排水機場", Pump_Station_Items};

inline constexpr Section_Item Sabo_Dam_Items[] = {
    {1, "砂防ダム予備設計", "SEKEF-00.bug", 1, "基", 2},
    {2, "設計協議", "SEKEF-01.bug", 3, "回", 1, 5},
    {3, "砂防ダム詳細設計", "SEKEF-10.bug", 4, "基", 1},
    {4, "設計協議", "SEKEF-11.bug", 6, "回", 1, 5},
};
inline constexpr Section_Table Sabo_Dam_Section{"砂防ダム設計", Sabo_Dam_Items};

inline constexpr Section_Item Driftwood_Items[] = {
    {1, "流木対策調査", "SEKEF-20.bug", 1, "業務", 1},
    {2, "流木対策調査 設計協議", "SEKEF-21.bug", 2, "回", 1, 5},
    {3, "流木対策実施設計", "SEKEF-22.bug", 3, "業務", 1},
    {4, "流木対策実施設計 設計協議", "SEKEF-23.bug", 4, "回", 1, 5},
    {5, "流木対策工予備設計", "SEKEF-24.bug", 5, "業務", 1},
    {6, "流木対策工予備設計 設計協議", "SEKEF-25.bug", 6, "回", 1, 5},
    {7, "流木対策工詳細設計", "SEKEF-26.bug", 7, "業務", 1},
    {8, "流木対策工詳細設計 設計協議", "SEKEF-27.bug", 8, "回", 1, 5},
};
inline constexpr Section_Table Driftwood_Section{"流木対策工の設計", Driftwood_Items};

// Items 2 to 4 take their quantity from their counts (value j) as 1 + (count - 1) x the item's step.
inline constexpr Section_Item Channel_Items[] = {
    {1, "流路工詳細設計", "SEKEF-30.bug", 0, "箇所", 1}, {2, "床固工設計", "SEKEF-31.bug", 0, "箇所", 1},
    {3, "帯工設計", "SEKEF-32.bug", 0, "箇所", 1},       {4, "取水・排水工設計", "SEKEF-33.bug", 0, "基", 1},
    {5, "現地踏査", "SEKEF-34.bug", 0, "箇所", 1},       {6, "管理用道路設計", "SEKEF-35.bug", 0, "箇所", 1},
    {7, "景観設計", "SEKEF-36.bug", 0, "箇所", 1},       {8, "設計協議", "SEKEF-37.bug", 5, "回", 1, 5},
};
inline constexpr Section_Table Channel_Section{"流路工の設計", Channel_Items};
inline constexpr double Channel_Count_Steps[] = {0, 0, 0.23, 0.23, 0.26, 0, 0, 0, 0};  // by item 1 to 8

}  // namespace valkaro::sekkei
