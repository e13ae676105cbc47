#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "game/gameplay/ConfitureMesh.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace Code {

struct FinishingFlowConfig;
class MeshSurfacePoints;

// Jam drops on the finished cream: one mesh of small boxes spread over the upper part of the
// cream surface, whose per-box scales shrink by the frame time and go to the material as the
// float array "scales". Made by the finishing sequence on the first jar press; main thread only.
class Confiture : public Engine::Component {
public:
    static constexpr int ItemsCount = 50;

    // A new "Confiture" object under `parent` (identity local pose) on `layer`. A missing
    // config or material, or a surface with no points, logs and gives none.
    static Confiture* Create(Engine::Transform* parent, int layer, const FinishingFlowConfig* config,
                             const MeshSurfacePoints& points);

    Confiture() = default;
    Confiture(const Confiture& other) = default;

    const std::array<float, ItemsCount>& Scales() const { return scales; }
    const std::shared_ptr<Engine::Material>& Material() const { return material; }

protected:
    void OnUpdate() override;

private:
    void PushScales();

    ConfitureMeshInfo meshInfos;
    std::shared_ptr<Engine::Material> material;
    std::array<float, ItemsCount> scales{};
};

}  // namespace Code
