/*
 * Checks the capsule collider that a piece of cream builds around its mesh. MakeCream gives the
 * object a mesh of known bounds and then adds the behaviour, which measures the mesh, stores the
 * ends and radius of the capsule and puts the collider on a child object. The cases cover a normal
 * size, sizes too small for the margins, and a filter without a mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FinalCreamBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Vector3;

class FinalCreamBehaviourTest : public Testing::EngineFixture {
protected:
    // A cream object at `position` whose mesh spans the box from `min` to `max`.
    Code::FinalCreamBehaviour* MakeCream(Vector3 position, Vector3 min, Vector3 max) {
        Engine::GameObject* cream = Engine::GameObject::Create("Cream");
        cream->transform()->SetPosition(position);
        auto mesh = std::make_shared<Engine::Mesh>();
        // The first two vertices alone set the bounds; the third lies within them and completes
        // the triangle.
        mesh->SetVertices({min, max, {min.x, max.y, min.z}});
        mesh->SetTriangles({0, 1, 2});
        cream->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        // The behaviour comes last: the capsule is expected as soon as it is added, without a
        // frame in between, so the mesh must already be in place.
        return cream->AddComponent<Code::FinalCreamBehaviour>();
    }
    static Engine::CapsuleCollider* CapsuleOf(const Code::FinalCreamBehaviour* cream) {
        // The true argument includes inactive children in the search.
        return cream->GetComponentInChildren<Engine::CapsuleCollider>(true);
    }
};

TEST_F(FinalCreamBehaviourTest, FitsACapsuleAlongXInTheObjectsOwnSpace) {
    // Size (1, 0.2, 0.3), centre (0.5, 0.1, 0).
    const Code::FinalCreamBehaviour* cream = MakeCream({10, 0, 0}, {0, 0, -0.15f}, {1, 0.2f, 0.15f});
    // Half the depth less 0.02: 0.3 / 2 - 0.02 = 0.13.
    EXPECT_NEAR(cream->capsuleRadius, 0.13f, 1e-5f);
    // The ends are pulled in by the radius and a further 0.025: 0 + 0.13 + 0.025 = 0.155 and 1 -
    // 0.155 = 0.845.
    EXPECT_NEAR(cream->capsuleFrom.x, 0.155f, 1e-5f);
    EXPECT_NEAR(cream->capsuleTo.x, 0.845f, 1e-5f);
    EXPECT_NEAR(cream->capsuleFrom.y, 0.06f, 1e-5f);
    Engine::CapsuleCollider* capsule = CapsuleOf(cream);
    ASSERT_NE(capsule, nullptr);
    EXPECT_NEAR(capsule->radius(), 0.13f, 1e-5f);
    // A capsule's height includes its round caps: two radii, 0.26, plus the 0.69 between the ends.
    EXPECT_NEAR(capsule->height(), 0.26f + 0.69f, 1e-5f);
    Engine::GameObject* child = capsule->gameObject();
    EXPECT_EQ(child->transform()->parent(), cream->transform());
    // The child carries the collider alone and draws nothing.
    EXPECT_EQ(child->GetComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(child->GetComponent<Engine::MeshFilter>(), nullptr);
    const Vector3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, 0.5f, 1e-5f) << "placed by the mesh's own centre, beside the object's offset";
    EXPECT_NEAR(local.y, 0.06f, 1e-5f);
    EXPECT_NEAR(child->transform()->position().x, 10.5f, 1e-4f);
    // Its axis lies along x.
    const Vector3 axis = child->transform()->rotation() * Vector3::up;
    // Either direction along x describes the same capsule, so the sign does not matter.
    EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-5f);
}

TEST_F(FinalCreamBehaviourTest, AThinOrShortCreamNeverGetsANegativeCapsule) {
    struct Case {
        const char* what;
        Vector3 max;
        float radius, height;
    };
    // Negative results become 0. Thin: 0.015 - 0.02 is below 0, so the radius is 0 and the height
    // 1 - 0.05 = 0.95. Short: 0.2 - 0.26 - 0.05 is below 0, so the ends meet and the two caps,
    // 0.26, remain. Tiny: both are 0.
    for (const Case c : {Case{"thin", {1, 0.2f, 0.03f}, 0.0f, 0.95f}, Case{"short", {0.2f, 0.2f, 0.3f}, 0.13f, 0.26f},
                         Case{"tiny", {0.01f, 0.01f, 0.01f}, 0.0f, 0.0f}}) {
        const Code::FinalCreamBehaviour* cream = MakeCream({}, Vector3::zero, c.max);
        EXPECT_NEAR(cream->capsuleRadius, c.radius, 1e-5f) << c.what;
        EXPECT_GE(cream->capsuleTo.x, cream->capsuleFrom.x) << c.what;
        ASSERT_NE(CapsuleOf(cream), nullptr);
        EXPECT_NEAR(CapsuleOf(cream)->height(), c.height, 1e-5f) << c.what;
    }
}

TEST_F(FinalCreamBehaviourTest, WithoutAMeshItLogsAndAddsNoCapsule) {
    Engine::GameObject* cream = Engine::GameObject::Create("Cream");
    cream->AddComponent<Engine::MeshFilter>();
    const auto* behaviour = cream->AddComponent<Code::FinalCreamBehaviour>();
    EXPECT_EQ(CapsuleOf(behaviour), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
}

}  // namespace
