// The task lists of the park design that both the labour-table catalogue and the parks input form and
// estimate name (the basic and the detailed design of every park kind). Texts are the lists' own.
#pragma once

#include <array>
#include <string_view>

namespace valkaro::tables {

inline constexpr std::array<std::string_view, 6> Basic_Design_Tasks = {
    "与条件の細部検討", "諸施設の検討及び設定", "基本設計図の作成",
    "概算工事費の算出", "基本計画説明書の作成", "鳥瞰図及び透視図の作成",
};
inline constexpr std::array<std::string_view, 6> Detailed_Design_Tasks = {
    "与条件の確認及び調査",     "実施設計の検討", "実施設計図の作成",
    "仕様書作成及び工期の算定", "数量計算",       "工事費算出",
};

}  // namespace valkaro::tables
