// bukake_soku_henka: the surveying change rates. Each function turns the classes chosen on a surveying form
// into a change rate (an addition to 1) and, for all but the curve count, a label naming those classes.
// The cells come from soku_henka_tables.h; nothing here opens a file or keeps state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/entry_check.h"

namespace valkaro::soku {

// Switch functions: they always write the rate (a fall-back value for a class they do not list).
void Soku_Henka_Sokuten(int interval, int width, double& rate, std::string& label);
// The curve-count rate of route surveys (the name says traffic, 交通, but the rate is the curves').
// The surveying estimate calls it `Soku_Henka_Kyokusen` (曲線, curves): one function, two names for it.
void Soku_Henka_Kotu(int curves, double& rate);
void Soku_Henka_Tiiki(int region, double& rate, std::string& label);
void Soku_Henka_Syuku1(int scale, double& rate, std::string& label);
void Soku_Henka_Syuku2(int scale, double& rate, std::string& label);

// Table functions: a region or terrain of -1 (nothing chosen) returns at once with an empty label and the
// rate argument as it came in; a class beyond the table gives 0.
void Soku_Henka_Tikei(int region, int terrain, double& rate, std::string& label);
void Soku_Henka_Kijyun(int region, int terrain, double& rate, std::string& label);
// road_terrain: 0-3 on a road with terrain 0-3, 4-7 off the road.
void Soku_Henka_Keijyou(int region, int road_terrain, double& rate, std::string& label);
// terrain: 0-7 (4-7 repeat the names of 0-3 with rate 0); scale 0 1/200, 1 1/250, 2 1/500, other 1/1000.
void Soku_Henka_Heiban(int region, int terrain, int scale, double& rate, std::string& label);

// The lists a change rate was looked up by, as the end of the run names them when the estimator left them
// unchosen (calc::Unchosen_List): whether a position is none of a list's `count` entries (-1: nothing
// chosen), a list of row `row` (1 to 3) by its name ("地域（2行目）"), and the region and terrain lists of a
// row, one of which left unchosen gives the row the rate 0.
bool Unlisted(double position, int count);
std::string Row_List(std::string_view list, int row);
void Row_Classes_Unchosen(std::vector<calc::Unchosen_List>& out, int row, double region, double terrain);

// The felling (伐採) of a control-point row, as its table and the grouping of the rows (one entry for all, or
// one entry a row) both take it: 0 伐採あり, 1 伐採なし, and a felling left unchosen (any other position)
// 伐採なし, whose table it always took.
enum class Felling { With = 0, Without = 1 };
Felling Felling_Of(double position);

}  // namespace valkaro::soku
