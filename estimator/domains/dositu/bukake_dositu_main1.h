// Dositu_Days_Calc: the field days of the soil staff on the items entered at market unit prices, for the
// soil travel-cost form (stay mode: four staff categories and their rest days; commute mode: field days and
// meeting days of the light van). Fills values of Global_Block only.
#pragma once

#include "estimator/project/global_block.h"

namespace valkaro::dositu {

// Reads the records of Data_dositu_sijyou1 and Data_dositu_sijyou2 and the daily outputs (eleventh field) of
// Material_Price_Table rows 1 to 300; writes the second Field_Days array elements 1 to 4 (sized 1..10 when
// smaller), Soil_Day_Total, Soil_Meeting_Count and Singles 1 to 8 of the "$DOSI_RYOHI" record. A row whose
// code is not in the table, has no code, or has a daily output of 0 adds no days. Never fails.
void Dositu_Days_Calc(Global_Block& g);

}  // namespace valkaro::dositu
