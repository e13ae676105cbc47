/*
 * Checks that an object tree can be drawn at a given placement without regard to where the tree
 * itself stands. The first test builds a root with a filtered mesh and a child with a skinned one,
 * renders them with a replacement shader and reads back the recorded draw calls. Their order,
 * sub-mesh and matrix are compared, and then the materials must have their own shader again. The
 * second test expects a null object to record no call.
 */
#include "framework/core/extensions/SceneObjectRender.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
namespace Ext = Modules::General::SceneObjectExtension;

class SceneObjectRenderTest : public Testing::EngineFixture {
protected:
    // Both sub-meshes use the same three vertices in opposite winding. Two parts are needed to see
    // how material slots pair with sub-meshes.
    static std::shared_ptr<Mesh> TwoPartMesh() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetSubMeshCount(2);
        mesh->SetTriangles({0, 1, 2}, 0);
        mesh->SetTriangles({0, 2, 1}, 1);
        return mesh;
    }
};

TEST_F(SceneObjectRenderTest, DrawsSkinnedThenFilteredMeshesPerMaterialAtThePlacement) {
    GameObject* root = GameObject::Create("Cake");
    root->transform()->SetPosition({10, 0, 0});
    auto* filter = root->AddComponent<MeshFilter>();
    filter->SetSharedMesh(TwoPartMesh());
    auto* renderer = root->AddComponent<MeshRenderer>();
    auto shader = Shader::Find("Standard");
    auto a = std::make_shared<Material>(shader);
    auto b = std::make_shared<Material>(shader);
    // The second slot of three is empty, the third has no sub-mesh: only sub-mesh 0 is drawn here.
    renderer->SetSharedMaterials({a, nullptr, b});

    GameObject* child = GameObject::Create("Cream", root->transform());
    child->transform()->SetLocalPosition({0, 2, 0});
    auto* skinned = child->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(TwoPartMesh());
    skinned->SetSharedMaterials({a, b});

    auto replace = Shader::Find("Unlit/Color");
    // The replacement is shared state outside the call, so it is cleared right after rendering to
    // keep it from affecting later draws.
    Ext::replaceShader = replace;
    Ext::Render(root, {0, 0, 5}, Quaternion::identity, {2, 2, 2});
    Ext::replaceShader = nullptr;

    auto calls = Graphics::drawCalls();
    // Two calls come from the skinned child and one from the root's filter, whose sub-mesh 1 meets
    // the empty slot.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].submesh, 0);
    EXPECT_EQ(calls[1].submesh, 1);
    EXPECT_EQ(calls[2].submesh, 0);
    // The child's offset from the root is added without rotation or scale.
    EXPECT_EQ(calls[0].matrix.GetPosition(), Vector3(0, 2, 5));
    // The root's own position of x = 10 must not appear: the placement replaces it.
    EXPECT_EQ(calls[2].matrix.GetPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(calls[2].matrix.MultiplyVector({1, 0, 0}), Vector3(2, 0, 0));
    // Materials get their own shader back.
    EXPECT_EQ(a->shader(), shader);
    EXPECT_EQ(b->shader(), shader);
}

TEST_F(SceneObjectRenderTest, AbsentObjectDrawsNothing) {
    GameObject* obj = GameObject::Create("Gone");
    obj->AddComponent<MeshFilter>()->SetSharedMesh(TwoPartMesh());
    Object::DestroyImmediate(obj);
    Ext::Render(nullptr, Vector3::zero, Quaternion::identity);
    EXPECT_TRUE(Graphics::drawCalls().empty());
}

}  // namespace
