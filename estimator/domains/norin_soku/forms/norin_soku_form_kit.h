// What the agricultural surveying forms share beyond the surveying kit: the two labour-table edition years
// that switch their controls, and the hidden Command1 buttons every one of them carries.
#pragma once

#include <functional>
#include <string_view>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "estimator/project/global_block.h"

namespace valkaro::norin_soku {

using namespace soku;  // the surveying lists and the makers of named controls

// Agri_Table_Year and General_Table_Year: settings options 3 and 2.
inline int Agri_Table_Year(Global_Block& g) {
    return g.Initial_Settings.Agri_Edition_Setting();
}
inline int General_Table_Year(Global_Block& g) {
    return g.Initial_Settings.Edition_Setting();
}

// The levelling chart: the newer table from any general edition above 0.
inline std::string_view Levelling_Chart(Global_Block& g) {
    return General_Table_Year(g) != 0 ? "Henka_suijyun_2" : "Henka_suijyun_1";
}

// The narrow-window width of every agricultural surveying form.
inline constexpr double Narrow_Width = 16000;

// The help and chart buttons of the two levelling forms: the road, region and terrain classes in a column,
// beside them the levelling chart of the edition and the help on the shape rate, which a form may hide.
struct Levelling_Panel {
    QWidget* panel = nullptr;
    QPushButton* shape = nullptr;
};
// `show` shows a window by name.
Levelling_Panel Make_Levelling_Panel(QWidget* parent, Global_Block& g,
                                     const std::function<void(std::string_view)>& show);

}  // namespace valkaro::norin_soku
