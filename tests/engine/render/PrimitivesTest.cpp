/*
 * Checks the built-in shapes from three sides: their mesh data, the colliders that come with them,
 * and the list of draw calls that Graphics keeps. Shapes come from CreatePrimitive as whole
 * objects or from GetMesh as the shared mesh alone. Physics is probed with rays whose hit distance
 * and normal follow from each shape's size and position.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class PrimitivesTest : public Testing::EngineFixture {};

TEST_F(PrimitivesTest, EachShapeHasItsSizeOutwardFacesAndACollider) {
    const struct {
        PrimitiveType type;
        const char* name;
        Vector3 size;
    } cases[] = {
        {PrimitiveType::Sphere, "Sphere", {1, 1, 1}},   {PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
        {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}}, {PrimitiveType::Cube, "Cube", {1, 1, 1}},
        {PrimitiveType::Plane, "Plane", {10, 0, 10}},    {PrimitiveType::Quad, "Quad", {1, 1, 0}},
    };
    for (const auto& c : cases) {
        GameObject* go = Primitives::CreatePrimitive(c.type);
        EXPECT_EQ(go->name(), c.name);
        auto mesh = go->GetComponent<MeshFilter>()->sharedMesh();
        ASSERT_TRUE(mesh) << c.name;
        // The object must use the very mesh GetMesh hands out, not a copy of its own.
        EXPECT_EQ(mesh, Primitives::GetMesh(c.type)) << c.name;
        EXPECT_EQ(mesh->bounds().size(), c.size) << c.name;
        EXPECT_EQ(mesh->bounds().center, Vector3::zero) << c.name;
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        auto tris = mesh->triangles();
        ASSERT_FALSE(tris.empty()) << c.name;
        int inward = 0;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            // The cross product of two edges gives the side a triangle faces by its winding. It
            // must agree with the normal of the triangle's first vertex; a triangle without area
            // counts as a failure too.
            Vector3 face = Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
            if (face.sqrMagnitude() == 0.0f || Vector3::Dot(face, n[tris[i]]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name;
        EXPECT_EQ(mesh->uv().size(), v.size()) << c.name;
        EXPECT_TRUE(go->GetComponent<MeshRenderer>()->sharedMaterial()) << c.name;
        EXPECT_TRUE(go->GetComponent<Collider>()) << c.name;
        Object::DestroyImmediate(go);
    }
}

TEST_F(PrimitivesTest, PrimitiveCollidersAreHitWhereTheMeshIs) {
    GameObject* capsule = Primitives::CreatePrimitive(PrimitiveType::Capsule);
    capsule->transform()->SetPosition({0, 0, 5});
    GameObject* plane = Primitives::CreatePrimitive(PrimitiveType::Plane);
    plane->transform()->SetPosition({0, -3, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 5}, Vector3::down, hit));
    EXPECT_EQ(hit.collider->name(), "Capsule");
    // The capsule is 2 high and centred on y 0, so its top is at 1 and a ray from 10 travels 9.
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);
    // At x 3, z 0 the ray passes clear of the capsule at z 5 and reaches the plane at y -3.
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider->name(), "Plane");
    EXPECT_EQ(hit.point, Vector3(3, -3, 0));
    EXPECT_EQ(hit.normal, Vector3::up);  // a flat box still has an upper side
    ASSERT_TRUE(Physics::Raycast({3, -10, 0}, Vector3::up, hit));
    EXPECT_EQ(hit.normal, Vector3::down);
    // The game removes a primitive's drawing parts and keeps its collider.
    Object::DestroyImmediate(capsule->GetComponent<MeshRenderer>());
    Object::DestroyImmediate(capsule->GetComponent<MeshFilter>());
    // The collider must not depend on the mesh components still being there.
    EXPECT_TRUE(Physics::Raycast({0, 10, 5}, Vector3::down, hit));
}

TEST_F(PrimitivesTest, DrawCallsAreKeptForTheFrame) {
    auto mesh = Primitives::GetMesh(PrimitiveType::Quad);
    auto material = std::make_shared<Material>("Mask");
    Matrix4x4 place = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {2, 2, 2});
    Graphics::DrawMesh(mesh, place, material, 5);
    ASSERT_TRUE(material->SetPass(0));
    Graphics::DrawMeshNow(mesh, Matrix4x4::identity);
    // A null mesh is logged as an error and adds no entry, so two calls remain in the list below.
    Graphics::DrawMesh(nullptr, place, material);
    EXPECT_TRUE(log().ContainsError("mesh is none"));
    auto calls = Graphics::drawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].matrix, place);
    EXPECT_EQ(calls[0].material, material);
    EXPECT_EQ(calls[0].layer, 5);
    // DrawMeshNow takes no material, and its entry holds null even though SetPass was called
    // before it.
    EXPECT_EQ(calls[1].material, nullptr);
    // One frame step empties the list, so calls have to be read before it.
    StepFrames(1);
    EXPECT_TRUE(Graphics::drawCalls().empty());
}

}  // namespace
