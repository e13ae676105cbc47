/*
 * Checks the overlap and closest-point queries of the physics module, and the layer names and
 * masks that filter them. Each physics test places a few colliders on fresh objects, runs a query
 * and compares the colliders found, by name and in order, with what the geometry predicts. Many
 * query sizes are chosen to fall just short of a surface or just past it, so a test of bounding
 * boxes in place of true shapes would give a different answer. The layer test at the end runs
 * without the engine fixture and therefore resets the shared layer names itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class OverlapTest : public Testing::EngineFixture {
protected:
    // The object gets its pose before the collider is added, so the collider starts out at its
    // final place.
    template <class T>
    static T* Make(std::string name, Vector3 position, Quaternion rotation = Quaternion::identity) {
        auto* go = GameObject::Create(std::move(name));
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<T>();
    }
    // Keeps the order of the query result, so comparing with a literal list also pins that order,
    // which is the order of creation in these tests.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* c : colliders) names.push_back(c->name());
        return names;
    }
};

TEST_F(OverlapTest, OverlapBoxFindsEachShapeKindItTouches) {
    Make<BoxCollider>("box", {2.4f, 0, 0});                                 // reaches x = 1.9
    // Half the diagonal of a unit square is 0.707, so the corner facing the origin lies at 2.6 -
    // 0.707 = 1.89, nearer than the 2.1 of an unturned box.
    Make<BoxCollider>("turned", {0, 0, 2.6f}, Quaternion::Euler(0, 45, 0));  // corner at z = 1.89
    Make<SphereCollider>("sphere", {0, 2.4f, 0});                            // reaches y = 1.9
    auto* capsule = Make<CapsuleCollider>("capsule", {-3, 0, 0});
    // Direction 0 lays the capsule along x, so its height of 3 reaches 1.5 to each side of x = -3.
    capsule->SetDirection(0);
    capsule->SetHeight(3);  // reaches x = -1.5
    Make<SphereCollider>("far", {0, -5, 0});

    // A 4 x 4 x 4 box at the origin.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero, {2, 2, 2})),
              (std::vector<std::string>{"box", "turned", "sphere", "capsule"}));
    // Smaller: x up to 1.8 and z up to 1.85 stop short of the box and the turned corner.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero, {1.8f, 1.95f, 1.85f})),
              (std::vector<std::string>{"sphere", "capsule"}));
    // Turning the query box by 45 degrees about z pushes a corner down into the far sphere.
    EXPECT_TRUE(Physics::OverlapBox({0, -3.2f, 0}, {1, 1, 1}).empty());
    // The upright query box ends at y = -4.2, above the top of the sphere at -4.5. Turned, its
    // corner reaches -3.2 - 1.414 = -4.61 and goes in.
    EXPECT_EQ(Names(Physics::OverlapBox({0, -3.2f, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 45))),
              (std::vector<std::string>{"far"}));
}

TEST_F(OverlapTest, OverlapBoxHonoursMasksAndTriggers) {
    auto* trigger = Make<SphereCollider>("trigger", Vector3::zero);
    trigger->SetIsTrigger(true);
    auto* water = Make<BoxCollider>("water", {0.5f, 0, 0});
    water->gameObject()->SetLayer(LayerMask::NameToLayer("Water"));

    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero, Vector3::one)), (std::vector<std::string>{"trigger", "water"}));
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero, Vector3::one, Quaternion::identity, Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"water"}));
    // The inverted mask admits all layers but Water, so the trigger is left, which is found unless
    // the call asks to ignore it.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero, Vector3::one, Quaternion::identity,
                                        ~LayerMask::GetMask({"Water"}))),
              (std::vector<std::string>{"trigger"}));
}

TEST_F(OverlapTest, OverlapSphereUsesTheTrueShapeNotItsBounds) {
    Make<BoxCollider>("turned", {0, 0, 0}, Quaternion::Euler(0, 45, 0));  // world box reaches 0.707
    Make<CapsuleCollider>("capsule", {3, 0, 0});
    // (0.6, 0, 0.6) lies in the turned box's bounds but 0.35 outside the box itself.
    EXPECT_TRUE(Physics::OverlapSphere({0.6f, 0, 0.6f}, 0.3f).empty());
    // The distance from the centre to the point is 0.85, less the half width 0.5 along that
    // diagonal. The remaining gap of 0.35 lies between the two radii, 0.3 and 0.4.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.6f, 0, 0.6f}, 0.4f)), (std::vector<std::string>{"turned"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({3, 1.4f, 0}, 0.45f)), (std::vector<std::string>{"capsule"}));
    // The upper cap is centred at (3, 0.5, 0), about 0.98 from the point. Less the cap radius of
    // 0.5, this leaves 0.48, far more than the query radius of 0.1.
    EXPECT_FALSE(Physics::CheckSphere({3.4f, 1.4f, 0}, 0.1f));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, -1.0f).empty());
}

struct ClosestCase {
    const char* label;
    Vector3 point;
    Vector3 expected;
};

TEST_F(OverlapTest, ClosestPointOnEachShape) {
    auto* box = Make<BoxCollider>("box", {10, 0, 0}, Quaternion::Euler(0, 0, 90));
    box->SetSize({4, 2, 2});  // after the turn: 2 wide, 4 tall
    auto* sphere = Make<SphereCollider>("sphere", {0, 10, 0});
    sphere->transform()->SetLocalScale({2, 2, 2});  // radius 1
    auto* capsule = Make<CapsuleCollider>("capsule", {0, 0, 10});

    // The turned box spans x from 9 to 11 and y from -2 to 2, so (10, 5, 0) is brought down to y =
    // 2. A point inside a collider is its own closest point and is not pushed out to the surface.
    const struct {
        const Collider* collider;
        ClosestCase c;
    } cases[] = {
        {box, {"above the turned box", {10, 5, 0}, {10, 2, 0}}},
        {box, {"beside the turned box", {13, 0.5f, 0}, {11, 0.5f, 0}}},
        {box, {"inside the box", {10.5f, 1, 0.2f}, {10.5f, 1, 0.2f}}},
        {sphere, {"off the scaled sphere", {0, 10, 5}, {0, 10, 1}}},
        {capsule, {"beside the capsule body", {2, 0.3f, 10}, {0.5f, 0.3f, 10}}},
        {capsule, {"above the capsule cap", {0, 4, 10}, {0, 1, 10}}},
    };
    for (const auto& [collider, c] : cases) {
        EXPECT_EQ(collider->ClosestPoint(c.point), c.expected) << c.label;
        EXPECT_EQ(Physics::ClosestPoint(c.point, collider), c.expected) << c.label;
    }
    EXPECT_EQ(box->bounds(), Bounds({10, 0, 0}, {2, 4, 2}));
    EXPECT_EQ(box->ClosestPointOnBounds({10, 9, 0}), Vector3(10, 2, 0));
    // Without a collider the query hands back the point it was given.
    EXPECT_EQ(Physics::ClosestPoint({1, 2, 3}, nullptr), Vector3(1, 2, 3));
}

TEST_F(OverlapTest, CapsuleHeightNeverShrinksBelowItsRoundEnds) {
    auto* capsule = Make<CapsuleCollider>("capsule", Vector3::zero);
    capsule->SetRadius(1);
    // Two round ends of radius 1 need a height of at least 2, so the requested 0.5 leaves a ball
    // of diameter 2.
    capsule->SetHeight(0.5f);
    EXPECT_EQ(capsule->bounds(), Bounds(Vector3::zero, {2, 2, 2}));
    // The valid directions are 0, 1 and 2 for x, y and z. A bad value is logged and the previous
    // direction, here the default y, stays.
    capsule->SetDirection(3);
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_TRUE(log().ContainsError("direction"));
}

TEST(LayerMaskTest, NamesAndMasks) {
    // Layer names are shared by the whole process, so they are reset here and again at the end to
    // keep tests independent of their order.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit, so the result is 1 + 32 = 33 and not an error.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "missing"}), (1 << 0) | (1 << 5));

    Engine::Debug::SetEchoToStderr(false);
    LayerMask::SetLayerName(31, "Top");
    // Layer 31 uses the sign bit of an int, so the shift is done unsigned and the result converted
    // afterwards.
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Top"}), static_cast<int>(1u << 31));
    // The capture has to exist before the rejected call, since it is there to collect that error.
    Engine::LogCapture capture;
    LayerMask::SetLayerName(5, "Mine");  // built in
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_TRUE(capture.ContainsError("not a user layer"));
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Top"), -1);
}

}  // namespace
