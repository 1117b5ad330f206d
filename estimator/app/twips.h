// Twips and pixels for the main window and its forms (common/twips.h), and the properties that mark a window
// with a place of its own, one that stands beside the main window, and one that belongs to the open project.
#pragma once

#include "common/twips.h"

namespace valkaro::app {

using common::Px;
using common::Twips;
using common::Twips_Per_Pixel;

// A window that keeps a place of its own in the main window's client area carries it, in twips, as a QPoint
// under this property name; the others open beside the work-item tree.
inline constexpr const char* Own_Place_Property = "valkaro_own_place_twips";
// A window that stands beside the main window as a window of its own, not in its MDI area, carries this
// property set to true.
inline constexpr const char* Top_Level_Property = "valkaro_top_level";
// A window that reads or writes the open project outside the data-entry forms (a travel-cost form, a
// correction dialog, the input-data print form) carries this property set to true: it goes when its project
// is let go, storing nothing that was not confirmed, so that nothing it shows lands in the next project.
inline constexpr const char* Project_Window_Property = "valkaro_project_window";

}  // namespace valkaro::app
