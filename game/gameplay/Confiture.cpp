/*
 * Builds the jam drops in one pass: it checks the material and the surface points, adds one box
 * per drop to the mesh data, draws the starting scales and hands over to Show. Both checks come
 * before the object is made, so a failure leaves nothing in the scene.
 */
#include "game/gameplay/Confiture.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/MeshSurfacePoints.h"

namespace Code {

Confiture::Confiture() : ConfitureEffect("scales", 1.0f) {}

Confiture* Confiture::Create(Engine::Transform* parent, int layer, const FinishingFlowConfig* config,
                             const MeshSurfacePoints& points) {
    const std::shared_ptr<Engine::Material> shared = config != nullptr ? config->ConfitureMaterial.Get() : nullptr;
    if (!shared) {
        Engine::Debug::LogError("Confiture: no jam material in the finishing flow config; no jam drops");
        return nullptr;
    }
    if (points.GetPoints(0.333f, 0.1f, 0.9f).empty()) {
        Engine::Debug::LogError("Confiture: the cream surface has no points to drop jam on; no jam drops");
        return nullptr;
    }
    // Fewer matching points than drops repeat, each once before any repeats.
    const std::vector<Engine::Vector3> spots = points.GetPoints(0.333f, 0.1f, 0.9f, ItemsCount);

    auto* confiture = NewObject("Confiture", parent, layer)->AddComponent<Confiture>();
    for (int i = 0; i < ItemsCount; ++i) {
        const Engine::Vector3 p = spots[static_cast<std::size_t>(i) % spots.size()];
        // The angles come from the position, so a spot gives the same turn each time: x = 0.01
        // turns the box by 1 radian.
        confiture->meshInfos.AddBox(i, ItemsCount, 100.0f * p.x, 100.0f * p.z, p, config->ConfitureColors,
                                    Engine::Vector2::zero);
    }
    // Scales must be set before Show, which pushes them. At a fall of 1 a second they reach zero
    // after 0.8 to 1.5 seconds.
    for (float& scale : confiture->values) scale = Engine::Random::Range(0.8f, 1.5f);
    confiture->Show(shared, config->ConfitureColors);
    return confiture;
}

}  // namespace Code
