/*
 * Checks the collision detectors, which copy a collider's bounds and answer point queries from
 * them, and the table that holds them. GetAuto picks the kind from the collider: a box compares x
 * and y with its bounds, a sphere uses a stored radius, and other colliders are asked for their
 * closest point. UpdateValues refreshes the copied bounds after the collider changes. The table
 * keeps detectors in insertion order and finds them by ID, which is the collider's instance ID.
 */
#include "game/gameplay/CollisionDetector.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/CollisionDetectorTable.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::CollisionDetector;
using Engine::Vector3;

class CollisionDetectorTest : public Testing::EngineFixture {
protected:
    // A 2 x 2 box around the origin: bounds -1..1 on x and y.
    Engine::BoxCollider* MakeBox() {
        auto* go = Engine::GameObject::Create("Box");
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({2.0f, 2.0f, 2.0f});
        return box;
    }
    Engine::SphereCollider* MakeSphere(float radius) {
        auto* go = Engine::GameObject::Create("Sphere");
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
};

TEST_F(CollisionDetectorTest, GetAutoPicksTheKindOfTheCollider) {
    auto box = CollisionDetector::GetAuto(MakeBox());
    auto sphere = CollisionDetector::GetAuto(MakeSphere(0.5f));
    auto* capsuleObject = Engine::GameObject::Create("Capsule");
    auto other = CollisionDetector::GetAuto(capsuleObject->AddComponent<Engine::CapsuleCollider>());
    EXPECT_NE(dynamic_cast<Code::CollisionDetectorBox*>(box.get()), nullptr);
    EXPECT_NE(dynamic_cast<Code::CollisionDetectorSphere*>(sphere.get()), nullptr);
    // A capsule has no kind of its own, so the result must be neither of the two special ones.
    EXPECT_EQ(dynamic_cast<Code::CollisionDetectorBox*>(other.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Code::CollisionDetectorSphere*>(other.get()), nullptr);
    EXPECT_EQ(box->ID, box->collider->GetInstanceID());
    EXPECT_FLOAT_EQ(box->Max.x, 1.0f);
    EXPECT_FLOAT_EQ(box->Center.y, 0.0f);
    // The base kind asks the collider for its closest point.
    EXPECT_TRUE(other->IsPointInside(other->Center));
    // One unit past the maximum corner on all three axes lies outside whatever the capsule's size.
    EXPECT_FALSE(other->IsPointInside(other->Max + Vector3(1.0f, 1.0f, 1.0f)));
}

struct PointCase {
    const char* name;
    Vector3 point;
    bool inside;
};

// Depth plays no part: z of -100 or 250 still counts as inside. The edge itself belongs to the
// box, so x = 1 is in and x = 1.001 is out.
TEST_F(CollisionDetectorTest, BoxInsideUsesXAndYWithEdgesAndAnyDepth) {
    auto box = CollisionDetector::GetAuto(MakeBox());
    const PointCase cases[] = {
        {"centre", {0, 0, 0}, true},
        {"right edge", {1, 0.5f, 0}, true},
        {"corner", {-1, 1, 0}, true},
        {"far in front", {0.5f, 0.5f, -100}, true},
        {"far behind", {0.5f, -0.5f, 250}, true},
        {"just right", {1.001f, 0, 0}, false},
        {"just below", {0, -1.001f, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(box->IsPointInside(c.point), c.inside) << c.name;
}

TEST_F(CollisionDetectorTest, SphereKeepsTheRadiusItWasMadeWith) {
    auto* collider = MakeSphere(0.5f);
    auto sphere = CollisionDetector::GetAuto(collider);
    EXPECT_TRUE(sphere->IsPointInside({0.5f, 0, 0}));
    EXPECT_TRUE(sphere->IsPointInside({0, 0, -0.49f}));
    // Its distance from the centre is sqrt(0.36² + 0.36²), about 0.509, just over the radius,
    // although a box of the same size would contain it.
    EXPECT_FALSE(sphere->IsPointInside({0.36f, 0.36f, 0}));
    collider->SetRadius(2.0f);
    // Refreshes the bounds but not the radius: Max.x becomes 2, while the point at distance 1 is
    // still tested against 0.5 and stays outside.
    sphere->UpdateValues();
    EXPECT_FLOAT_EQ(sphere->Max.x, 2.0f);
    EXPECT_FALSE(sphere->IsPointInside({1.0f, 0, 0}));
    EXPECT_FLOAT_EQ(static_cast<Code::CollisionDetectorSphere&>(*sphere).Radius, 0.5f);
}

TEST_F(CollisionDetectorTest, IsNearOnEachSideAtTheDistanceAndBeyond) {
    auto box = CollisionDetector::GetAuto(MakeBox());
    struct Side {
        const char* name;
        float x, y;
    };
    const Side sides[] = {{"above", 0, 1}, {"below", 0, -1}, {"left", -1, 0}, {"right", 1, 0}};
    for (const auto& s : sides) {
        // The box ends at 1, so 1.5 is exactly the allowed 0.5 away and still counts as near; 1.52
        // is 0.52 away and does not.
        EXPECT_TRUE(box->IsNear(s.x * 1.5f, s.y * 1.5f, 0.5f)) << s.name;
        EXPECT_FALSE(box->IsNear(s.x * 1.52f, s.y * 1.52f, 0.5f)) << s.name;
    }
}

TEST_F(CollisionDetectorTest, ADetectorWhoseColliderIsGoneAnswersFalse) {
    auto* collider = MakeBox();
    auto box = CollisionDetector::GetAuto(collider);
    // The origin was inside this box, so a true answer afterwards could come only from bounds left
    // over from the destroyed collider.
    Engine::Object::Destroy(collider->gameObject());
    box->UpdateValues();
    EXPECT_FALSE(box->IsPointInside({0, 0, 0}));
    EXPECT_FALSE(box->IsNear(0, 0, 1));
}

TEST_F(CollisionDetectorTest, TableKeepsInsertionOrderAndFindsById) {
    Code::CollisionDetectorTable table;
    auto a = CollisionDetector::GetAuto(MakeSphere(1));
    auto b = CollisionDetector::GetAuto(MakeBox());
    auto c = CollisionDetector::GetAuto(MakeBox());
    // Insert so that id order and insertion order differ.
    ASSERT_TRUE(table.Add(c));
    ASSERT_TRUE(table.Add(a));
    ASSERT_TRUE(table.Add(b));
    // A detector whose ID is already in the table is refused, and the count stays at 3.
    EXPECT_FALSE(table.Add(a));
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.InOrder()[0], c);
    EXPECT_EQ(table.InOrder()[1], a);
    EXPECT_EQ(table.Find(b->ID), b.get());
    EXPECT_TRUE(table.Remove(a->ID));
    EXPECT_FALSE(table.Remove(a->ID));
    EXPECT_EQ(table.Find(a->ID), nullptr);
    ASSERT_EQ(table.Count(), 2);
    // Removing the middle entry closes the gap without reordering: c, a, b becomes c, b.
    EXPECT_EQ(table.InOrder()[1], b);
}

}  // namespace
