// The trades of the water-supply reservoir design (kind 配水池・調整池), which both the labour-table
// catalogue and the reservoir forms name. Texts are the list's own.
#pragma once

#include <array>
#include <string_view>

namespace valkaro::tables {

inline constexpr std::array<std::string_view, 3> Reservoir_Trades = {
    "土　木",
    "建　築",
    "電　気",
};

}  // namespace valkaro::tables
