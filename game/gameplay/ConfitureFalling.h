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

// The falling jam curtain over the last shape: one mesh of small boxes at the object's origin,
// each offset by the shader through its texture coordinate, whose heights fall by 1.4 per second
// and go to the material as the float array "heights". Made by the finishing sequence on the
// first jar press; main thread only.
class ConfitureFalling : public Engine::Component {
public:
    static constexpr int ItemsCount = 50;

    // A new "ConfitureFalling" object one unit above `offsetTransform`'s world position
    // (identity rotation, unit scale) on `layer`. A missing config or material logs and gives
    // none.
    static ConfitureFalling* Create(Engine::Transform* offsetTransform, int layer, const FinishingFlowConfig* config);

    ConfitureFalling() = default;
    ConfitureFalling(const ConfitureFalling& other) = default;

    const std::array<float, ItemsCount>& Heights() const { return heights; }
    const std::shared_ptr<Engine::Material>& Material() const { return material; }

protected:
    void OnUpdate() override;

private:
    void PushHeights();

    ConfitureMeshInfo meshInfos;
    std::shared_ptr<Engine::Material> material;
    std::array<float, ItemsCount> heights{};
};

}  // namespace Code
