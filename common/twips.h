// Window geometry of the original was in twips; here 15 twips make one pixel.
#pragma once

namespace common {

inline constexpr int Twips_Per_Pixel = 15;

// Pixels of a length in twips, to the nearest pixel.
constexpr int Px(double twips) {
    return static_cast<int>(twips / Twips_Per_Pixel + (twips >= 0 ? 0.5 : -0.5));
}

// Twips of a length in pixels.
constexpr double Twips(int pixels) {
    return static_cast<double>(pixels) * Twips_Per_Pixel;
}

}  // namespace common
