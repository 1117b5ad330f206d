// The main window's toolbar as one table: eleven entries, nine buttons and two separators. A button's key
// is also its text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace valkaro::app {

enum class Toolbar_Action : std::uint8_t {
    Separator,
    Open_Project,     // "開く"
    Show_First_Form,  // "データ入力": Form_Close, then Data_soku_kijyun
    Calc_Display,     // "計算表示"
    Survey_Tables,    // "歩掛けデータ": Data_buka_soku
    None,             // "単価データ"
    About,            // "ヘルプ"
    Previous,         // "戻る"
    Next,             // "次へ"
    Close_Form,       // "終了": Form_Close; the program goes on
};

struct Toolbar_Entry {
    int index = 0;  // 1 to 11
    std::string_view key;
    Toolbar_Action action;
};

std::span<const Toolbar_Entry> Toolbar_Entries();
inline constexpr int Toolbar_Entry_Count = 11;

// The action of the first button whose key equals `key` exactly; None for any other key.
Toolbar_Action Toolbar_Action_Of(std::string_view key);

}  // namespace valkaro::app
