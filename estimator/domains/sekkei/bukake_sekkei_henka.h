// bukake_sekkei_henka: the correction-factor functions of the design estimate. Each looks up a class (a
// list position of a design form, -1 when nothing is chosen) and gives the rate with the label the entry
// shows it by; a class outside its table takes the table's last rate and no label.
#pragma once

#include <string_view>

namespace valkaro::sekkei {

struct Henka {
    double rate = 0;
    std::string_view label;
};

// Road design: terrain of the preliminary route design, the preliminary design and the detailed design;
// lanes of the preliminary and the detailed design.
Henka Sekkei_Henka_Tikei_Gairyaku(int terrain);
Henka Sekkei_Henka_Tikei_Yobi(int terrain);
Henka Sekkei_Henka_Tikei_Syousai(int terrain);
Henka Sekkei_Henka_Syasen_Yobi(int lanes);
Henka Sekkei_Henka_Syasen_Syousai(int lanes);

// Portal frames and box culverts: cross-section shape, skew angle, wing walls.
Henka Sekkei_Henka_Danmen(int shape);
Henka Sekkei_Henka_Syakaku(int skew);
Henka Sekkei_Henka_Uingu(int wing);

// U-shaped retaining wall: shape surcharge (no label).
double Sekkei_Henka_Keijyou(int shape);

}  // namespace valkaro::sekkei
