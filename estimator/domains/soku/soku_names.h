// The grade names of the surveying work that the surveying and agricultural surveying forms caption their
// grades with and the surveying estimate titles its entries with, written once.
#pragma once

#include <array>
#include <string_view>

namespace valkaro::soku {

inline constexpr std::array<std::string_view, 4> Control_Point_Grades = {"１級基準点測量", "２級基準点測量",
                                                                         "３級基準点測量", "４級基準点測量"};
inline constexpr std::array<std::string_view, 4> Levelling_Grades = {"１級水準測量", "２級水準測量",
                                                                     "３級水準測量", "４級水準測量"};

}  // namespace valkaro::soku
