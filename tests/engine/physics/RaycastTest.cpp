/*
 * Checks ray queries against colliders in three stages: single shapes with hand-computed hits, the
 * filters and settings that decide which colliders count, and the search structure that must
 * follow objects as they change. Most scenes shoot along one axis through boxes one unit wide, so
 * the expected distance is the gap between centres less one half. A comparison with testing each
 * collider by itself covers random scenes. The last tests change parents and rectangles instead of
 * the collider's own object, since a collider's place depends on its whole chain of transforms.
 * Depending on the auto-sync setting, such changes are seen at once or after a frame step or an
 * explicit sync.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class RaycastTest : public Testing::EngineFixture {
protected:
    // The size is local and is set after the collider exists. The default is a unit cube, so its
    // front face lies 0.5 before its centre.
    static BoxCollider* Box(std::string name, Vector3 position, Vector3 size = Vector3::one) {
        auto* go = GameObject::Create(std::move(name));
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // Turns a query into a string, so a miss ("none") and the wrong collider both show up in a
    // failed comparison. The default mask is the one plain raycasts use, which leaves out the
    // Ignore Raycast layer.
    static std::string HitName(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                               int mask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, maxDistance, mask)) return "none";
        return hit.collider->name();
    }
};

// One ray against one collider. For a case that expects a miss, the distance and normal are not
// looked at.
struct ShapeCase {
    const char* label;
    // Builds one collider on an object named "target".
    void (*build)(GameObject* go);
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance;
    Vector3 normal;
};

class ShapeRaycastTest : public RaycastTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRaycastTest, HitsWhereTheWorldShapeIs) {
    const ShapeCase& c = GetParam();
    auto* go = GameObject::Create("target");
    c.build(go);
    RaycastHit hit;
    bool hits = Physics::Raycast(c.origin, c.direction, hit);
    // This has to be an assertion: the checks below read the hit, which means something only after
    // a successful query.
    ASSERT_EQ(hits, c.hits) << c.label << " at " << hit.distance;
    if (!hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.label;
    EXPECT_EQ(hit.normal, c.normal) << c.label << " normal " << hit.normal;
    // The expected point uses the normalized direction because distances are in world units, not
    // in multiples of the direction vector.
    EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * c.distance) << c.label;
    EXPECT_EQ(hit.transform(), go->transform());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRaycastTest,
    ::testing::Values(
        ShapeCase{"unit box from the front", [](GameObject* go) { go->AddComponent<BoxCollider>(); },
                  {0, 0, -5}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
        ShapeCase{"box scaled 4 on x, hit from the side",
                  [](GameObject* go) {
                      // The scale makes the box 4 wide, so its left face is at x = -2 and the ray
                      // from -10 travels 8.
                      go->transform()->SetLocalScale({4, 1, 1});
                      go->AddComponent<BoxCollider>();
                  },
                  {-10, 0, 0}, {1, 0, 0}, true, 8.0f, {-1, 0, 0}},
        ShapeCase{"scaled box misses beside it",
                  [](GameObject* go) {
                      // Only x is scaled. The ray at y = 0.6 passes over the half height of 0.5,
                      // which did not change.
                      go->transform()->SetLocalScale({4, 1, 1});
                      go->AddComponent<BoxCollider>();
                  },
                  {0, 0.6f, -5}, {0, 0, 1}, false, 0, {}},
        ShapeCase{"box turned 45 degrees about y is hit on its left slanted face",
                  [](GameObject* go) {
                      // The turned square has its corners sqrt(2) = 1.414 from the centre on the x
                      // and z axes. At x = -0.3 the slanted face is at z = -(1.414 - 0.3) =
                      // -1.114, so the ray from -5 travels 3.886.
                      go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
                      go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
                  },
                  {-0.3f, 0, -5}, {0, 0, 1}, true, 5.3f - std::sqrt(2.0f),
                  Vector3(-std::sqrt(0.5f), 0, -std::sqrt(0.5f))},
        ShapeCase{"turned box is hit on its right slanted face",
                  [](GameObject* go) {
                      // At x = 1.3 the face is only 0.114 before the centre line, so the distance
                      // is 4.886. The unturned box ends at x = 1 and would be missed.
                      go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
                      go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
                  },
                  {1.3f, 0, -5}, {0, 0, 1}, true, 5.0f - (std::sqrt(2.0f) - 1.3f),
                  Vector3(std::sqrt(0.5f), 0, -std::sqrt(0.5f))},
        ShapeCase{"box with an offset centre under a scaled parent",
                  [](GameObject* go) {
                      auto* parent = GameObject::Create("parent");
                      parent->transform()->SetLocalScale({2, 2, 2});
                      // Passing false keeps the local values, so the child takes on the parent's
                      // scale. The centre offset of 1 becomes 2 and the half height 1, which puts
                      // the top at y = 3, or 7 below the ray's origin.
                      go->transform()->SetParent(parent->transform(), false);
                      auto* box = go->AddComponent<BoxCollider>();
                      box->SetCenter({0, 1, 0});
                  },
                  {0, 10, 0}, {0, -1, 0}, true, 7.0f, {0, 1, 0}},
        ShapeCase{"turned box misses a corner the axis-aligned one would cover",
                  [](GameObject* go) {
                      // The turned footprint is the area where |x| + |z| is at most 1.414. The ray
                      // comes down at 0.9 + 0.9 = 1.8, outside it but inside the bounding box, so
                      // a hit would mean that only the bounds were tested.
                      go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
                      go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
                  },
                  {0.9f, 5, -0.9f}, {0, -1, 0}, false, 0, {}},
        ShapeCase{"sphere of radius 0.5 scaled 3", [](GameObject* go) {
                      // A sphere stays round and takes the largest axis scale: the radius is 0.5 *
                      // 3 = 1.5 even along z, where the scale is 1, so the ray travels 5 - 1.5 =
                      // 3.5.
                      go->transform()->SetLocalScale({1, 3, 1});
                      go->AddComponent<SphereCollider>();
                  },
                  {0, 0, -5}, {0, 0, 1}, true, 3.5f, {0, 0, -1}},
        ShapeCase{"sphere hit off centre",
                  [](GameObject* go) { go->AddComponent<SphereCollider>()->SetRadius(2); },
                  {0, 1, -5}, {0, 0, 1}, true, 5.0f - std::sqrt(3.0f), Vector3(0, 0.5f, -std::sqrt(3.0f) / 2)},
        ShapeCase{"sphere missed", [](GameObject* go) { go->AddComponent<SphereCollider>(); },
                  {0, 0.51f, -5}, {0, 0, 1}, false, 0, {}},
        ShapeCase{"upright capsule hit on its body",
                  [](GameObject* go) { go->AddComponent<CapsuleCollider>(); },
                  {0, 0.4f, -5}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
        ShapeCase{"upright capsule hit on its top cap from above",
                  [](GameObject* go) { go->AddComponent<CapsuleCollider>(); },
                  {0, 5, 0}, {0, -1, 0}, true, 4.0f, {0, 1, 0}},
        ShapeCase{"capsule cap is round: a ray past the corner misses",
                  [](GameObject* go) { go->AddComponent<CapsuleCollider>(); },
                  {0.45f, 0.95f, -5}, {0, 0, 1}, false, 0, {}},
        ShapeCase{"capsule along x, hit at its end",
                  [](GameObject* go) {
                      // The height runs along the chosen axis and includes the round ends, so the
                      // tip is at x = 2 and the ray from 10 travels 8.
                      auto* capsule = go->AddComponent<CapsuleCollider>();
                      capsule->SetDirection(0);
                      capsule->SetHeight(4);
                  },
                  {10, 0, 0}, {-1, 0, 0}, true, 8.0f, {1, 0, 0}},
        ShapeCase{"capsule rotated onto z by its transform",
                  [](GameObject* go) {
                      // The turn about x lays the capsule's y axis along z. Half of the height 6
                      // puts the near tip at z = -3, 7 from the origin of the ray.
                      go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
                      go->AddComponent<CapsuleCollider>()->SetHeight(6);
                  },
                  {0, 0, -10}, {0, 0, 1}, true, 7.0f, {0, 0, -1}},
        ShapeCase{"ray starting inside a box does not hit it",
                  [](GameObject* go) { go->AddComponent<BoxCollider>(); }, {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        ShapeCase{"ray pointing away", [](GameObject* go) { go->AddComponent<SphereCollider>(); },
                  {0, 0, -5}, {0, 0, -1}, false, 0, {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so other
        // characters become underscores. Labels must still differ after that, because names have
        // to be unique within the suite.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(RaycastTest, NearestHitWinsAndMaxDistanceCuts) {
    // The farther box is created first, so returning the first collider found would give the wrong
    // answer.
    Box("far", {0, 0, 10});
    Box("near", {0, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "near");
    // The near face is 4.5 away. A limit of 4.4 falls short, and a limit of exactly 4.5 still
    // counts as a hit.
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 4.4f), "none");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 4.5f), "near");
    EXPECT_EQ(HitName({0, 0, 20}, {0, 0, -1}), "far");
}

TEST_F(RaycastTest, LayerMasksFromNamesSelectColliders) {
    LayerMask::SetLayerName(8, "Shapes");
    LayerMask::SetLayerName(9, "Tape");
    auto* shape = Box("shape", {0, 0, 5});
    shape->gameObject()->SetLayer(LayerMask::NameToLayer("Shapes"));
    auto* tape = Box("tape", {0, 0, 8});
    tape->gameObject()->SetLayer(9);
    auto* ignored = Box("ignored", {0, 0, 3});
    // Layer 2 is Ignore Raycast. This box is the nearest of the three, yet the default mask skips
    // it, and AllLayers brings it back.
    ignored->gameObject()->SetLayer(2);

    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "shape");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, LayerMask::GetMask({"Tape"})), "tape");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, Physics::AllLayers), "ignored");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, LayerMask::GetMask({"Default", "UI"})), "none");
    // The layer is read at query time.
    tape->gameObject()->SetLayer(8);
    // The box "shape" is on the same layer but ends at z = 5.5, behind this ray's origin, so only
    // the moved "tape" can answer.
    EXPECT_EQ(HitName({0, 0, 6}, {0, 0, 1}, Mathf::Infinity, LayerMask::GetMask({"Shapes"})), "tape");
}

TEST_F(RaycastTest, TriggersFollowTheInteractionSetting) {
    Box("trigger", {0, 0, 2})->SetIsTrigger(true);
    Box("solid", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "trigger");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "solid");
    // The global switch governs calls that do not name an interaction. The explicit Collide
    // further down overrides it, just as Ignore did above while the switch still had its default.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "solid");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "trigger");
}

TEST_F(RaycastTest, RaycastAllIsSortedByDistance) {
    // The creation order c, a, b differs from the order along the ray, so the sorting is really
    // exercised.
    Box("c", {0, 0, 9});
    Box("a", {0, 0, 3});
    auto* trigger = GameObject::Create("b");
    trigger->transform()->SetPosition({0, 0, 6});
    trigger->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Box("beside", {5, 0, 4});

    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const RaycastHit& h : hits) {
        names.push_back(h.collider->name());
        distances.push_back(h.distance);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    // Exact comparison works here because 2.5, 5.5 and 8.5 have exact float representations.
    EXPECT_EQ(distances, (std::vector<float>{2.5f, 5.5f, 8.5f}));
    // Within 6 units lie a at 2.5 and b at 5.5, and b is a trigger and ignored, so one hit
    // remains.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6.0f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
}

TEST_F(RaycastTest, DestroyedDisabledAndInactiveCollidersAreNeverHit) {
    auto* destroyed = Box("destroyed", {0, 0, 2});
    auto* disabled = Box("disabled", {0, 0, 4});
    auto* inactive = Box("inactive", {0, 0, 6});
    Box("last", {0, 0, 8});
    ASSERT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "destroyed");

    // The boxes stand in a row, so each one taken out of play uncovers the next, and the name that
    // is hit tells which removal took effect.
    Object::Destroy(destroyed->gameObject());  // absent at once, freed at the end of the frame
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "disabled");
    disabled->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "inactive");
    inactive->gameObject()->SetActive(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "last");
    // The frame step frees the destroyed object. Asking again afterwards checks that the search no
    // longer refers to it.
    StepFrames(1);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "last");
    inactive->gameObject()->SetActive(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "inactive");
}

TEST_F(RaycastTest, MovedResizedAndCopiedCollidersAreSeenAtOnce) {
    auto* box = Box("box", {0, 0, 5});
    ASSERT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box");
    box->transform()->SetPosition({3, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "none");
    EXPECT_EQ(HitName({3, 0, 0}, {0, 0, 1}), "box");
    // At x = 3 a width of 10 spans -2 to 8, so the ray at x = 0 hits again although the object did
    // not move.
    box->SetSize({10, 1, 1});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box");

    auto* copy = Object::Instantiate(box->gameObject());
    copy->transform()->SetPosition({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Comparing pointers proves that the copy has a collider of its own in the search, and not
    // just that something at z = 2 was hit.
    EXPECT_EQ(hit.collider.Get(), copy->GetComponent<BoxCollider>());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vector3(10, 1, 1));
}

TEST_F(RaycastTest, WithoutAutoSyncMovesWaitForTheNextFrameOrASync) {
    Physics::SetAutoSyncTransforms(false);
    auto* box = Box("box", {0, 0, 5});
    // A new collider is found without a sync even with the setting off; only later moves have to
    // wait.
    ASSERT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box");
    box->transform()->SetPosition({3, 0, 5});
    // The search still holds the old place, so a ray at the new one finds nothing until the frame
    // step.
    EXPECT_EQ(HitName({3, 0, 0}, {0, 0, 1}), "none");
    StepFrames(1);
    EXPECT_EQ(HitName({3, 0, 0}, {0, 0, 1}), "box");
    box->transform()->SetPosition({6, 0, 5});
    Physics::SyncTransforms();
    EXPECT_EQ(HitName({6, 0, 0}, {0, 0, 1}), "box");
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    Box("box", {0, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, Vector3::zero), "none");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, -1.0f), "none");
    // Comparisons with NaN are false, so a check for a negative distance alone would let this
    // value through.
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, std::nanf("")), "none");
}

// The tree must answer exactly as testing every collider does, as colliders move and go.
TEST_F(RaycastTest, BroadPhaseAgreesWithTestingEveryCollider) {
    // The seed fixes the scene, the rays and the later moves, so a disagreement can be reproduced.
    Random::InitState(7);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 400; ++i) {
        auto* go = GameObject::Create("c" + std::to_string(i));
        go->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f),
                                      Random::Range(-20.0f, 20.0f)});
        go->transform()->SetRotation(Random::rotation());
        go->transform()->SetLocalScale({Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), 1.0f});
        switch (i % 3) {
            case 0: colliders.push_back(go->AddComponent<BoxCollider>()); break;
            case 1: colliders.push_back(go->AddComponent<SphereCollider>()); break;
            default: colliders.push_back(go->AddComponent<CapsuleCollider>()); break;
        }
    }
    // For each ray, asks every live collider directly and keeps the nearest distance and the
    // number of hits, then expects the same from the scene queries. A failed assertion leaves only
    // this lambda, so the rest of the test still runs.
    auto check = [&](int rays) {
        for (int r = 0; r < rays; ++r) {
            Ray ray(Random::insideUnitSphere() * 30.0f, Random::onUnitSphere());
            float best = Mathf::Infinity;
            const Collider* expected = nullptr;
            int expectedCount = 0;
            for (const Collider* c : colliders) {
                RaycastHit h;
                // Destroyed objects stay in the list. Their pointers remain readable because no
                // frame is stepped here, and destruction frees objects at the end of a frame.
                if (!c->IsAlive() || !c->isActiveAndEnabled() || !c->Raycast(ray, h, 100.0f)) continue;
                ++expectedCount;
                if (h.distance < best) best = h.distance, expected = c;
            }
            RaycastHit hit;
            bool got = Physics::Raycast(ray, hit, 100.0f);
            ASSERT_EQ(got, expected != nullptr) << ray.ToString();
            if (got) {
                // Distances are compared instead of colliders, since two overlapping shapes may be
                // hit at practically the same place and either would be right.
                EXPECT_NEAR(hit.distance, best, 1e-4f);
            }
            EXPECT_EQ(static_cast<int>(Physics::RaycastAll(ray, 100.0f).size()), expectedCount);
        }
    };
    check(300);
    // Every fourth collider moves and every ninth, from index 1, is destroyed. Some, such as index
    // 28, are moved first and then destroyed, so a removal right after a move is covered too.
    for (int i = 0; i < 400; i += 4) colliders[i]->transform()->SetPosition(Random::insideUnitSphere() * 20.0f);
    for (int i = 1; i < 400; i += 9) Object::Destroy(colliders[i]->gameObject());
    check(300);
}

// A unit box "box" at local (0, 0, 5) under "parent" under "root" (both at the origin), an
// unmoved box "still" at (10, 0, 5) and an empty object "mover" at (-4, 0, 0). Each case changes
// the chain (or something beside it); the box must then be hit where it now is and no longer
// where it was.
struct Rig {
    Transform* root;
    Transform* parent;
    Transform* box;
    Transform* mover;
};

// One change to the rig and the place where the box must end up. The depth is given separately
// because a scaled parent also enlarges the box.
struct ChainCase {
    const char* label;
    void (*change)(Rig& rig);
    Vector3 centre;    // where the box is afterwards
    float halfDepth;   // its half size along z afterwards
};

// GoogleTest finds this function by argument-dependent lookup and prints the label in place of the
// raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.label; }

class MovedChainTest : public RaycastTest, public ::testing::WithParamInterface<std::tuple<ChainCase, bool>> {};

// Runs each change with auto-sync on and off. With it off, the box must first still be hit at its
// old place and then, after one frame, at the new one.
TEST_P(MovedChainTest, AColliderIsHitWhereItsChainPutsIt) {
    const auto& [c, autoSync] = GetParam();
    Physics::SetAutoSyncTransforms(autoSync);
    Rig rig;
    rig.root = GameObject::Create("root")->transform();
    rig.parent = GameObject::Create("parent", rig.root)->transform();
    rig.box = GameObject::Create("box", rig.parent)->transform();
    rig.box->SetLocalPosition({0, 0, 5});
    rig.box->gameObject()->AddComponent<BoxCollider>();
    rig.mover = GameObject::Create("mover")->transform();
    rig.mover->SetPosition({-4, 0, 0});
    Box("still", {10, 0, 5});
    // Settles the starting pose, so that with auto-sync off the search holds the old place before
    // the change.
    StepFrames(1);
    ASSERT_EQ(HitName({0, 0, -5}, {0, 0, 1}), "box");

    c.change(rig);
    if (!autoSync) {
        // Not seen before the next frame.
        EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}), "box") << c.label;
        StepFrames(1);
    }
    RaycastHit hit;
    // The ray starts 10 before the expected centre, so the distance is 10 less the half depth. For
    // the scaled parent the box is centred at z = 10 and spans 9 to 11, which gives 9.
    ASSERT_TRUE(Physics::Raycast(c.centre - Vector3(0, 0, 10), {0, 0, 1}, hit)) << c.label;
    EXPECT_EQ(hit.collider->name(), "box") << c.label;
    EXPECT_NEAR(hit.distance, 10 - c.halfDepth, 1e-4f) << c.label;
    // Skipped where the box ends up at its starting place. The limit of 10.4 takes the ray from z
    // = -5 to 5.4, past the old front face at 4.5 but short of the scaled box, whose front is at
    // 9.
    if (c.centre != Vector3(0, 0, 5)) {
        EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}, 10.4f), "none") << c.label << ": still at the old place";
    }
    // The neighbour did not move, so updating the box must leave it where it was.
    EXPECT_EQ(HitName({10, 0, -5}, {0, 0, 1}), "still") << c.label;
    ASSERT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Chains, MovedChainTest,
    ::testing::Combine(
        ::testing::Values(
            ChainCase{"parent moved", [](Rig& r) { r.parent->SetPosition({3, 0, 0}); }, {3, 0, 5}, 0.5f},
            ChainCase{"root moved", [](Rig& r) { r.root->Translate({0, 3, 0}); }, {0, 3, 5}, 0.5f},
            ChainCase{"parent scaled", [](Rig& r) { r.parent->SetLocalScale({2, 2, 2}); }, {0, 0, 10}, 1.0f},
            ChainCase{"parent turned", [](Rig& r) { r.parent->SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
                      {5, 0, 0}, 0.5f},
            ChainCase{"reparented keeping its local place",
                      [](Rig& r) { r.box->SetParent(r.mover, false); }, {-4, 0, 5}, 0.5f},
            ChainCase{"moved parent, then reparented keeping its world place",
                      [](Rig& r) {
                          // The parent's move has not been followed by a query when the box
                          // changes parent, so keeping the world place has to use the new (0, -2,
                          // 5), not the earlier one.
                          r.parent->SetPosition({0, -2, 0});
                          r.box->SetParent(r.mover, true);
                      },
                      {0, -2, 5}, 0.5f},
            ChainCase{"parent reparented under a moved object",
                      [](Rig& r) {
                          r.mover->SetPosition({0, 6, 0});
                          // The parent keeps its local place (0, 0, 0) under the moved object, so
                          // the box two levels down goes to (0, 6, 5) without being touched
                          // itself.
                          r.parent->SetParent(r.mover, false);
                      },
                      {0, 6, 5}, 0.5f},
            ChainCase{"unparented, then its old parent moved",
                      [](Rig& r) {
                          // Once detached, the box must stay put when its former parent moves,
                          // which fails if the old link is still followed.
                          r.box->SetParent(nullptr, true);
                          r.parent->SetPosition({0, 7, 0});
                      },
                      {0, 0, 5}, 0.5f},
            ChainCase{"an unrelated object moved", [](Rig& r) { r.mover->SetPosition({0, 0, 5}); }, {0, 0, 5},
                      0.5f}),
        ::testing::Bool()),
    [](const auto& info) {
        std::string name = std::get<0>(info.param).label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        // The suffix keeps the two sync settings of one case apart, since they share a label.
        return name + (std::get<1>(info.param) ? "_synced" : "_next_frame");
    });

// A RectTransform's place follows its parent's rectangle, which no setter of its own changes.
TEST_F(RaycastTest, AColliderUnderARectangleFollowsTheParentsSize) {
    // CreateWith gives the object a RectTransform as its transform, which is what makes the cast
    // to that type valid.
    auto* panel = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("panel")->transform());
    panel->SetSizeDelta({10, 10});
    auto* corner = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("corner", panel)->transform());
    // With both anchors at (1, 1) the child hangs on the panel's top right corner: (5, 5) for a 10
    // by 10 panel around the origin, and (10, 10) once it is 20 by 20.
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({0, 0});
    corner->gameObject()->AddComponent<BoxCollider>();
    ASSERT_EQ(HitName({5, 5, -5}, {0, 0, 1}), "corner");
    // Only the panel's setter is called here, so the child's collider has to be refreshed through
    // its parent.
    panel->SetSizeDelta({20, 20});
    EXPECT_EQ(HitName({5, 5, -5}, {0, 0, 1}), "none");
    EXPECT_EQ(HitName({10, 10, -5}, {0, 0, 1}), "corner");
}

}  // namespace
