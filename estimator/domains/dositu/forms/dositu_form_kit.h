// What the soil forms share: the class, direction, diameter and method lists typed once, and the placing of
// controls at the form coordinates (twips) that the soil forms were laid out in.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "estimator/app/form_kit.h"
#include "estimator/domains/dositu/dositu_names.h"
#include "estimator/tables/dositu_lists.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QWidget;

namespace valkaro::dositu {

using app::Element_Name;
using app::Fill_List;
using app::Ime_Off;
using app::Make_Button;
using app::Make_Check;
using app::Make_Combo;
using app::Make_Label;
using app::Make_Text;
using app::Q;

// ---------------------------------------------------------------------------------------------------------
// Lists of the boring form on the labour-table basis.

// The soil classes, the permeability methods and the carrying distances are the labour-table catalogue's.
using tables::Carry_Distances;
using tables::Permeability_Methods;
using tables::Soil_Classes;
using tables::Vehicle_Distances;
// The penetration test offers the first five.
inline constexpr std::span<const std::string_view> Penetration_Classes{Soil_Classes.data(), 5};
// Each item carries its correction factor.
inline constexpr std::string_view Directions[] = {"鉛直下方=1.0", "斜め下方=1.15", "水平=1.20",
                                                  "斜め上方=1.40"};
inline constexpr std::string_view Diameters[] = {"46mm =0.8",  "56mm =0.90",  "66mm =1.0",  "76mm =1.10",
                                                 "86mm =1.15", "101mm =1.30", "116mm =1.40"};
inline constexpr std::string_view Casing_Sizes[] = {"43", "53", "63", "73", "83", "97", "112"};

// ---------------------------------------------------------------------------------------------------------
// Lists of the boring form on the market-unit-price basis.

inline constexpr std::string_view Market_Soil_Classes[] = {"粘土・シルト", "砂・砂質土", "磯混じり土砂",
                                                           "玉石混じり土砂", "固結シルト・固結粘土"};
inline constexpr std::string_view Market_Penetration_Classes[] = {
    "粘土・シルト", "砂・砂質土", "磯混じり土砂", "玉石混じり土砂", "固結シルト・固結粘土", "軟岩"};
// The diameters keep their trailing blank.
inline constexpr std::string_view Market_Soil_Diameters[] = {"66mm ", "86mm ", "116mm "};
inline constexpr std::string_view Rock_Diameters[] = {"66mm ", "76mm ", "86mm "};
inline constexpr std::string_view Market_Permeability_Methods[] = {"オーガー法", "ケーシング法", "一重管法",
                                                                   "二重管法", "揚水法"};
inline constexpr std::string_view Market_Carry_Distances[] = {"５０ｍまで", "１００ｍまで"};
inline constexpr std::string_view Market_Vehicle_Distances[] = {"１００ｍ以下", "５００ｍ以下",
                                                                "１０００ｍ以下"};

// The depth classes a permeability method offers (by the method's list index; none chosen: none).
std::span<const std::string_view> Depth_Classes(int method);

// ---------------------------------------------------------------------------------------------------------
// Placing at form coordinates.

// Puts `w` at (left, top) of the form's page, in twips; a width or height of 0 keeps the control's own.
void At(QWidget* w, double left, double top, double width = 0, double height = 0);
// A label at (left, top) twips, at its own size.
QWidget* Label_At(QWidget* page, std::string_view caption, double left, double top);
// A frame without caption drawn under the controls that stand on it.
QFrame* Frame_At(QWidget* page, double left, double top, double width, double height);
// A button of the form's button row moved onto the page at (left, top) twips, width × height.
void Button_At(QPushButton* b, QWidget* page, double left, double top, double width, double height);
// A test's caption as it runs on in full-width blanks to the unit of its count box ("回", "ｍ"); the box
// stands right of it.
std::string Caption_With_Unit(std::string_view caption, std::string_view unit);
// The right edge of a placed control, in twips of the page.
double Right_Edge(const QWidget* w);
// The page takes the size that holds every control on it, so a form larger than its window scrolls.
void Fit_Page(QWidget* page);

}  // namespace valkaro::dositu
