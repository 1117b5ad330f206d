// The content list that the surveying and the agricultural surveying catalogues share: the public-land
// boundary survey (surveying kind 公共用地境界確定, agricultural kind 公共用地測量). The land-survey lists of
// the two catalogues differ on purpose (the agricultural one adds "墓地管理者等調査" and "打合せ協議") and
// stay each in its catalogue.
#pragma once

#include <array>
#include <string_view>

namespace valkaro::tables {

inline constexpr std::array<std::string_view, 5> Public_Land_Contents = {
    "公共用地管理者との打合せ", "現況実測平面図作成", "横断面図作成", "依頼書作成", "協議書作成"};

}  // namespace valkaro::tables
