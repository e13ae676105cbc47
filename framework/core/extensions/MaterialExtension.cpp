/*
 * Reads and writes a material's baked-shading texture through whichever of two slots it has.
 * Getter and setter test the slots in the same order, so both address the same one; a null
 * material is ignored.
 */
#include "framework/core/extensions/MaterialExtension.h"

namespace Modules::General::MaterialExtension {

bool IsAOMaterial(const Engine::Material* mat) { return mat != nullptr && mat->HasProperty(AO_KEY); }

std::shared_ptr<Engine::Texture> GetLightmapTexture(const Engine::Material* mat) {
    if (mat == nullptr) return nullptr;
    // With both slots present the lightmap wins, even though IsAOMaterial is also true for such a
    // material.
    if (mat->HasProperty(LIGHTMAP_KEY)) return mat->GetTexture(LIGHTMAP_KEY);
    if (mat->HasProperty(AO_KEY)) return mat->GetTexture(AO_KEY);
    return nullptr;
}

void SetLightmapTexture(Engine::Material* mat, std::shared_ptr<Engine::Texture> texture) {
    if (mat == nullptr) return;
    if (mat->HasProperty(LIGHTMAP_KEY)) {
        mat->SetTexture(LIGHTMAP_KEY, std::move(texture));
    } else if (mat->HasProperty(AO_KEY)) {
        mat->SetTexture(AO_KEY, std::move(texture));
    }
}

}  // namespace Modules::General::MaterialExtension
