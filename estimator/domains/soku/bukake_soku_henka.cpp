// The surveying change rates over the shared change-rate tables.
#include "estimator/domains/soku/bukake_soku_henka.h"

#include <array>
#include <string_view>

#include "common/numbers.h"
#include "estimator/domains/soku/soku_henka_tables.h"

namespace valkaro::soku {

namespace {

// Each text brings its own separator, so a terrain can be added straight after a region name.
constexpr std::array<std::string_view, 4> Terrain_Suffix = {" : 平　地", " : 丘陸地", " : 低山地",
                                                            " : 高山地"};
constexpr std::array<std::string_view, 3> Land_Scale_Names = {"1/250", "1/500", "1/1000"};
constexpr std::array<std::string_view, 4> Heiban_Scale_Prefix = {
    "1/200 : ", "1/250 : ", "1/500 : ", "1/1000 : "};

// Guards the table lookups: -1, the mark for nothing chosen, fails here like a position past the
// end.
bool In(int value, int count) {
    return value >= 0 && value < count;
}

void Append_Region(std::string& label, int region) {
    if (In(region, 7)) label += Henka_Region_Names[region];
}

void Append_Terrain(std::string& label, int terrain) {
    if (In(terrain, 4)) label += Terrain_Suffix[static_cast<std::size_t>(terrain)];
}

}  // namespace

// The label names five intervals and sixteen widths, and whatever is not listed shares the last
// row or column of the rates. Interval -1 with width 2 takes Sokuten_Rates[4][2], and its label
// starts with the bare separator.
void Soku_Henka_Sokuten(int interval, int width, double& rate, std::string& label) {
    label.clear();
    if (In(interval, 5)) label += Henka_Interval_Names[interval];
    label += " : ";
    if (In(width, 16)) label += Henka_Width_Names[width];
    const int row = In(interval, 4) ? interval : 4;
    const int column = In(width, 15) ? width : 15;
    rate = Sokuten_Rates[row][column];
}

// The rate goes up by 0.1 for every two curves: 5 curves give 0.1 and 9 give 0.3. Everything else
// gives 0.4, a negative count included.
void Soku_Henka_Kotu(int curves, double& rate) {
    if (curves == 0 || curves == 1) {
        rate = -0.1;
    } else if (curves == 2 || curves == 3) {
        rate = 0;
    } else if (curves == 4 || curves == 5) {
        rate = 0.1;
    } else if (curves == 6 || curves == 7) {
        rate = 0.2;
    } else if (curves == 8 || curves == 9) {
        rate = 0.3;
    } else {
        rate = 0.4;
    }
}

void Soku_Henka_Tiiki(int region, double& rate, std::string& label) {
    constexpr std::array<double, 5> rates = {1.0, 0.8, 0.5, 0.3, 0};
    label.clear();
    // Region 5 has a name but no entry in the rates: it takes the same -0.3 as an unlisted region,
    // whose label stays empty.
    if (In(region, 6)) label += Henka_Region_Names[region];
    rate = In(region, 5) ? rates[static_cast<std::size_t>(region)] : -0.3;
}

void Soku_Henka_Syuku1(int scale, double& rate, std::string& label) {
    label.clear();
    if (In(scale, 3)) label += Land_Scale_Names[static_cast<std::size_t>(scale)];
    rate = scale == 0 ? 0.2 : scale == 1 ? 0 : -0.1;
}

// Differs from Soku_Henka_Syuku1 only in the last rate, -0.2 in place of -0.1, which an unlisted
// scale takes too.
void Soku_Henka_Syuku2(int scale, double& rate, std::string& label) {
    label.clear();
    if (In(scale, 3)) label += Land_Scale_Names[static_cast<std::size_t>(scale)];
    rate = scale == 0 ? 0.2 : scale == 1 ? 0 : -0.2;
}

// The caller must set the rate beforehand, since an unchosen list leaves it as it was.
void Soku_Henka_Tikei(int region, int terrain, double& rate, std::string& label) {
    label.clear();
    if (region == -1 || terrain == -1) return;
    Append_Region(label, region);
    Append_Terrain(label, terrain);
    rate = In(region, 7) && In(terrain, 4) ? Tikei_Rates[region][terrain] : 0;
}

void Soku_Henka_Kijyun(int region, int terrain, double& rate, std::string& label) {
    label.clear();
    if (region == -1 || terrain == -1) return;
    Append_Region(label, region);
    Append_Terrain(label, terrain);
    rate = In(region, 7) && In(terrain, 4) ? Kijyun_Rates[region][terrain] : 0;
}

// For road_terrain 6 the label says off the road with terrain 6 % 4 = 2, while the rate comes from
// row 6 itself. This table has the terrain first and the region second.
void Soku_Henka_Keijyou(int region, int road_terrain, double& rate, std::string& label) {
    label.clear();
    if (region == -1 || road_terrain == -1) return;
    label += road_terrain < 4 ? "道路上 : " : "道路外 : ";
    Append_Region(label, region);
    if (In(road_terrain, 8)) Append_Terrain(label, road_terrain % 4);
    rate = In(region, 7) && In(road_terrain, 8) ? Keijyou_Rates[road_terrain][region] : 0;
}

// Terrain 5 is labelled as terrain 1 but gets the rate 0, because only 0 to 3 have cells.
void Soku_Henka_Heiban(int region, int terrain, int scale, double& rate, std::string& label) {
    label.clear();
    if (region == -1 || terrain == -1) return;
    const int table = In(scale, 3) ? scale : 3;
    label += Heiban_Scale_Prefix[static_cast<std::size_t>(table)];
    Append_Region(label, region);
    if (In(terrain, 8)) Append_Terrain(label, terrain % 4);
    rate = In(region, 7) && In(terrain, 4) ? Heiban_Rates[table][terrain][region] : 0;
}

// The position comes as a double and is made whole before it is compared.
bool Unlisted(double position, int count) {
    const int p = common::CInt(position);
    return p < 0 || p >= count;
}

Felling Felling_Of(double position) {
    return common::CInt(position) == 0 ? Felling::With : Felling::Without;
}

std::string Row_List(std::string_view list, int row) {
    return std::string(list) + "（" + std::to_string(row) + "行目）";
}

// The two lists are tested separately, so a row with neither chosen adds two entries.
void Row_Classes_Unchosen(std::vector<calc::Unchosen_List>& out, int row, double region, double terrain) {
    if (Unlisted(region, 7)) out.push_back({Row_List("地域", row), "変化率 0%"});
    if (Unlisted(terrain, 4)) out.push_back({Row_List("地形", row), "変化率 0%"});
}

}  // namespace valkaro::soku
