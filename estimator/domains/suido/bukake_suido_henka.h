// bukake_suido_henka: the water-supply correction factors. Each function turns one entered value (a pipe
// length, a reservoir capacity, a water volume, a soil choice) into a factor or a point score through a
// table of bands; nothing here keeps state.
#pragma once

namespace valkaro::suido {

// Length factor of the open-cut rows: bands closed below (a length equal to a bound takes the band that
// starts there), 0.60 below 300 m up to 5.25 from 16000 m.
double Suido_Henka_Entyou1(double length_m);
// Length factor of the shield steps: bands closed below, 0.90 below 1000 m up to 2.13 from 3500 m.
double Suido_Henka_Entyou2(double length_m);
// Points of the open-cut soil choice: 0 gives 0, 1 gives 5, any other value 7.
double Suido_Henka_Jyoken(double soil);
// Capacity factor of the basic reservoir design: type 1 ＲＣ, 2 ＰＣ, any other 鋼製; bands closed above.
double Suido_Henka_Youryou1(double type, double capacity_m3);
// Capacity factor of the detailed reservoir designs: type 1 and 2 their own columns; any other type the
// steel base value times the trade value (trade 1 土木, any other its second column), to three decimals.
double Suido_Henka_Youryou2(double type, double trade, double capacity_m3);
// Water-volume factor of the pump stations: bands closed above, 0.412 up to 50 m3 to 4.798 over 180000 m3.
double Suido_Henka_Suiryou(double volume_m3);

}  // namespace valkaro::suido
