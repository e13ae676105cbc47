#pragma once

#include <array>

#include "game/gameplay/ConfitureEffect.h"

namespace Engine {
class Transform;
}

namespace Code {

struct FinishingFlowConfig;
class MeshSurfacePoints;

// Jam drops on the finished cream: one mesh of small boxes spread over the upper part of the
// cream surface, whose per-box scales shrink by the frame time and go to the material as the
// float array "scales". Made by the finishing sequence on the first jar press; main thread only.
class Confiture : public ConfitureEffect {
public:
    // A new "Confiture" object under `parent` (identity local pose) on `layer`. A missing
    // config or material, or a surface with no points in the drops' part, logs and gives none.
    static Confiture* Create(Engine::Transform* parent, int layer, const FinishingFlowConfig* config,
                             const MeshSurfacePoints& points);

    Confiture();
    Confiture(const Confiture& other) = default;

    const std::array<float, ItemsCount>& Scales() const { return values; }
};

}  // namespace Code
