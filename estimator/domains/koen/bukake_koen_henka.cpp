/*
 * Turns the terrain choice and the area into the factors that the parks generator multiplies
 * together.
 */
#include "estimator/domains/koen/bukake_koen_henka.h"

#include <cmath>

#include "estimator/calc/engine_support.h"
#include "estimator/domains/koen/koen_names.h"

namespace valkaro::koen {

double Koen_Henka_Terrain(int selection) {
    return selection == 0 ? 1.0 : selection == 1 ? 1.1 : 1.2;
}

double Koen_Henka_Area(int kind, int phase, double area) {
    const bool listed = kind >= 0 && kind < static_cast<int>(Park_Kinds.size());
    const double base = listed ? Park_Kinds[static_cast<std::size_t>(kind)].base_area : 15.0;
    const auto& exponents = Park_Kinds[kind >= 3 ? 3 : 0].exponents;
    // A phase outside 1 to 3 takes the third exponent. An area equal to the base gives 1.00
    // whatever the exponent.
    const double e = exponents[static_cast<std::size_t>(phase >= 1 && phase <= 3 ? phase - 1 : 2)];
    return calc::Step_Round(std::pow(area / base, e), 100, 0.5);
}

}  // namespace valkaro::koen
