/*
 * Holds the toolbar's entries in one constant table and finds a button's action by its text with a
 * linear search.
 */
#include "estimator/app/core/toolbar.h"

#include <array>

namespace valkaro::app {

namespace {

using T = Toolbar_Action;
constexpr std::array<Toolbar_Entry, Toolbar_Entry_Count> Entries = {{
    {1, "開く", T::Open_Project},
    {2, "データ入力", T::Show_First_Form},
    {3, "", T::Separator},
    {4, "計算表示", T::Calc_Display},
    {5, "歩掛けデータ", T::Survey_Tables},
    {6, "単価データ", T::None},
    {7, "ヘルプ", T::About},
    {8, "", T::Separator},
    {9, "戻る", T::Previous},
    {10, "次へ", T::Next},
    {11, "終了", T::Close_Form},
}};

}  // namespace

std::span<const Toolbar_Entry> Toolbar_Entries() {
    return Entries;
}

Toolbar_Action Toolbar_Action_Of(std::string_view key) {
    // Separators have an empty key too; without this test an empty key would match entry 3 and
    // return Separator.
    if (key.empty()) return T::None;
    for (const auto& e : Entries)
        if (e.key == key) return e.action;
    return T::None;
}

}  // namespace valkaro::app
