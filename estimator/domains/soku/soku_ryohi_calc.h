// The travel-cost calculator's workings without its window: the boxes of Data_soku_ryohi as texts, filled
// at load from the field days, stored into and restored from "$SOKU_RYOHI", and computed by the ordinary
// rule (up to five days) or the stay rule (six days or more, in three duration tiers).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "estimator/project/global_block.h"

namespace valkaro::soku {

inline constexpr int Ryohi_Classes = 4;  // 測量主任技師, 測量技師, 測量技師補, 測量助手

// The calculator's boxes by their control names and indices.
struct Ryohi_Boxes {
    std::array<std::string, 8> Text5;   // field days and holiday days per class
    std::array<std::string, 9> Text3;   // observation days, holiday days (classes 1-3), crews 6-8
    std::string Text2;                  // one-way fare
    std::array<std::string, 20> Text1;  // ordinary rule, 5 per class
    std::array<std::string, 3> Text6;   // ordinary-rule crews, classes 1-3
    std::array<std::string, 40> Text4;  // stay rule, 10 per class
    std::array<std::string, 3> Text7;   // stay-rule crews, classes 1-3
    bool Kou = false;                   // Option1(0) "甲地方"; otherwise "乙地方"
    std::array<std::string, 5> Label3;  // ordinary-rule amounts, 4 the total
    std::array<std::string, 5> Label6;  // stay-rule amounts, 4 the total
};

// The texts the boxes hold when the form is created.
Ryohi_Boxes Ryohi_Created();

// Shortest decimal text, no grouping.
std::string Ryohi_Number(double value);
// "###,###": thousands separators, no decimals; 0 gives "".
std::string Ryohi_Fmt(double value);

// A field-day sum as a whole day count: any fraction above 0.01 counts as a day (3.005 -> 3, 3.02 -> 4).
double Ryohi_Whole_Days(double days);
// Two holiday-correction days for every full five days beyond the first: 0 below six days.
double Ryohi_Holiday_Days(double days);

// Days of the three stay tiers: under 30, 30 to 59, 60 on.
struct Ryohi_Tiers {
    double under_30 = 0, under_60 = 0, from_60 = 0;
};
Ryohi_Tiers Ryohi_Split(double days);

// Lodging rate of a class in the region chosen.
double Ryohi_Lodging(int cls, bool kou);
// Writes the lodging rates of the chosen region into both rules' rows.
void Ryohi_Set_Lodging(Ryohi_Boxes& b);

// Enter in a day box: the holiday box beside it gets its days ("0" below six days).
void Ryohi_Day_Enter(std::string& days, std::string& holidays);

// The base daily amount of each class: labour price 1 of the last row of its code ("S002" to "S005"), found
// by the calculation's own look-up of classes, which notes a class no row holds
// (Calc_Run_Notes.Missing_Classes); such a class has none.
std::array<std::optional<double>, Ryohi_Classes> Ryohi_Day_Rates(const Global_Block& g);

// Form load after the surveying-only run: day boxes from Field_Days and Travel_Observation, daily amounts
// from the unit prices (Ryohi_Day_Rates; a box stays as it is for a class the master lacks), lodging, and the
// tier rates of a stay.
void Ryohi_Load(const Global_Block& g, Ryohi_Boxes& b);

// Boxes to "$SOKU_RYOHI" (and the travel tables), and back (a value greater than 0 wins over the box).
void Ryohi_Save_Data(Global_Block& g, const Ryohi_Boxes& b);
void Ryohi_Exit_Data(const Global_Block& g, Ryohi_Boxes& b);

// The travel tables as they stand when a travel-cost calculator opens, put back where it closes without ＯＫ.
struct Travel_Tables_Kept {
    decltype(Global_Block::Travel_Amount) amount{};
    decltype(Global_Block::Travel_Crew) crew{};
    decltype(Global_Block::Travel_Text) text{};
    static Travel_Tables_Kept Of(const Global_Block& g) {
        return {g.Travel_Amount, g.Travel_Crew, g.Travel_Text};
    }
    void Put_Back(Global_Block& g) const {
        g.Travel_Amount = amount;
        g.Travel_Crew = crew;
        g.Travel_Text = text;
    }
};

// "計　　算" after its Save_Data: the amounts per class into the labels and the travel tables (the chief
// surveyor included), the formula texts, and the total. Returns the total (0 when there is none).
double Ryohi_Compute(Global_Block& g, Ryohi_Boxes& b);

}  // namespace valkaro::soku
