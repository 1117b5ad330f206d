// bukake_jikitan_henka: the terrain change rate of magnetic exploration (Jiki_Henka_Tikei), by land use and
// terrain, from the one table that the terrain help picture of the work-item form also draws.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace valkaro::jiki {

// Land uses 0 宅地 .. 3 森林 and terrains 0 平地 .. 2 山地, as the work-item form's two lists index them.
inline constexpr int Land_Use_Count = 4;
inline constexpr int Terrain_Count = 3;
inline constexpr std::array<std::string_view, Land_Use_Count> Land_Use_Names = {"宅地", "耕地", "原野", "森林"};
inline constexpr std::array<std::string_view, Terrain_Count> Terrain_Texts = {" : 平地", " : 丘陸地",
                                                                            " : 山地"};

// One cell of the table: the rate added to 1, and whether the chart shows it (three combinations are left
// blank there and give 0).
struct Tikei_Cell {
    double rate;
    bool charted;
};
inline constexpr Tikei_Cell Tikei_Rates[Land_Use_Count][Terrain_Count] = {
    {{0, true}, {0.1, true}, {0, false}},
    {{0, true}, {0.2, true}, {0, false}},
    {{0.1, true}, {0.3, true}, {0.6, true}},
    {{0, false}, {0.5, true}, {1.0, true}},
};

// Jiki_Henka_Tikei: with land use or terrain −1 (nothing chosen) neither `rate` nor `label` is touched
// beyond emptying the label. Otherwise `rate` is the table's cell (0 outside the table) and `label` the
// land-use name followed by the terrain text ("森林 : 山地"); a position outside a list adds nothing.
void Jiki_Henka_Tikei(int land_use, int terrain, double& rate, std::string& label);

}  // namespace valkaro::jiki
