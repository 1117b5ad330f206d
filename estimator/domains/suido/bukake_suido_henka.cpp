// The water-supply correction factors as tables of bands.
#include "estimator/domains/suido/bukake_suido_henka.h"

#include <array>
#include <limits>

#include "estimator/calc/engine_support.h"

namespace valkaro::suido {

namespace {

// Closes the open end of the tables: negated as the first start, or plain as the last upper bound,
// so a number beyond the listed bounds still finds a band.
constexpr double Above_All = std::numeric_limits<double>::infinity();

// A band closed below: from `from` (inclusive) to the next band's start.
struct From_Band {
    // Starts must ascend through a table, because Closed_Below keeps the last one that x reaches.
    double from;
    double value;
};
// A band closed above: up to `upto` (inclusive) from the end of the band before it.
template <int N>
struct Upto_Band {
    // Bounds must ascend, because Closed_Above stops at the first one that is not below x.
    double upto;
    std::array<double, N> values;
};

// Runs through the whole table and lets each later match overwrite the one before. With
// Entyou1_Bands, 1150 passes the starts up to 1100 and ends at 1.08, while 1200 also passes the
// next start and gives 1.17.
template <std::size_t Size>
double Closed_Below(const std::array<From_Band, Size>& bands, double x) {
    // Only a NaN keeps this starting value, since it fails every comparison below; any other x
    // matches at least the first band.
    double value = bands[0].value;
    for (const From_Band& b : bands)
        if (x >= b.from) value = b.value;
    return value;
}

// Returns the row itself by reference, which stays valid because the tables passed in have static
// storage. A capacity of 500 takes the row bounded by 500, and 500.5 the row bounded by 600; zero
// and negative input take the first row.
template <int N, std::size_t Size>
const std::array<double, N>& Closed_Above(const std::array<Upto_Band<N>, Size>& bands, double x) {
    for (const Upto_Band<N>& b : bands)
        if (x <= b.upto) return b.values;
    // Reached only by a NaN, because the last bound of both tables is infinity.
    return bands[Size - 1].values;
}

constexpr std::array<From_Band, 27> Entyou1_Bands = {{
    {-Above_All, 0.60}, {300, 0.70},   {500, 0.80},   {700, 0.90},  {900, 1.00},  {1100, 1.08},
    {1200, 1.17},       {1400, 1.26},  {1600, 1.36},  {1800, 1.48}, {2000, 1.60}, {2300, 1.73},
    {2600, 1.87},       {3000, 2.02},  {3400, 2.18},  {3800, 2.34}, {4300, 2.54}, {4900, 2.75},
    {5500, 2.97},       {6500, 3.21},  {7500, 3.46},  {8500, 3.74}, {9500, 4.04}, {11000, 4.40},
    {12500, 4.70},      {14000, 4.95}, {16000, 5.25},
}};

// Lengths are in metres, as in Entyou1_Bands; the shield section passes its length undivided.
constexpr std::array<From_Band, 11> Entyou2_Bands = {{
    {-Above_All, 0.90},
    {1000, 1.00},
    {1250, 1.13},
    {1500, 1.25},
    {1750, 1.38},
    {2000, 1.50},
    {2250, 1.63},
    {2500, 1.75},
    {2750, 1.88},
    {3000, 2.00},
    {3500, 2.13},
}};

// Capacity bands: ＲＣ (both designs), ＰＣ and steel of the basic design, ＰＣ of the detailed design, and
// the steel base c and trade values e (土木, other trades) of the detailed design.
constexpr std::array<Upto_Band<7>, 36> Capacity_Bands = {{
    {50, {0.29, 1.00, 1.00, 1.00, 1.00, 1.000, 1.000}},
    {100, {0.38, 1.00, 1.00, 1.00, 1.00, 1.000, 1.000}},
    {200, {0.51, 1.00, 1.00, 1.00, 1.00, 1.000, 1.000}},
    {300, {0.60, 1.00, 1.00, 1.00, 1.00, 1.000, 1.000}},
    {400, {0.68, 1.00, 1.00, 1.00, 1.00, 1.000, 1.000}},
    {500, {0.75, 0.70, 0.70, 0.79, 0.82, 1.032, 0.963}},
    {600, {0.81, 0.75, 0.75, 0.84, 0.86, 1.027, 0.975}},
    {700, {0.86, 0.79, 0.79, 0.89, 0.90, 1.020, 0.989}},
    {800, {0.90, 0.83, 0.82, 0.93, 0.94, 1.007, 0.990}},
    {900, {0.95, 0.86, 0.85, 0.97, 0.97, 1.005, 1.001}},
    {1000, {1.00, 0.89, 0.87, 1.00, 1.00, 1.000, 1.000}},
    {1500, {1.19, 1.03, 0.99, 1.16, 1.13, 0.974, 1.028}},
    {2000, {1.33, 1.14, 1.08, 1.28, 1.23, 0.959, 1.040}},
    {2500, {1.48, 1.22, 1.14, 1.37, 1.31, 0.951, 1.045}},
    {3000, {1.59, 1.30, 1.21, 1.46, 1.38, 0.943, 1.059}},
    {4000, {1.79, 1.44, 1.32, 1.62, 1.51, 0.925, 1.073}},
    {5000, {1.96, 1.57, 1.42, 1.76, 1.62, 0.908, 1.087}},
    {6000, {2.13, 1.67, 1.49, 1.88, 1.72, 0.894, 1.092}},
    {7000, {2.27, 1.76, 1.57, 1.98, 1.80, 0.887, 1.100}},
    {8000, {2.41, 1.84, 1.63, 2.07, 1.89, 0.881, 1.107}},
    {9000, {2.52, 1.92, 1.69, 2.16, 1.94, 0.874, 1.114}},
    {10000, {2.65, 2.00, 1.75, 2.25, 2.01, 0.865, 1.120}},
    {12000, {2.86, 2.13, 1.85, 2.39, 2.12, 0.857, 1.127}},
    {14000, {3.05, 2.24, 1.93, 2.52, 2.22, 0.850, 1.135}},
    {16000, {3.22, 2.35, 2.02, 2.64, 2.31, 0.844, 1.143}},
    {18000, {3.38, 2.44, 2.09, 2.74, 2.39, 0.839, 1.147}},
    {20000, {3.56, 2.54, 2.16, 2.85, 2.47, 0.833, 1.154}},
    {22000, {3.70, 2.63, 2.22, 2.96, 2.55, 0.825, 1.163}},
    {24000, {3.84, 2.71, 2.29, 3.04, 2.61, 0.823, 1.165}},
    {26000, {3.96, 2.78, 2.34, 3.12, 2.68, 0.818, 1.165}},
    {28000, {4.09, 2.86, 2.40, 3.21, 2.74, 0.814, 1.172}},
    {30000, {4.22, 2.92, 2.44, 3.28, 2.80, 0.810, 1.172}},
    {35000, {4.48, 3.08, 2.56, 3.46, 2.93, 0.803, 1.181}},
    {40000, {4.74, 3.23, 2.67, 3.63, 3.06, 0.794, 1.187}},
    {45000, {4.98, 3.36, 2.76, 3.78, 3.17, 0.789, 1.193}},
    {Above_All, {5.21, 3.49, 2.86, 3.92, 3.27, 0.785, 1.198}},
}};
// The order must match the values inside each Capacity_Bands row, since these enumerators index
// the row directly. Moving a column means moving its enumerator too.
enum Capacity_Column { RC, Basic_PC, Basic_Steel, Detail_PC, Steel_Base, Steel_Civil, Steel_Other };

// One value per row, so callers read element 0. A volume of exactly 1000 gives 1.000, and anything
// above it up to 1500 gives 1.127.
constexpr std::array<Upto_Band<1>, 36> Volume_Bands = {{
    {50, {0.412}},        {100, {0.506}},    {200, {0.621}},    {300, {0.700}},    {400, {0.762}},
    {500, {0.815}},       {600, {0.860}},    {700, {0.899}},    {800, {0.936}},    {900, {0.969}},
    {1000, {1.000}},      {1500, {1.127}},   {2000, {1.228}},   {2500, {1.312}},   {3000, {1.385}},
    {4000, {1.507}},      {5000, {1.610}},   {6000, {1.699}},   {7000, {1.779}},   {8000, {1.850}},
    {9000, {1.916}},      {10000, {1.976}},  {20000, {2.427}},  {30000, {2.737}},  {40000, {2.979}},
    {50000, {3.183}},     {60000, {3.360}},  {70000, {3.517}},  {80000, {3.658}},  {90000, {3.788}},
    {100000, {3.908}},    {120000, {4.125}}, {140000, {4.318}}, {160000, {4.491}}, {180000, {4.651}},
    {Above_All, {4.798}},
}};

}  // namespace

double Suido_Henka_Entyou1(double length_m) {
    return Closed_Below(Entyou1_Bands, length_m);
}

double Suido_Henka_Entyou2(double length_m) {
    return Closed_Below(Entyou2_Bands, length_m);
}

// The open-cut section adds this score to three others of the form 2 * choice + 1 and passes the
// sum to Condition_Rate. With those choices at 0 and soil 1, the sum is 1 + 1 + 1 + 5 = 8, which
// gives 0.85. An unchosen soil (-1) falls through to 7.
double Suido_Henka_Jyoken(double soil) {
    return soil == 0 ? 0 : soil == 1 ? 5 : 7;
}

double Suido_Henka_Youryou1(double type, double capacity_m3) {
    const auto& band = Closed_Above(Capacity_Bands, capacity_m3);
    // Any type other than 1 or 2 lands on steel, so Basic_Reservoir turns an unchosen structure
    // into type 1 before calling.
    return band[type == 1 ? RC : type == 2 ? Basic_PC : Basic_Steel];
}

// The trade matters only for steel; for the other two structures the caller passes the type again
// in its place.
double Suido_Henka_Youryou2(double type, double trade, double capacity_m3) {
    const auto& band = Closed_Above(Capacity_Bands, capacity_m3);
    if (type == 1) return band[RC];
    if (type == 2) return band[Detail_PC];
    const double e = band[trade == 1 ? Steel_Civil : Steel_Other];
    // At 500 m3 and trade 1 the row gives 0.82 * 1.032 = 0.84624, rounded to 0.846; with another
    // trade it is 0.82 * 0.963 = 0.78966, rounded to 0.790.
    return calc::Step_Round(band[Steel_Base] * e, 1000, 0.5);
}

// Serves both the basic and the detailed pump designs, which multiply it into the item's
// correction factor.
double Suido_Henka_Suiryou(double volume_m3) {
    return Closed_Above(Volume_Bands, volume_m3)[0];
}

}  // namespace valkaro::suido
