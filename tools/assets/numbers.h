// Small numeric helpers of the asset generator: pi and clamping to 0..1.
// Used by the pictures, the icon and the sound synthesis.
#pragma once

#include <algorithm>

constexpr double PI = 3.14159265358979323846;

inline double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }
