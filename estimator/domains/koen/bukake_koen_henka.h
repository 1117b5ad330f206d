// bukake_koen_henka: the parks correction factors of the terrain and of the area.
#pragma once

namespace valkaro::koen {

// Terrain list index: 0 flat 1.0, 1 hilly 1.1, any other 1.2.
double Koen_Henka_Terrain(int selection);
// (area ÷ the kind's base area) raised to the kind's exponent for the phase (1 to 3), two decimals.
// A kind outside the list takes the base area 15.0 and the exponents of kinds 0 to 2.
double Koen_Henka_Area(int kind, int phase, double area);

}  // namespace valkaro::koen
