// The names of the soil work that the soil forms list and the soil estimate names its entries by, written
// once: the rock classes of the boring on the market-unit-price basis and the steps of the seismic
// analysis. The lists the labour-table catalogue names too are the catalogue's (tables/dositu_lists.h).
#pragma once

#include <array>
#include <string_view>

namespace valkaro::dositu {

inline constexpr std::array<std::string_view, 5> Rock_Classes = {"軟岩", "中硬岩", "硬岩", "極硬岩",
                                                                 "破砕帯"};
inline constexpr std::array<std::string_view, 5> Seismic_Steps = {"計画準備", "現地踏査", "資料検討", "解析",
                                                                  "報告書とりまとめ"};

}  // namespace valkaro::dositu
