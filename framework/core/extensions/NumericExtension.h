#pragma once

#include <cmath>

namespace Modules::General::NumericExtension {

// min when value < min; else value when value <= max; else max.
template <class T>
T Clamp(const T& value, const T& min, const T& max) {
    if (value < min) return min;
    if (value <= max) return value;
    return max;
}

// Truncates toward zero to tail decimal places, in single precision (3.14159, 2 -> 3.14).
inline float Cut(float value, int tail) {
    const float scale = std::pow(10.0f, static_cast<float>(tail));
    return std::trunc(value * scale) / scale;
}

inline bool IsEven(int value) { return (value & 1) == 0; }
inline bool IsOdd(int value) { return (value & 1) != 0; }

}  // namespace Modules::General::NumericExtension
