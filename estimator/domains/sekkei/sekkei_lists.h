// The entries of the design forms' lists, in list order: a design record stores the position of the chosen
// entry, and whatever reads the record back as words (the input-data sheet) takes them from here. Plain data.
#pragma once

#include <string_view>

#include "estimator/tables/design_lists.h"

namespace valkaro::sekkei {

// Design conditions.
inline constexpr std::string_view Contractor_List[] = {"コンサルタント", "財団法人"};

// Road design: terrain by kind of design (the detailed lists put 山地 before 市街地) and lanes.
inline constexpr std::string_view Road_Outline_Terrain_List[] = {"平地=0%", "丘陵地=5%", "市街地=10%",
                                                                 "山地=10%", "急峻山地=20%"};
inline constexpr std::string_view Road_Preliminary_Terrain_List[] = {"平地=0%", "丘陵地=5%", "市街地=15%",
                                                                     "山地=15%", "急峻山地=25%"};
inline constexpr std::string_view Road_Detailed_Terrain_List[] = {"平地=0%", "丘陵地=10%", "山地=15%",
                                                                  "市街地=20%", "急峻山地=30%"};
inline constexpr std::string_view Road_Preliminary_Lanes_List[] = {"1～2=-5%", "3～4=0%", "5～6=5%",
                                                                   "7～8=10%"};
inline constexpr std::string_view Road_Detailed_Lanes_List[] = {"1～2=-5%", "3～4=0%", "5=5%", "6～7=10%",
                                                                "8=15%"};

// Road rest facilities: terrain.
inline constexpr std::string_view Rest_Area_Terrain_List[] = {"平地=0%", "丘陵地=0%", "山地=15%",
                                                              "急峻山地=30%"};

// Portal frames and box culverts: the work items of the form and its older page, cross-section shape, skew
// angle, wing design.
inline constexpr std::string_view Portal_Item_List[] = {"１）予備設計", "２）門型ラーメン詳細設計",
                                                        "３）箱型函渠", "４）ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｳｲﾝｸﾞの取付設計",
                                                        "５）ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽ割付一般図"};
inline constexpr std::string_view Portal_Shape_List[] = {"１連１層　　0%", "１連２層　　60%",
                                                         "２連１層　　60%", "３連１層　　120%"};
inline constexpr std::string_view Portal_Skew_List[] = {"θ=90　　　　　0%", "70≦θ<90　+10%",
                                                        "θ<70　　　　+30%"};
inline constexpr std::string_view Portal_Wing_List[] = {"無し　　　0%", "片側　　+30%", "両側　　+60%"};

// U-shaped retaining walls: shape correction.
inline constexpr std::string_view U_Wall_Shape_List[] = {"なし　+0%", "壁高左右異なる　+30%",
                                                         "天端に張出し　　+30%", "壁高左右異+張出し　+60%"};

// Slope works: area of one cross-section.
inline constexpr std::string_view Slope_Area_List[] = {"1000m2未満　0%", "1000m2以上　+20%"};

// Bridge superstructures: the kind, in the form's own half-width "ｺﾝｸﾘｰﾄ上部工" where the catalogue's kind
// reads "コンクリート上部工", and the bridge types of each kind, which the labour-table catalogue lists too.
inline constexpr std::string_view Superstructure_Kind_List[] = {"ｺﾝｸﾘｰﾄ上部工", "鋼橋上部工"};
using tables::Concrete_Bridge_List;
using tables::Steel_Bridge_List;

// Tunnels and utility tunnels.
using tables::Emergency_Grade_List;  // the labour-table catalogue's
using tables::Portal_Type_List;      // the labour-table catalogue's
inline constexpr std::string_view None_Present_List[] = {"無", "有"};
inline constexpr std::string_view Urban_List[] = {"市街地", "以外"};
inline constexpr std::string_view Existing_Road_List[] = {"既設道路", "新設改築"};

// River structures: the three condition lists of a revetment item, and the sluice types before and from
// the general edition 3.
inline constexpr std::string_view Ground_List[] = {"一般地盤:1.0", "軟弱地盤:1.08"};
inline constexpr std::string_view Station_Spacing_List[] = {"20～25:1.0", "40～50:0.81"};
inline constexpr std::string_view Area_List[] = {"一般地区:1.0", "市街地地区:1.13"};
inline constexpr std::string_view Sluice_Type_List[] = {"柔構造型式（予備設計あり）-",
                                                        "剛指示直接基礎　標準設計無し （予備設計あり）-",
                                                        "剛指示直接基礎　標準設計使用 （予備設計なし）"};
inline constexpr std::string_view Sluice_Type_List_Edition_3[] = {"柔構造型式", "剛指示直接基礎"};

}  // namespace valkaro::sekkei
