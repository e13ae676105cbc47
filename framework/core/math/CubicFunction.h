#pragma once

#include <vector>

namespace Modules::General::Math {

// Closed-form real roots of a x^3 + b x^2 + c x + d = 0, in single precision. Any thread.
class CubicFunction {
public:
    // Three real roots: the trigonometric form's three, in its order. Otherwise the one real
    // root, followed by the double root when there is one (the two roots of the other pair
    // coincide). A leading coefficient of 0 (no cubic) is logged and answers no root.
    static std::vector<float> Solutions(float a, float b, float c, float d);
};

}  // namespace Modules::General::Math
