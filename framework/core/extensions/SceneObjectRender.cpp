/*
 * Draws an object's whole hierarchy immediately at a given placement, without moving the object.
 * Render gathers skinned renderers, then mesh filters, into shared scratch lists; for each one
 * found, Placement builds a matrix and DrawWith issues one draw per submesh. The lists and the
 * replacement shader are globals, so calls must not overlap.
 */
#include "framework/core/extensions/SceneObjectRender.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "framework/core/extensions/SceneObjectExtension.h"

namespace Modules::General::SceneObjectExtension {

// Scratch storage refilled by each Render of a present object; the raw pointers own nothing and
// should not be relied on after the call.
std::vector<Engine::SkinnedMeshRenderer*> smrList;
std::vector<Engine::MeshFilter*> mfList;
// While set, it stands in for the shader of every material drawn; when null, materials keep their
// own.
std::shared_ptr<Engine::Shader> replaceShader;

namespace {

void DrawWith(const std::shared_ptr<Engine::Mesh>& mesh, const Engine::Renderer* renderer,
              const Engine::Matrix4x4& matrix) {
    if (!mesh || !renderer) return;
    const auto& materials = renderer->sharedMaterials();
    for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
        const std::shared_ptr<Engine::Material>& material = materials[i];
        // Material i draws submesh i, so with three materials and two submeshes the third is
        // skipped.
        if (!material || i >= mesh->subMeshCount()) continue;
        std::shared_ptr<Engine::Shader> own = material->shader();
        // The shader must be swapped before SetPass, which selects the state DrawMeshNow uses. The
        // material is shared, so its own shader is put back afterwards; otherwise other users of
        // it would keep the replacement.
        if (replaceShader) material->SetShader(replaceShader);
        material->SetPass(0);
        Engine::Graphics::DrawMeshNow(mesh, matrix, i);
        material->SetShader(own);
    }
}

Engine::Matrix4x4 Placement(const Engine::GameObject* obj, const Engine::Transform* o, const Engine::Vector3& position,
                            const Engine::Quaternion& rotation, const Engine::Vector3& scale) {
    // Keeps a part's world distance from the root: root at x 1, part at x 3 and position x 10 draw
    // the part at x 12.
    Engine::Vector3 offset = o->position() - obj->transform()->position();
    return Engine::Matrix4x4::TRS(position + offset, rotation * o->rotation(),
                                  Engine::Vector3::Scale(scale, o->lossyScale()));
}

// Fills the scratch list with the components under `obj` and draws each one's shared mesh with the
// shared materials of the renderer on its object.
template <class T>
void DrawAll(Engine::GameObject* obj, std::vector<T*>& list, const Engine::Vector3& position,
             const Engine::Quaternion& rotation, const Engine::Vector3& scale) {
    // FindComponentsInChildren appends, so without clearing, the previous call's components would
    // be drawn again.
    list.clear();
    FindComponentsInChildren<T>(obj, list);
    for (T* component : list) {
        Engine::GameObject* o = component->gameObject();
        DrawWith(component->sharedMesh(), o->GetComponent<Engine::Renderer>(),
                 Placement(obj, o->transform(), position, rotation, scale));
    }
}

}  // namespace

void Render(Engine::GameObject* obj, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Render(obj, position, rotation, Engine::Vector3::one);
}

void Render(Engine::GameObject* obj, const Engine::Vector3& position, const Engine::Quaternion& rotation,
            const Engine::Vector3& scale) {
    if (detail::Absent(obj)) return;
    DrawAll(obj, smrList, position, rotation, scale);
    DrawAll(obj, mfList, position, rotation, scale);
}

}  // namespace Modules::General::SceneObjectExtension
