// Window geometry of the original was in twips; here 15 twips make one pixel.
#pragma once

namespace valkaro::app {

inline constexpr int Twips_Per_Pixel = 15;
constexpr int Px(double twips) {
    return static_cast<int>(twips / Twips_Per_Pixel + (twips >= 0 ? 0.5 : -0.5));
}
// A window that keeps a place of its own in the main window's client area carries it, in twips, as a QPoint
// under this property name; the others open beside the work-item tree.
inline constexpr const char* Own_Place_Property = "valkaro_own_place_twips";

constexpr double Twips(int pixels) {
    return static_cast<double>(pixels) * Twips_Per_Pixel;
}

}  // namespace valkaro::app
