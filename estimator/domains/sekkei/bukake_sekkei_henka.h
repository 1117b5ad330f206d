// bukake_sekkei_henka: the correction-factor functions of the design estimate. Each looks up a class (a
// list position of a design form, -1 when nothing is chosen) and gives the rate with the label the entry
// shows it by; a class outside its table takes the table's last rate and no label.
#pragma once

#include <string_view>

namespace valkaro::sekkei {

struct Henka {
    double rate = 0;
    std::string_view label;
    // The class is one of the table's (a position of the form's list): false for -1 (nothing chosen) and
    // any other class, which takes the last rate.
    bool listed = true;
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

// Cable ducts: the length factor of the preliminary and of the overall detailed design (total length in
// metres), and the stress-case factor of the part designs.
double Sekkei_Henka_Entyou1(double length);
double Sekkei_Henka_Entyou2(double length);
double Sekkei_Henka_Ouryoku(double cases);
// Earth-retaining structures: the rate of the number of strut or anchor levels (exact 1 to 4, else 0).
double Sekkei_Henka_Dansuu(double levels);
// Drainage pump stations: the total-discharge factor, table A for kind 1 and table B for any other kind,
// at the discharge rounded half to even; 0 below position 1 (and for a negative discharge) and past 30.
double Sekkei_Henka_Haisui(int kind, double discharge);
// Sabo dams: the number-of-dams factor.
double Sekkei_Henka_Kisuu(double dams);

}  // namespace valkaro::sekkei
