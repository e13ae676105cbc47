#pragma once

#include <array>

#include "game/gameplay/ConfitureEffect.h"

namespace Engine {
class Transform;
}

namespace Code {

struct FinishingFlowConfig;

// The falling jam curtain over the last shape: one mesh of small boxes at the object's origin,
// each offset by the shader through its texture coordinate, whose heights fall by 1.4 per second
// and go to the material as the float array "heights". Made by the finishing sequence on the
// first jar press; main thread only.
class ConfitureFalling : public ConfitureEffect {
public:
    // A new "ConfitureFalling" object one unit above `offsetTransform`'s world position
    // (identity rotation, unit scale) on `layer`. A missing config or material logs and gives
    // none.
    static ConfitureFalling* Create(Engine::Transform* offsetTransform, int layer, const FinishingFlowConfig* config);

    ConfitureFalling();
    ConfitureFalling(const ConfitureFalling& other) = default;

    const std::array<float, ItemsCount>& Heights() const { return values; }
};

}  // namespace Code
