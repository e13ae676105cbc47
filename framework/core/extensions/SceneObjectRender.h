#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Modules::General::SceneObjectExtension {

// Scratch lists reused by Render, so it allocates nothing per call; Render must not be re-entered.
extern std::vector<Engine::SkinnedMeshRenderer*> smrList;
extern std::vector<Engine::MeshFilter*> mfList;
// When set, Render draws every material with this shader (and restores the material's own after).
extern std::shared_ptr<Engine::Shader> replaceShader;

// Draws the meshes under `obj` at once, as if `obj` stood at the placement. Nothing for an absent object.
void Render(Engine::GameObject* obj, const Engine::Vector3& position, const Engine::Quaternion& rotation);
void Render(Engine::GameObject* obj, const Engine::Vector3& position, const Engine::Quaternion& rotation,
            const Engine::Vector3& scale);

}  // namespace Modules::General::SceneObjectExtension
