// The soil travel-cost calculator's workings without its window: the boxes of Data_dositu_ryohi as texts,
// the daily outputs it writes into the material prices (Niti_set), its load step after the field days are
// worked out, "$DOSI_RYOHI" stored and restored, the option clicks and keys, and "計　　算" in commute mode
// (the light van) or stay mode (ordinary travel up to five days, the stay rule in three tiers beyond).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "estimator/project/global_block.h"

namespace valkaro::dositu {

inline constexpr int Ryohi_Classes = 4;  // 主任技師, 地質調査技師・技師, 主任地質調査員, 地質調査員

// The four staff classes of the soil travel costs, as the travel-cost form heads its rows and the travel
// entry names its lines.
inline constexpr std::array<const char*, 4> Travel_Classes = {"主任技師", "地質調査技師・技師",
                                                              "主任地質調査員", "地質調査員"};

enum class Ryohi_Mode : std::uint8_t { None, Commute, Stay };

// The calculator's boxes by their control names and indices.
struct Dositu_Ryohi_Boxes {
    Ryohi_Mode Mode = Ryohi_Mode::None;  // Option2(0) commute, Option2(1) stay
    bool Kou = false;                    // Option1(0) "甲地方"; otherwise Option1(1) "乙地方"
    std::array<std::string, 8> Text5;    // field days and holiday days per class
    std::string Text2;                   // one-way fare
    std::array<std::string, 20> Text1;   // ordinary rule, 5 per class
    std::array<std::string, 40> Text4;   // stay rule, 10 per class
    std::array<std::string, 5> Label3;   // ordinary amounts, 4 the total
    std::array<std::string, 5> Label6;   // stay amounts, 4 the total
    std::string Text8;                   // daily driving distance
    std::array<std::string, 3> Text9;    // light van: field days, meeting days, day price
    std::string Label9;                  // light-van total
    std::array<std::string, 3> Text10;   // distance, average speed, fuel use
    std::array<std::string, 6> Text3;    // gasoline, running and ownership: quantity and price
};

// The texts the boxes hold when the form is created.
Dositu_Ryohi_Boxes Dositu_Ryohi_Created();

// Niti_set: the daily output of the soil codes "T001" to "T078" into the eleventh field of the material
// rows loaded; rows of other codes keep theirs.
void Niti_set(Global_Block& g);

// Dositu_Ryohi_Prepare: both Field_Days arrays cleared (1..10), the labour and material prices of the
// settings' years read again, Niti_set and Dositu_Days_Calc. Returns what the form tells of the prices.
struct Dositu_Ryohi_Prices {
    // The price files not there or that could not be read whole, each named with why (calc::Run_Prices's
    // damage, which the calculation stops at), or else the travel's labour classes the labour master does
    // not hold: while there is any, the form computes and stores nothing.
    std::vector<std::string> told;
};
Dositu_Ryohi_Prices Dositu_Ryohi_Prepare(Global_Block& g);

// The load step after the preparation (prices read, Niti_set, Dositu_Days_Calc): the light van's days into
// the record, day boxes from the field days, the day rates from the unit prices, the lodging of the region
// shown, the tier rates of a stay, and the record into the boxes when a project is open.
void Dositu_Ryohi_Load(Global_Block& g, Dositu_Ryohi_Boxes& b);

// Boxes to "$DOSI_RYOHI" (with the travel tables), and back.
void Dositu_Ryohi_Save_Data(Global_Block& g, const Dositu_Ryohi_Boxes& b);
void Dositu_Ryohi_Exit_Data(const Global_Block& g, Dositu_Ryohi_Boxes& b);

// A mode chosen: commute shows the light van's field days and meeting days.
void Dositu_Ryohi_Mode_Click(const Global_Block& g, Dositu_Ryohi_Boxes& b, Ryohi_Mode mode);
// A region chosen: the lodging rates of both rules (class 1 its own rate, 12476 or 11238).
void Dositu_Ryohi_Region_Click(Dositu_Ryohi_Boxes& b, bool kou);
// Enter in the fare box: the fare into every row of both rules.
void Dositu_Ryohi_Fare_Enter(Dositu_Ryohi_Boxes& b);
// Enter in a field-days box (class 0-3): its holiday box.
void Dositu_Ryohi_Day_Enter(Dositu_Ryohi_Boxes& b, int cls);
// Enter in, or leaving, the distance box: the distance copied and the gasoline litres (0 at a speed of 0).
void Dositu_Ryohi_Distance_Enter(Dositu_Ryohi_Boxes& b);

// What "計　　算" hands to the conditions form: its travel amount as text, and whether to write it.
struct Ryohi_Result {
    bool write = false;
    std::string amount;
};
// Commute: the light van's day price and total. Stay (or no mode): Save_Data, then per class the ordinary or
// the stay rule into the boxes, amounts and Travel_Amount / Travel_Crew / Travel_Text, and the total.
Ryohi_Result Dositu_Ryohi_Compute(Global_Block& g, Dositu_Ryohi_Boxes& b);

}  // namespace valkaro::dositu
