// What the surveying forms share: their class lists, and the makers of named controls of every form.
#pragma once

#include <iterator>
#include <span>
#include <string_view>

#include "estimator/app/form_kit.h"
#include "estimator/domains/soku/soku_henka_tables.h"

namespace valkaro::soku {

// The region and terrain classes of the surveying lists.
inline constexpr std::string_view Region_List[] = {"大市街地", "市街地甲", "市街地乙", "都市近郊",
                                                   "耕　　地", "原　　野", "森　　林"};
// The terrain classes, as the change-rate tables name them.
inline constexpr std::span<const std::string_view> Terrain_List = Henka_Terrain_Names;
inline constexpr std::string_view Road_List[] = {"道路上", "道路外"};
// The numbers of the (up to three) region rows of a grade or stretch.
inline constexpr std::string_view Row_Labels[] = {"１）", "２）", "３）"};
// Felling of the control-point lines, and the burial of the benchmarks.
inline constexpr std::string_view Felling_List[] = {"伐採あり", "伐採なし"};
inline constexpr std::string_view Burial_List[] = {"地上埋設", "地下埋設"};
// The plane-table map scales.
inline constexpr std::string_view Plane_Scale_List[] = {"1/200", "1/250", "1/500", "1/1000"};

// The route lists: centre-line and cross-section station intervals, cross-section survey width, curves.
inline constexpr std::string_view Centre_Interval_List[] = {"１０ｍ = +0.3", "２０ｍ =  0", "２５ｍ = -0.1",
                                                            "５０ｍ = -0.3"};
inline constexpr std::string_view Cross_Interval_List[] = {"１０ｍ", "２０ｍ", "２５ｍ", "５０ｍ",
                                                           "１００ｍ"};
inline constexpr std::string_view Width_List[] = {"45m未満",    "45m～74m",   "75m～94m",   "95m～104m",
                                                  "105m～114m", "115m～124m", "125m～134m", "135m～144m",
                                                  "145m～154m", "155m～164m", "165m～174m", "175m～184m",
                                                  "185m～194m", "195m～204m", "205m～249m", "250m～300m"};
inline constexpr std::string_view Curve_List[] = {"0  =  -0.1", "1  =  -0.1", "2  =   0",     "3  =   0",
                                                  "4  =  +0.1", "5  =  +0.1", "6  =  +0.2",   "7  =  +0.2",
                                                  "8  =  +0.3", "9  =  +0.3", "10以上 = +0.4"};
static_assert(std::size(Width_List) == 16 && std::size(Curve_List) == 11);

// The land surveys: the feature-class rates, and the map-scale rates of the land survey (1/1000 is -0.1)
// and of the public-land survey (1/1000 is -0.2).
inline constexpr std::string_view Feature_Rate_List[] = {"大市街地　= +1.0", "市街地甲　= +0.8",
                                                         "市街地乙　= +0.5", "都市近郊　= +0.3",
                                                         "耕　　地　=　0",   "原　　野　= -0.3"};
inline constexpr std::string_view Land_Scale_List[] = {"1/250  = +0.2", "1/500  = 　0", "1/1000 = -0.1"};
inline constexpr std::string_view Public_Scale_List[] = {"1/250  = +0.2", "1/500  = 　0", "1/1000 = -0.2"};

using app::Element_Name;
using app::Fill_List;
using app::Make_Button;
using app::Make_Centred_Label;
using app::Make_Check;
using app::Make_Combo;
using app::Make_Frame;
using app::Make_Label;
using app::Make_Text;
using app::Make_Window_Buttons;
using app::Q;
using app::Window_Button;

// A box that takes numbers, its input method as the forms have it.
inline QLineEdit* Make_Number(QWidget* parent, std::string_view array, int index) {
    QLineEdit* box = Make_Text(parent, array, index);
    app::Take_Numbers(box);
    return box;
}

// The chart and help buttons of the two levelling forms.
inline constexpr Window_Button Levelling_Buttons[] = {{"Command2", "変化率表  表示", "Henka_suijyun_2"},
                                                      {"Command3(4)", "地域分類", "Help_soku_tiiki"},
                                                      {"Command4(4)", "地形分類", "Help_soku_tikei"},
                                                      {"Command5(4)", "道路分類", "Help_soku_douro"}};

}  // namespace valkaro::soku
