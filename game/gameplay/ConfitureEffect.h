#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/gameplay/ConfitureMesh.h"

namespace Engine {
class GameObject;
class Material;
class Transform;
}  // namespace Engine

namespace Code {

// What both jam effects share: one mesh of ItemsCount boxes drawn with the effect's own copy of
// an authored material, and one float a box that falls by a fixed rate a second and goes to that
// material every frame as a float array (the shader's per-box value). Main thread only.
class ConfitureEffect : public Engine::Component {
public:
    static constexpr int ItemsCount = 50;

    const std::shared_ptr<Engine::Material>& Material() const { return material; }

    // A new object on `layer`, under `parent` with an identity local pose.
    static Engine::GameObject* NewObject(const char* name, Engine::Transform* parent, int layer);

protected:
    ConfitureEffect(std::string arrayName, float fallRate);
    ConfitureEffect(const ConfitureEffect& other) = default;

    void OnUpdate() override;

    // The renderer (no shadows, a copy of `shared`) and filter of the built mesh, then the first
    // values to the material. Warns when there are no colours.
    void Show(const std::shared_ptr<Engine::Material>& shared, const std::vector<Engine::Color>& colors);
    void PushValues();

    ConfitureMeshInfo meshInfos;
    std::shared_ptr<Engine::Material> material;
    std::array<float, ItemsCount> values{};

private:
    std::string arrayName_;
    float fallRate_;
};

}  // namespace Code
