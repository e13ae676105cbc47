#pragma once

#include <vector>

namespace Modules::General::Math {

// The four roots of the quartic a x^4 + b x^3 + c x^2 + d x + e = 0 by the method of Ferrari,
// in single precision. Any thread.
class QuadraticFunction {
public:
    // Always four values; a root that is not real is NaN. A leading coefficient of 0 (no
    // quartic) is logged and answers four NaN.
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};

}  // namespace Modules::General::Math
