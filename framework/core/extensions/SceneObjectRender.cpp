#include "framework/core/extensions/SceneObjectRender.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "framework/core/extensions/SceneObjectExtension.h"

namespace Modules::General::SceneObjectExtension {

std::vector<Engine::SkinnedMeshRenderer*> smrList;
std::vector<Engine::MeshFilter*> mfList;
std::shared_ptr<Engine::Shader> replaceShader;

namespace {

void DrawWith(const std::shared_ptr<Engine::Mesh>& mesh, const Engine::Renderer* renderer,
              const Engine::Matrix4x4& matrix) {
    if (!mesh || !renderer) return;
    const auto& materials = renderer->sharedMaterials();
    for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
        const std::shared_ptr<Engine::Material>& material = materials[i];
        if (!material || i >= mesh->subMeshCount()) continue;
        std::shared_ptr<Engine::Shader> own = material->shader();
        if (replaceShader) material->SetShader(replaceShader);
        material->SetPass(0);
        Engine::Graphics::DrawMeshNow(mesh, matrix, i);
        material->SetShader(own);
    }
}

Engine::Matrix4x4 Placement(const Engine::GameObject* obj, const Engine::Transform* o, const Engine::Vector3& position,
                            const Engine::Quaternion& rotation, const Engine::Vector3& scale) {
    Engine::Vector3 offset = o->position() - obj->transform()->position();
    return Engine::Matrix4x4::TRS(position + offset, rotation * o->rotation(),
                                  Engine::Vector3::Scale(scale, o->lossyScale()));
}

}  // namespace

void Render(Engine::GameObject* obj, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Render(obj, position, rotation, Engine::Vector3::one);
}

void Render(Engine::GameObject* obj, const Engine::Vector3& position, const Engine::Quaternion& rotation,
            const Engine::Vector3& scale) {
    if (detail::Absent(obj)) return;
    smrList.clear();
    FindComponentsInChildren<Engine::SkinnedMeshRenderer>(obj, smrList);
    for (Engine::SkinnedMeshRenderer* smr : smrList) {
        Engine::GameObject* o = smr->gameObject();
        DrawWith(smr->sharedMesh(), o->GetComponent<Engine::Renderer>(),
                 Placement(obj, o->transform(), position, rotation, scale));
    }
    mfList.clear();
    FindComponentsInChildren<Engine::MeshFilter>(obj, mfList);
    for (Engine::MeshFilter* mf : mfList) {
        Engine::GameObject* o = mf->gameObject();
        DrawWith(mf->sharedMesh(), o->GetComponent<Engine::Renderer>(),
                 Placement(obj, o->transform(), position, rotation, scale));
    }
}

}  // namespace Modules::General::SceneObjectExtension
