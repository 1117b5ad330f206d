// What the surveying forms share: their class lists, and the makers of named controls of every form.
#pragma once

#include <string_view>

#include "estimator/app/form_kit.h"

namespace valkaro::soku {

// The region and terrain classes of the surveying lists.
inline constexpr std::string_view Region_List[] = {"大市街地", "市街地甲", "市街地乙", "都市近郊",
                                                   "耕　　地", "原　　野", "森　　林"};
inline constexpr std::string_view Terrain_List[] = {"平　地", "丘陸地", "低山地", "高山地"};
inline constexpr std::string_view Road_List[] = {"道路上", "道路外"};

using app::Element_Name;
using app::Fill_List;
using app::Make_Button;
using app::Make_Check;
using app::Make_Combo;
using app::Make_Frame;
using app::Make_Label;
using app::Make_Text;
using app::Make_Window_Buttons;
using app::Q;
using app::Window_Button;

// The chart and help buttons of the two levelling forms.
inline constexpr Window_Button Levelling_Buttons[] = {{"Command2", "変化率表  表示", "Henka_suijyun_2"},
                                                      {"Command3(4)", "地域分類", "Help_soku_tiiki"},
                                                      {"Command4(4)", "地形分類", "Help_soku_tikei"},
                                                      {"Command5(4)", "道路分類", "Help_soku_douro"}};

}  // namespace valkaro::soku
