/*
 * Turns a population, an area or a pipe length into a correction factor by finding the band the
 * quantity falls in. Each function hands Band_Factor its own table, the way the bounds are read
 * and the factor past the last band. The population and planning tables count a bound in its own
 * band, the sewer area and pipe tables in the next one. Two functions go on with a power curve
 * where their table ends. Nothing is stored, so calls may come in any order.
 */
#include "estimator/domains/gesui/bukake_gesui_henka.h"

#include <cmath>

#include "estimator/calc/engine_support.h"
#include "estimator/domains/gesui/gesui_bands.h"

namespace valkaro::gesui {

namespace {

using S = Bound_Sense;

// Each pair holds a band's upper bound and its factor, and the bounds ascend so that a band starts
// where the one before ends: 18,000 persons fall between 15,000 and 20,000 and take 1.0.
constexpr Band Population[] = {{1000, 0.383},  {3000, 0.545},  {5000, 0.642},  {10000, 0.801}, {15000, 0.912},
                               {20000, 1.0},   {30000, 1.139}, {40000, 1.248}, {50000, 1.341}};
// The four planning area tables are not interchangeable: 100 ha gives 0.545 here, 1.366 for the
// approval, 0.78 for the decision and 1.1 for the application.
constexpr Band Area_Plan[] = {{20, 0.4},    {50, 0.455},  {100, 0.545}, {200, 0.8},   {300, 1.0},   {400, 1.171},
                              {500, 1.324}, {600, 1.464}, {700, 1.594}, {800, 1.715}, {900, 1.839}};
constexpr Band Area_Approval[] = {{20, 0.662},  {30, 0.795},  {40, 0.904},  {50, 1.0},    {60, 1.086},
                                  {70, 1.163},  {80, 1.236},  {90, 1.303},  {100, 1.366}, {120, 1.483},
                                  {140, 1.586}, {160, 1.688}, {180, 1.78}};
constexpr Band Area_Decision[] = {{20, 0.692},  {50, 0.725},  {100, 0.78},  {200, 0.89},
                                  {300, 1.0},   {400, 1.11},  {500, 1.22},  {600, 1.33},
                                  {700, 1.44},  {800, 1.55},  {900, 1.66}};
constexpr Band Area_Application[] = {{20, 0.94}, {30, 0.96},  {40, 0.98},  {50, 1.0},   {60, 1.02},
                                     {70, 1.04}, {80, 1.06},  {90, 1.08},  {100, 1.1},  {150, 1.2},
                                     {200, 1.3}, {300, 1.4},  {400, 1.7}};
// Has to end at 200, where Gesui_Henka_Area_Sewer changes to its curve.
constexpr Band Area_Sewer[] = {{20, 0.551},  {25, 0.595},  {30, 0.678},  {35, 0.756},  {40, 0.829},  {45, 0.9},
                               {55, 1.0},    {65, 1.125},  {75, 1.244},  {85, 1.357},  {95, 1.465},  {105, 1.569},
                               {115, 1.669}, {125, 1.767}, {135, 1.861}, {145, 1.953}, {155, 2.042}, {165, 2.13},
                               {175, 2.215}, {185, 2.299}, {200, 2.402}};
constexpr Band Open_Cut_Length[] = {{100, 0.314},  {150, 0.349},  {200, 0.373},  {250, 0.397},  {300, 0.42},
                                    {350, 0.444},  {400, 0.467},  {450, 0.493},  {550, 0.526},  {650, 0.573},
                                    {750, 0.62},   {900, 0.679},  {1050, 0.75},  {1200, 0.821}, {1400, 0.903},
                                    {1600, 1.0},   {1800, 1.097}, {2000, 1.191}, {2300, 1.304}, {2600, 1.436},
                                    {2900, 1.564}, {3200, 1.688}, {3600, 1.829}, {4000, 1.985}, {4500, 2.156},
                                    {5000, 2.34}};
// The band from 150 to below 200 m stands above the next one, as the standard gives it.
constexpr Band Jacking_Length[] = {{100, 0.6},    {150, 0.667},  {200, 0.771},  {250, 0.756},  {300, 0.8},
                                   {350, 0.844},  {400, 0.889},  {450, 0.933},  {550, 1.0},    {650, 1.081},
                                   {750, 1.16},   {900, 1.257},  {1050, 1.375}, {1200, 1.492}, {1400, 1.629},
                                   {1600, 1.786}, {1800, 1.943}, {2000, 2.099}};
constexpr Band Shield_Length[] = {{300, 0.5},   {350, 0.54},  {400, 0.58},  {450, 0.63},  {550, 0.68},
                                  {650, 0.73},  {750, 0.79},  {850, 0.85},  {950, 0.92},  {1050, 1.0},
                                  {1150, 1.08}, {1300, 1.17}, {1500, 1.26}, {1700, 1.36}, {2000, 1.47},
                                  {2300, 1.59}, {2600, 1.72}, {3000, 1.86}, {3500, 2.02}, {4000, 2.17},
                                  {5000, 2.37}, {6000, 2.59}};

}  // namespace

// 50,000 persons still take 1.341; larger populations take 1.421.
double Gesui_Henka_Population(double persons) {
    return Band_Factor({S::Up_To, Population, 1.421}, persons);
}

double Gesui_Henka_Area_Plan(double hectares) {
    return Band_Factor({S::Up_To, Area_Plan, 1.939}, hectares);
}

double Gesui_Henka_Area_Approval(double hectares) {
    return Band_Factor({S::Up_To, Area_Approval, 1.866}, hectares);
}

double Gesui_Henka_Area_Decision(double hectares) {
    return Band_Factor({S::Up_To, Area_Decision, 1.77}, hectares);
}

double Gesui_Henka_Area_Application(double hectares) {
    return Band_Factor({S::Up_To, Area_Application, 1.8}, hectares);
}

double Gesui_Henka_Area_Sewer(double hectares) {
    // Tested first because the table gives 0 past its end: 200 ha gives 4^0.65, about 2.462 and
    // unrounded, while 199 ha takes 2.402 from the last band.
    if (hectares >= 200) return std::pow(hectares / 50, 0.65);
    return Band_Factor({S::Below, Area_Sewer, 0}, hectares);
}

double Gesui_Henka_Pipe_Length(double metres, double method_class) {
    if (method_class == 1) {
        // Past the last band the curve the bands follow goes on, rounded as the bands are.
        if (metres >= 5000) return calc::Step_Round(0.742 * std::pow(metres / 1000, 0.738), 1000, 0.5);
        // The 0 is not reached while the table ends at the 5000 m tested above, where the curve
        // gives 0.742 × 5^0.738, about 2.434.
        return Band_Factor({S::Below, Open_Cut_Length, 0}, metres);
    }
    // No curve here: from 2000 m on the factor stays at 2.256, as the shield factor stays at 2.86
    // from 6000 m.
    if (method_class == 2) return Band_Factor({S::Below, Jacking_Length, 2.256}, metres);
    return Band_Factor({S::Below, Shield_Length, 2.86}, metres);
}

}  // namespace valkaro::gesui
