#pragma once

#include "engine/core/Component.h"

namespace Code {

// Gives its object a random world rotation (each Euler angle uniform in 0 to 360 degrees) when
// it is created. Main thread only.
class ShapeVisualRandomizer : public Engine::Component {
public:
    ShapeVisualRandomizer() = default;
    ShapeVisualRandomizer(const ShapeVisualRandomizer& other) = default;

protected:
    void OnCreate() override;
};

}  // namespace Code
