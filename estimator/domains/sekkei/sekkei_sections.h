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

namespace valkaro::sekkei {

// ---------------------------------------------------------------------------------------------------------
// Section 1: road design. Each item has two lines; line 2 holds value 77 + n where line 1 holds value n.

inline constexpr std::string_view Road_Row_Name = "道路設計";

enum class Road_Kind { Preliminary_Route, Preliminary, Detailed };

struct Road_Kind_Rule {
    Henka (*terrain)(int);
    Henka (*lanes)(int);  // none for the preliminary route design
    std::span<const double> switch_rates;
};

inline constexpr double Road_Route_Switch_Rates[] = {0.15, 0.05};
inline constexpr double Road_Preliminary_Switch_Rates[] = {0.15, 0.10, 0.05, 0.05, 0.15, 0.05, 0.05};
inline constexpr double Road_Detailed_Switch_Rates[] = {0.25, 0.10, 0.05, 0.10, 0.20,
                                                        0.10, 0.10, 0.10, -0.10};

inline constexpr std::array<Road_Kind_Rule, 3> Road_Kinds = {{
    {Sekkei_Henka_Tikei_Gairyaku, nullptr, Road_Route_Switch_Rates},
    {Sekkei_Henka_Tikei_Yobi, Sekkei_Henka_Syasen_Yobi, Road_Preliminary_Switch_Rates},
    {Sekkei_Henka_Tikei_Syousai, Sekkei_Henka_Syasen_Syousai, Road_Detailed_Switch_Rates},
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

}  // namespace valkaro::sekkei
