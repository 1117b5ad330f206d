// Soku_Calc_Run: the surveying-only calculation run of the travel-cost calculator. It prepares as the full
// run does (its tables and files held as a calculation holds them, field days, prices, breakdown type,
// counters) and runs the two surveying generators, so that Field_Days and Travel_Observation hold the days of
// the project's surveying items. The entries it builds are kept in memory and dropped: the result file of
// the last full calculation stays as it was.
#pragma once

#include <string>
#include <vector>

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::soku {

struct Soku_Calc_Run_Result {
    // Price files that are not there or could not be read whole (calc::Run_Prices's damage: the run stopped
    // before its generators, as the calculation stops), or the labour classes the generators or the travel
    // (Ryohi_Day_Rates) asked the master for and did not find, whatever the project's items price: the form
    // computes and stores nothing from them.
    std::vector<std::string> price_damage;
    // Labour tables an engine could not read, each named with why (Calc_Run_Notes.Missing_Tables, as the
    // calculation lists them), and the items whose table a list left unchosen chose and could not be read,
    // named by the list (Calc_Run_Notes.Unchosen_Unread): the days of their items are not counted, and the
    // form computes nothing.
    std::vector<std::string> missing_tables;
};

// Runs the Soku and Norin_Soku slots of `generators`.
Soku_Calc_Run_Result Soku_Calc_Run(Global_Block& g, const calc::Generator_Table& generators);

}  // namespace valkaro::soku
