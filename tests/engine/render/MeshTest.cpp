/*
 * Checks mesh data, the components that hold meshes, and skinning. The mesh tests cover bounds,
 * normals, sub-meshes, UV channels and the refusal of inconsistent data. The component tests cover
 * when a filter shares a mesh or owns a copy, and how a renderer's bounds follow its transform.
 * The last two bake a skinned mesh from its bones and check that an instantiated renderer uses the
 * copied bones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class MeshTest : public Testing::EngineFixture {
protected:
    // A unit quad in the xy plane facing -z (clockwise seen from -z), two triangles.
    static std::shared_ptr<Mesh> Quad() {
        auto mesh = std::make_shared<Mesh>("quad");
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        // Indices are checked against the vertices already there, so the vertices have to be set
        // first.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        return mesh;
    }
};

TEST_F(MeshTest, BoundsFollowVerticesAndRecalculation) {
    Mesh mesh;
    EXPECT_EQ(mesh.bounds(), Bounds());
    mesh.SetVertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}});
    // Setting vertices updates the bounds by itself. The points span x -1..3, y -2..2 and z 0..5,
    // which gives centre (1, 0, 2.5) and size (4, 4, 5).
    EXPECT_EQ(mesh.bounds(), Bounds({1, 0, 2.5f}, {4, 4, 5}));
    EXPECT_EQ(mesh.vertexCount(), 3);
    // Replaces the bounds with wrong ones, so that RecalculateBounds has something to correct.
    mesh.SetBounds(Bounds(Vector3::zero, Vector3::one));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1, -2, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(3, 2, 5));
}

TEST_F(MeshTest, NormalsFaceTheClockwiseSideAndAverageSharedVertices) {
    auto quad = Quad();
    quad->RecalculateNormals();
    ASSERT_EQ(quad->normals().size(), 4u);
    // For triangle 0, 1, 2 the edges from vertex 0 are (0, 1, 0) and (1, 1, 0), and their cross
    // product is (0, 0, -1).
    for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));

    // A roof: two faces meeting at a shared ridge; the ridge normal is their average.
    Mesh roof;
    roof.SetVertices({{-1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {-1, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    // The first two triangles form the left slope and the last two the right. Vertices 1 and 2 are
    // the ridge and appear in both.
    roof.SetTriangles({0, 3, 2, 0, 2, 1, 1, 2, 4, 2, 5, 4});
    roof.RecalculateNormals();
    // Both slopes rise at 45 degrees, so the two parts of each unit normal are equal. At the ridge
    // the x parts cancel and leave straight up.
    const float s = std::sqrt(0.5f);
    EXPECT_EQ(roof.normals()[0], Vector3(-s, s, 0));
    EXPECT_EQ(roof.normals()[4], Vector3(s, s, 0));
    EXPECT_EQ(roof.normals()[1], Vector3(0, 1, 0));
    EXPECT_EQ(roof.normals()[2], Vector3(0, 1, 0));
}

TEST_F(MeshTest, SubMeshesKeepTheirOwnTriangles) {
    auto mesh = Quad();
    // The count has to grow first: triangles for a sub-mesh index past the count are refused.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3}, 1);
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{0, 2, 3}));
    // Without an index, triangles returns the lists of all sub-meshes joined in order.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // Setting triangles without an index replaces every sub-mesh and leaves just one.
    mesh->SetTriangles({1, 2, 3});
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{1, 2, 3}));
}

TEST_F(MeshTest, BadDataIsRefusedWithAnErrorAndLeavesTheMeshAsItWas) {
    auto mesh = Quad();
    // Each entry makes one bad call and names part of the error it must log. The lambdas capture
    // nothing, so they convert to plain function pointers.
    const struct {
        const char* label;
        void (*apply)(Mesh&);
        const char* error;
    } cases[] = {
        {"two indices", [](Mesh& m) { m.SetTriangles({0, 1}); }, "multiple of 3"},
        {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 4}); }, "out of bounds vertices"},
        {"negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}, 0); }, "out of bounds vertices"},
        {"unknown sub-mesh", [](Mesh& m) { m.SetTriangles({0, 1, 2}, 3); }, "Submesh index"},
        {"short normals", [](Mesh& m) { m.SetNormals({{0, 0, 1}}); }, "same size as the Mesh.vertices"},
        {"long colours", [](Mesh& m) { m.SetColors(std::vector<Color>(5)); }, "same size as the Mesh.vertices"},
        {"fewer vertices than used", [](Mesh& m) { m.SetVertices({{0, 0, 0}}); }, "too small"},
        {"bad uv channel", [](Mesh& m) { m.SetUVs(9, {}); }, "out of range"},
    };
    for (const auto& c : cases) {
        // Clearing the log makes sure the error found below comes from this case and not from an
        // earlier one.
        log().Clear();
        c.apply(*mesh);
        // All cases share one mesh, so a call that changed it would fail the checks below here and
        // could upset the cases after it.
        EXPECT_TRUE(log().ContainsError(c.error)) << c.label;
        EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3})) << c.label;
        EXPECT_EQ(mesh->vertexCount(), 4) << c.label;
        EXPECT_TRUE(mesh->normals().empty() && mesh->colors().empty()) << c.label;
    }
}

TEST_F(MeshTest, ClearAndUvChannels) {
    auto mesh = Quad();
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetUV2(std::vector<Vector2>(4, {0.5f, 0.5f}));
    mesh->SetColors(std::vector<Color>(4, Color::red));
    // Channels count from 0, so channel 1 is what SetUV2 wrote.
    EXPECT_EQ(mesh->GetUVs(1)[3], Vector2(0.5f, 0.5f));
    EXPECT_EQ(mesh->uv()[2], Vector2(1, 1));
    mesh->MarkDynamic();
    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_TRUE(mesh->triangles().empty() && mesh->uv().empty() && mesh->uv2().empty() && mesh->colors().empty());
    // A cleared mesh still has one sub-mesh, with no triangles, the same as after a plain
    // SetTriangles.
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->bounds(), Bounds());
    // Clear empties the data but keeps the dynamic mark.
    EXPECT_TRUE(mesh->isDynamic());
}

TEST_F(MeshTest, FilterMeshIsAnOwnCopySharedMeshIsNot) {
    auto shared = Quad();
    auto* a = GameObject::Create("a")->AddComponent<MeshFilter>();
    auto* b = GameObject::Create("b")->AddComponent<MeshFilter>();
    a->SetSharedMesh(shared);
    b->SetSharedMesh(shared);
    // The first call makes the copy and keeps it in the filter, so a's sharedMesh is no longer the
    // original.
    auto own = a->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->mesh(), own);  // the same copy every time
    // Doubles the size of the copy only; the shared quad must still measure 1 by 1.
    own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
    EXPECT_EQ(shared->bounds().size(), Vector3(1, 1, 0));
    EXPECT_EQ(b->sharedMesh(), shared);
    // A copy of the object shares until it asks for its own.
    auto* copy = Object::Instantiate(a->gameObject())->GetComponent<MeshFilter>();
    // The clone shares the copy that the source filter held at that moment, not the first quad,
    // and its own mesh call then copies again.
    EXPECT_EQ(copy->sharedMesh(), own);
    EXPECT_NE(copy->mesh(), own);
}

TEST_F(MeshTest, RendererBoundsAreTheMeshBoundsInWorldSpace) {
    auto* go = GameObject::Create("box");
    go->AddComponent<MeshFilter>()->SetSharedMesh(Quad());
    auto* renderer = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    go->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    // The quad spans x 0..1, y 0..1; scaled by 2 and turned 90 degrees about z it spans
    // x -2..0 and y 0..2 around the position.
    EXPECT_EQ(renderer->bounds().min(), Vector3(8, 0, 0));
    // The turn maps (x, y) to (-y, x), so x runs from -2 to 0, and the position moves that to
    // 8..10.
    EXPECT_EQ(renderer->bounds().max(), Vector3(10, 2, 0));
    EXPECT_TRUE(renderer->isVisible());
    renderer->SetEnabled(false);
    // Disabling the renderer is enough to make it invisible; the object stays active.
    EXPECT_FALSE(renderer->isVisible());
}

TEST_F(MeshTest, BakeMeshFollowsTheBones) {
    // Two vertices, one on each bone; bone 1 is moved up by 2 and turned about z.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    BoneWeight first;
    // The bone index is left at its default, so this vertex belongs to bone 0.
    first.weight0 = 1;
    BoneWeight second;
    second.boneIndex0 = 1;
    second.weight0 = 1;
    // Splits the third vertex evenly between the bones; the two weights add up to 1.
    BoneWeight half;
    half.boneIndex0 = 0;
    half.weight0 = 0.5f;
    half.boneIndex1 = 1;
    half.weight1 = 0.5f;
    // Weights are matched to vertices by position in the list, and bind poses to bones in the same
    // way.
    mesh->SetBoneWeights({first, second, half});
    mesh->SetBindposes({Matrix4x4::identity, Matrix4x4::identity});

    auto* root = GameObject::Create("root");
    // The root is moved off the origin to show that baked vertices are relative to the renderer:
    // vertex 0 comes out at x 1, not 6.
    root->transform()->SetPosition({5, 0, 0});
    auto* bone0 = GameObject::Create("bone0", root->transform());
    auto* bone1 = GameObject::Create("bone1", root->transform());
    bone0->transform()->SetLocalPosition(Vector3::zero);
    bone1->transform()->SetLocalPosition({0, 2, 0});
    bone1->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto* skinned = root->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(mesh);
    // Identity bind poses: at rest both bones sit at the root's origin.
    skinned->SetBones({bone0->transform(), bone1->transform()});
    skinned->SetRootBone(bone0->transform());

    Mesh baked;
    skinned->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 3);
    EXPECT_EQ(baked.vertices()[0], Vector3(1, 0, 0));
    // Turned 90 degrees about z: (1, 1) -> (-1, 1), then up by 2.
    EXPECT_EQ(baked.vertices()[1], Vector3(-1, 3, 0));
    // The normal turns with bone 1, from (1, 0, 0) to (0, 1, 0), but the bone's raise by 2 does
    // not affect it.
    EXPECT_EQ(baked.normals()[1], Vector3(0, 1, 0));
    // Halfway between (0, 1) and its turned, raised place (-1, 2).
    EXPECT_EQ(baked.vertices()[2], Vector3(-0.5f, 1.5f, 0));
    EXPECT_EQ(baked.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh->vertices()[1], Vector3(1, 1, 0));  // the source is untouched

    // A destroyed bone stops deforming its vertices.
    Object::DestroyImmediate(bone1);
    // Bakes into the same mesh as before, which replaces the earlier result.
    skinned->BakeMesh(baked);
    EXPECT_EQ(baked.vertices()[1], Vector3(1, 1, 0));
    // Even the half share of the destroyed bone falls back to the unmoved position, so the vertex
    // is neither pulled towards zero nor shrunk.
    EXPECT_EQ(baked.vertices()[2], Vector3(0, 1, 0));
}

TEST_F(MeshTest, InstantiatedSkinnedRendererPointsAtTheCopiedBones) {
    auto* root = GameObject::Create("root");
    auto* bone = GameObject::Create("bone", root->transform());
    auto* skinned = root->AddComponent<SkinnedMeshRenderer>();
    skinned->SetBones({bone->transform()});
    skinned->SetRootBone(bone->transform());
    auto* copy = Object::Instantiate(root)->GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(copy->bones().size(), 1u);
    // The copy's bone hangs under the copy's own root, so the reference was redirected and does
    // not point into the source object.
    EXPECT_EQ(copy->bones()[0]->parent(), copy->transform());
    // The root bone has to be redirected to the same copied transform as the entry in the bone
    // list.
    EXPECT_EQ(copy->rootBone(), copy->bones()[0].Get());
}

}  // namespace
