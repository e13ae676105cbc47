/*
 * Gives the box types their names for the runtime type system and recolours a box from its list of
 * colour pairs. One pair is drawn at random, and every listed object is painted through the
 * materials of its renderers.
 */
#include "game/gameplay/FinalAnimatedBox.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

CREAMLINE_TYPE(Code::FinalAnimatedBox::BoxType, "Code.FinalAnimatedBox+BoxType") {
    using T = Code::FinalAnimatedBox::BoxType;
    b.Value("Unknown", T::Unknown)
        .Value("Common", T::Common)
        .Value("Plastic", T::Plastic)
        .Value("Metall", T::Metall)
        .Value("Soap", T::Soap)
        .Value("FastFood", T::FastFood);
}

namespace Code {

namespace {

template <class R>
void PaintRenderers(const Engine::GameObject& object, const Engine::Color& color) {
    for (R* renderer : object.GetComponentsInChildren<R>(true))
        if (std::shared_ptr<Engine::Material> material = renderer->material()) material->SetColor("_MainColor", color);
}

void Paint(const std::vector<Engine::Ref<Engine::GameObject>>& objects, const Engine::Color& color) {
    for (const Engine::Ref<Engine::GameObject>& object : objects) {
        // An unset entry is skipped and the rest are still painted.
        if (!object) continue;
        // Both renderer kinds are covered, since a part may be a static or a skinned mesh.
        PaintRenderers<Engine::MeshRenderer>(*object, color);
        PaintRenderers<Engine::SkinnedMeshRenderer>(*object, color);
    }
}

}  // namespace

std::optional<FinalAnimatedBox::BoxColor> FinalAnimatedBox::ApplyRandomColors() {
    if (FinalBoxColors.empty()) return std::nullopt;
    // The size is passed as the upper bound, so this relies on Range leaving that bound out: with
    // 3 pairs the index is 0, 1 or 2.
    const BoxColor chosen =
        FinalBoxColors[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(FinalBoxColors.size())))];
    Paint(BoxObjects, chosen.Box);
    Paint(TapeObjects, chosen.Tape);
    return chosen;
}

}  // namespace Code
