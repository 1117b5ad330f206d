// The surveying change-rate tables: the cells the change-rate functions answer for each class combination
// (0 where the standard gives no rate), and the class names the tables are headed with. Plain data; the
// change-rate charts draw them and the estimate reads them.
#pragma once

#include <string_view>

namespace valkaro::soku {

// Region classes 0-6 and terrain classes 0-3 as the tables name them.
inline constexpr std::string_view Henka_Region_Names[] = {"大市街地", "市街地甲", "市街地乙", "都市近郊",
                                                          "耕　地",   "原　野",   "森　林"};
inline constexpr std::string_view Henka_Terrain_Names[] = {"平　地", "丘陸地", "低山地", "高山地"};
inline constexpr std::string_view Henka_Interval_Names[] = {"10m", "20m", "25m", "50m", "100m"};
inline constexpr std::string_view Henka_Width_Names[] = {
    "45m未満",    "45m～75m",   "75m～95m",   "95m～105m",  "105m～115m", "115m～125m",
    "125m～135m", "135m～145m", "145m～155m", "155m～165m", "165m～175m", "175m～185m",
    "185m～195m", "195m～205m", "205m～250m", "250m～300m"};
inline constexpr std::string_view Henka_Heiban_Scale_Names[] = {"1/200", "1/250", "1/500", "1/1,000"};

// Route survey, cross sections: station interval (0 10m .. 4 100m) by survey width (0-15).
inline constexpr double Sokuten_Rates[5][16] = {
    {0.6, 0.8, 1.0, 1.1, 1.2, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.8, 1.9, 2.1, 2.4},
    {-0.1, 0, 0.2, 0.2, 0.3, 0.3, 0.4, 0.4, 0.4, 0.5, 0.6, 0.6, 0.6, 0.7, 0.8, 1.0},
    {-0.1, 0, 0.1, 0.2, 0.2, 0.2, 0.3, 0.3, 0.4, 0.4, 0.5, 0.5, 0.5, 0.6, 0.7, 0.9},
    {-0.4, -0.3, -0.2, -0.2, -0.1, -0.1, -0.1, 0, 0, 0, 0.1, 0.1, 0.1, 0.1, 0.2, 0.4},
    {-0.5, -0.4, -0.3, -0.3, -0.2, -0.2, -0.2, -0.2, -0.2, -0.1, -0.1, -0.1, -0.1, 0, 0, 0.1}};

// Route survey: region (0-6) by terrain (0-3).
inline constexpr double Tikei_Rates[7][4] = {{1.0, 0, 0, 0},      {0.4, 0, 0, 0},   {0.3, 0.5, 0, 0},
                                             {0.2, 0.3, 0, 0},    {0, 0.1, 0.2, 0}, {0.2, 0.3, 0.4, 0.5},
                                             {0.3, 0.4, 0.6, 0.7}};

// Control points: region (0-6) by terrain (0-3).
inline constexpr double Kijyun_Rates[7][4] = {{0.1, 0, 0, 0},    {0.1, 0, 0, 0},    {0, 0, 0, 0},
                                              {0, 0, 0, 0},      {0, -0.1, 0.1, 0}, {0, -0.1, 0, 0.1},
                                              {0.1, 0, 0.2, 0.3}};

// Levelling and benchmarks: road-and-terrain code (0-3 on a road, 4-7 off it, terrain = code mod 4) by
// region (0-6).
inline constexpr double Keijyou_Rates[8][7] = {{0, 0, 0, -0.1, -0.1, 0.3, 0},   {0, 0, 0.1, 0, 0, 0.4, 0},
                                               {0, 0, 0.2, 0.1, 0.1, 0.5, 0.6}, {0, 0, 0, 0, 0, 0, 0.7},
                                               {0, 0, 0, 0.2, 0.1, 0, 0},       {0, 0, 0, 0, 0.2, 0.6, 0},
                                               {0, 0, 0, 0, 0, 0.7, 0.8},       {0, 0, 0, 0, 0, 0, 0.9}};

// Plane table: scale (0 1/200, 1 1/250, 2 1/500, 3 1/1000) by terrain (0-3) by region (0-6).
inline constexpr double Heiban_Rates[4][4][7] = {{{3.4, 3.0, 2.6, 1.3, 0.5, 0, 0},
                                                  {0, 0, 3.9, 2.2, 0.9, 1.4, 1.8},
                                                  {0, 0, 0, 0, 0, 3.6, 5.3},
                                                  {0, 0, 0, 0, 0, 4.3, 6.0}},
                                                 {{3.2, 2.8, 2.3, 1.1, 0.4, 0, 0},
                                                  {0, 0, 3.5, 2.0, 0.8, 1.2, 1.6},
                                                  {0, 0, 0, 0, 0, 3.2, 5.0},
                                                  {0, 0, 0, 0, 0, 4.0, 5.7}},
                                                 {{2.3, 1.9, 1.4, 0.5, 0, 0, 0},
                                                  {0, 0, 2.3, 1.4, 0.5, 0.8, 1.1},
                                                  {0, 0, 0, 0, 0, 1.9, 3.8},
                                                  {0, 0, 0, 0, 0, 2.8, 4.6}},
                                                 {{1.9, 1.4, 1.0, 0, -0.2, 0, 0},
                                                  {0, 0, 1.9, 0.9, 0, 0.3, 0.7},
                                                  {0, 0, 0, 0, 0.5, 1.0, 1.9},
                                                  {0, 0, 0, 0, 0, 1.9, 2.8}}};

}  // namespace valkaro::soku
