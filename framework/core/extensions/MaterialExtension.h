#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Texture2D.h"

namespace Modules::General::MaterialExtension {

inline constexpr const char* LIGHTMAP_KEY = "_Lightmap";
inline constexpr const char* AO_KEY = "_AO";

// The material carries an ambient-occlusion texture slot.
bool IsAOMaterial(const Engine::Material* mat);
// The texture of the lightmap slot, else of the ambient-occlusion slot; none without either.
std::shared_ptr<Engine::Texture> GetLightmapTexture(const Engine::Material* mat);
// Sets the lightmap slot, else the ambient-occlusion slot; nothing without either.
void SetLightmapTexture(Engine::Material* mat, std::shared_ptr<Engine::Texture> texture);

}  // namespace Modules::General::MaterialExtension
