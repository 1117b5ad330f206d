// bukake_norin_sekkei_henka: the correction factors of the agricultural design estimate. Each piecewise
// work-volume factor is one function over a table of breakpoints; the list factors give a rate and the
// name the entry shows it by.
#pragma once

#include <span>
#include <string_view>

namespace valkaro::norin_sekkei {

// One straight piece of a factor: for x below `below`, (x − from) × slope + at.
struct Piece {
    double below;
    double from;
    double slope;
    double at;
};

// The factor of the first piece whose `below` lies above x; the last piece takes every larger x.
double Piecewise(std::span<const Piece> pieces, double x);

// Upland irrigation, concept and basic design: the area factor Z of U hundreds of hectares.
double Upland_Area_Factor(double u);
// Upland irrigation, older detailed list: the same up to 0.5, one piece from there on.
double Upland_Older_Area_Factor(double u);
// Upland irrigation and farmland consolidation: the length factor Y of A kilometres.
double Length_Factor(double a);
// Farmland consolidation, basic design: the area factor Z of v hundreds of hectares.
double Consolidation_Area_Factor(double v);
// Farmland consolidation, basic design: the terrain factor r of a slope 1/x (x the stored denominator).
double Consolidation_Terrain_Factor(double x);

struct Named_Rate {
    double rate = 0;
    std::string_view name;
};

// Farm road: terrain class (0 平坦地, 1 山地等, anything else 丘陵地) and lanes (0 two or more, else one).
Named_Rate Farm_Road_Terrain(double terrain);
Named_Rate Farm_Road_Lanes(double lanes);

// Farm road: the length factor of step 1 to 19 at a road of L km; `detailed` for a design stage above 1.
double Farm_Road_Length_Factor(int step, bool detailed, double length);

}  // namespace valkaro::norin_sekkei
