// bukake_dositu_henka: the soil correction factors, pure functions of a selection or count entered on a soil
// form, and Dositu_Henka_Work_Days, the field days of the items entered at market unit prices (the site
// transport line of the monorail and cableway prices its equipment rental over them).
#pragma once

#include <cstdint>

#include "estimator/project/global_block.h"

namespace valkaro::dositu {

// Landslide analysis: by the number of kinds, places, blocks or cross-sections; any value not listed
// (0 and negative ones included) takes the top class.
double Dositu_Henka_Plan_Kinds(std::int16_t n);     // "種目数による補正＝", 計画準備
double Dositu_Henka_Report_Kinds(std::int16_t n);   // "種目数による補正＝", 報告書作成
double Dositu_Henka_Survey_Sites(std::int16_t n);   // "箇所数による補正＝", 地盤特性検討
double Dositu_Henka_Measure_Sites(std::int16_t n);  // "箇所数による補正＝", 対策工法選定
double Dositu_Henka_Blocks(std::int16_t n);         // "ブロック数による補正＝"
double Dositu_Henka_Sections(std::int16_t n);       // "断面数による補正＝"

// Boring: depth in whole metres (up to 50 1.0, 80 1.15, 120 1.23, above 1.3), direction and diameter
// selections (−1, nothing chosen, as 0).
double Dositu_Henka_Depth(std::int16_t metres);
double Dositu_Henka_Direction(std::int16_t selection);
double Dositu_Henka_Diameter(std::int16_t selection);

// Soft-ground items 3 to 10 with n cross-sections, one decimal rounded half up; 0 for any other item.
double Dositu_Henka_Multi_Section(std::int16_t item, double n);
// Analysis items 1 to 3 by the number of borings n; 1 for any other item. Not rounded.
double Dositu_Henka_Borings(std::int16_t item, double n);

// The field days of the market-unit-price items of the records of Data_dositu_sijyou1 and
// Data_dositu_sijyou2: each contribution above 0 rounded to three decimals and added; not rounded further.
// A row the estimate prices nothing for, its soil class or test method left unchosen (no market code to
// take), takes no days either, as the travel-cost form's field days take none for it.
double Dositu_Henka_Work_Days(const Global_Block& g);

}  // namespace valkaro::dositu
