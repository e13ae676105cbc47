/*
 * Exercises the CreamRope simulation without an emitter: rounding and pre-step counts, how rings
 * are emitted and a rope is ended, the spring step, contact with colliders and the pooling of
 * rings. Turn sets the switch, CreateNewLayer emits one ring or ends a rope that has been switched
 * off, and UpdateSelf advances time. Rings are reached through handles: AllParts lists the live
 * ones from oldest to newest and Ring looks one up. Many tests emit by hand and then overwrite
 * ring fields, so that a single update has a result that can be worked out on paper.
 */
#include "game/gameplay/CreamRope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/CollisionDetectorTable.h"
#include "tests/support/CreamRopeGolden.h"
#include "tests/support/CreamRopeScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::CreamParticle;
using Code::CreamRope;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Without a table there is nothing to touch, and the default tape delta is zero, so a plain
// Input() tests the rope alone.
CreamRope::StepInput Input(float dt = kFrame, const Code::CollisionDetectorTable* table = nullptr,
                           Vector3 tape = {}, float speedScale = 1.5f) {
    CreamRope::StepInput in;
    in.frameTime = dt;
    in.tapeDelta = tape;
    in.speedScale = speedScale;
    in.colliders = table;
    return in;
}

// Switched on with no pre-steps (a zero frame time runs none), so emissions are counted by hand.
void SwitchOnBare(CreamRope& rope) { rope.Turn(true, true, Input(0.0f)); }

// std::round would give 1, 3 and 15 for 0.5, 2.5 and 14.5, so those rows are what tells the two
// rules apart.
TEST(CreamRopeMath, RoundingIsToNearestWithTiesToEven) {
    const struct {
        float x;
        int rounded;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {14.5f, 14}, {15.0f, 15}, {16.87f, 17}, {0.49f, 0}};
    for (const auto& c : cases) EXPECT_EQ(CreamRope::RoundHalfEven(c.x), c.rounded) << c.x;
}

// The count stops changing outside a band of s: 0.25 and 0.1 both give 14, while 1 and 2 both give
// 22. An impressive first press is held to 15, the same as a plain one at full rate.
TEST(CreamRopeMath, PreStepCountOverFrameRateImpressiveAndFirstPress) {
    const struct {
        float s;
        bool impressive, first;
        int count;
    } cases[] = {
        {1.0f, true, false, 22}, {1.0f, true, true, 15},  {1.0f, false, false, 15}, {0.5f, true, false, 17},
        {0.25f, true, false, 14}, {0.25f, false, false, 10}, {0.1f, true, false, 14}, {2.0f, true, false, 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreamRope::PreStepCount(c.s, c.impressive, c.first), c.count)
            << "s " << c.s << " impressive " << c.impressive << " first " << c.first;
    EXPECT_FLOAT_EQ(CreamRope::FrameRateMeasure(0.0166666f), 1.0f);
    // A frame four times as long halves the measure; it does not quarter it.
    EXPECT_FLOAT_EQ(CreamRope::FrameRateMeasure(4 * 0.0166666f), 0.5f);
}

// Each switch-on is preceded by a switch-off, so each is a new press. The long frame has a measure
// of 0.5, which is the row with 17 pre-steps in the table above.
TEST(CreamRopeSwitch, SwitchOnRunsItsPreStepsOverTheFrameRate) {
    CreamRope::Settings s;
    s.newLayerPeriod = 0.02f;
    CreamRope rope(s);
    rope.Turn(true, true, Input());
    EXPECT_EQ(rope.lastPreStepCount(), 15);  // the level's first press
    EXPECT_GT(rope.generation(), 0);
    rope.Turn(false, true, Input());
    rope.Turn(true, true, Input());
    EXPECT_EQ(rope.lastPreStepCount(), 22);
    rope.Turn(false, true, Input());
    rope.Turn(true, true, Input(4 * 0.0166666f));
    EXPECT_EQ(rope.lastPreStepCount(), 17);
    rope.Turn(false, false, Input());
    rope.Turn(true, false, Input());
    EXPECT_EQ(rope.lastPreStepCount(), 15);
}

TEST(CreamRopeEmission, RecurrencesOverEmissionsAndTheRopeEndReset) {
    CreamRope rope;
    SwitchOnBare(rope);
    const float expectedTarget[] = {0.01f, 0.11f, 0.17f, 0.206f};
    const float expectedStr[] = {1.0f, 0.9125f, 0.846875f, 0.79765625f};
    for (int i = 0; i < 4; ++i) rope.CreateNewLayer(Input());
    ASSERT_EQ(rope.AllParts().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const CreamParticle& r = rope.Ring(rope.AllParts()[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(r.targetScale, expectedTarget[i], 1e-6f) << i;
        EXPECT_NEAR(r.strFunction, expectedStr[i], 1e-6f) << i;
        EXPECT_EQ(r.Generation, i);
        // The newest ring is still held by the nozzle and becomes free when the next one is
        // emitted or the rope ends.
        EXPECT_EQ(r.IsFree, i < 3) << i;
    }
    EXPECT_EQ(rope.lastFamilyLength(), 4);
    EXPECT_EQ(rope.sineAmp(), 0.0f);

    // The rope ends at the next emission after switching off.
    rope.Turn(false, false, Input());
    rope.CreateNewLayer(Input());
    EXPECT_EQ(rope.lastFamilyLength(), 0);
    EXPECT_EQ(rope.prevPart(), -1);
    EXPECT_FLOAT_EQ(rope.str(), 0.65f);
    EXPECT_FLOAT_EQ(rope.targetScale(), 0.01f);
    const CreamParticle& tail = rope.Ring(rope.AllParts()[3]);
    EXPECT_TRUE(tail.IsFree);
    EXPECT_EQ(tail.targetScale, 0.0f);
    EXPECT_FLOAT_EQ(rope.Ring(rope.AllParts()[2]).targetScale, 0.103f);  // 0 * 0.5 + 0.206 * 0.5
    for (int idx : rope.AllParts()) EXPECT_FLOAT_EQ(rope.Ring(idx).strFunction, 0.65f);
    // In the air: drift right, 0.005 on the tail, less by 0.01 / 4 per ring backwards.
    EXPECT_NEAR(tail.additionalSpeedVector.x, 0.005f, 1e-7f);
    EXPECT_NEAR(rope.Ring(rope.AllParts()[2]).additionalSpeedVector.x, 0.0025f, 1e-7f);

    // The next rope starts with the finished rope's strength and keeps it.
    SwitchOnBare(rope);
    rope.CreateNewLayer(Input());
    rope.CreateNewLayer(Input());
    EXPECT_FLOAT_EQ(rope.Ring(rope.AllParts()[4]).strFunction, 0.65f);
    EXPECT_FLOAT_EQ(rope.Ring(rope.AllParts()[5]).strFunction, 0.65f * 0.75f + 0.1625f);
    // Four rings and then two: the emission that ended the first rope added none.
    EXPECT_EQ(rope.generation(), 6);
}

TEST(CreamRopeEmission, SineFormSwaysAndHalvesThePeriod) {
    CreamRope::Settings s;
    s.currentCreamForm = CreamRope::CreamForm::Sine;
    // Three frames add up to 0.05. Without the halving no ring would be due by then, so the count
    // below proves it.
    s.newLayerPeriod = 0.1f;
    CreamRope rope(s);
    SwitchOnBare(rope);
    rope.CreateNewLayer(Input());
    EXPECT_FLOAT_EQ(rope.sineAmp(), 0.001f);
    rope.CreateNewLayer(Input());
    EXPECT_FLOAT_EQ(rope.sineAmp(), 0.001f * 0.95f + 0.001f);
    // Period 0.05: at a speed scale of 1 a frame adds 1/60, so the third frame emits.
    const int before = rope.generation();
    for (int i = 0; i < 3; ++i) rope.UpdateSelf(Input(kFrame, nullptr, {}, 1.0f));
    EXPECT_EQ(rope.generation(), before + 1);
}

// Time beyond one period is not paid out as extra rings in the same call, so a long stall cannot
// fill the rope at once.
TEST(CreamRopeEmission, AtMostOneRingPerCallHoweverLongTheFrame) {
    CreamRope rope;
    SwitchOnBare(rope);
    rope.UpdateSelf(Input(10.0f));
    EXPECT_EQ(rope.generation(), 1);
    rope.UpdateSelf(Input(10.0f));
    EXPECT_EQ(rope.generation(), 2);
}

// An empty rope may be switched off, one with five rings may not, and the sixth allows it again.
TEST(CreamRopeEmission, CanTurnedOffOnlyPastFiveRings) {
    CreamRope rope;
    EXPECT_TRUE(rope.CanTurnedOff());
    SwitchOnBare(rope);
    for (int i = 0; i < 5; ++i) rope.CreateNewLayer(Input());
    EXPECT_FALSE(rope.CanTurnedOff());
    rope.CreateNewLayer(Input());
    EXPECT_TRUE(rope.CanTurnedOff());
}

// A step that is skipped returns false and leaves position, radius and elapsed time exactly as
// they were, which is why two of the checks compare for equality without a tolerance.
TEST(CreamRopeMend, AFrameTimeOfZeroOrLessSkipsTheStep) {
    CreamRope rope;
    SwitchOnBare(rope);
    EXPECT_EQ(rope.lastPreStepCount(), 0);
    for (int i = 0; i < 3; ++i) rope.CreateNewLayer(Input());
    const Vector3 before = rope.Ring(rope.AllParts()[0])._position;
    const float radius = rope.Ring(rope.AllParts()[0]).commonPerimeter;
    for (float dt : {0.0f, -0.01f}) EXPECT_FALSE(rope.UpdateSelf(Input(dt)));
    EXPECT_TRUE(rope.Ring(rope.AllParts()[0])._position.Equals(before));
    EXPECT_EQ(rope.Ring(rope.AllParts()[0]).commonPerimeter, radius);
    EXPECT_EQ(rope.elapsed(), 0.0f);
}

TEST(CreamRopeMend, ANewRingHasItsProfileAtOnce) {
    auto skin = std::make_shared<Code::CreamSkinProfile>();
    skin->MeshTwistingAngle = 0.3f;
    CreamRope rope;
    rope.SetSkin(skin);
    SwitchOnBare(rope);
    rope.CreateNewLayer(Input());
    rope.CreateNewLayer(Input());
    // No UpdateSelf has run, so the directions seen here were set by the emission itself.
    for (int idx : rope.AllParts()) {
        const CreamParticle& r = rope.Ring(idx);
        for (int i = 0; i < CreamParticle::perimeterSegs; ++i) {
            // Unit directions in the ring's horizontal plane, from this generation's angles.
            EXPECT_NEAR(r.dirs[i].magnitude(), 1.0f, 1e-5f) << i;
            EXPECT_NEAR(r.dirs[i].y, 0.0f, 1e-5f);
        }
    }
    const CreamParticle& second = rope.Ring(rope.AllParts()[1]);
    const CreamParticle& first = rope.Ring(rope.AllParts()[0]);
    EXPECT_FALSE(second.dirs[0].Equals(first.dirs[0]));  // twisted by one generation
}

// With no collider table nothing can land. The switch is on for 40 of every 60 frames, which makes
// 50 ropes in 3000 frames; without removal below the lost floor the number of live rings would
// keep climbing.
TEST(CreamRopeMend, RingsThatNeverLandAreTakenOut) {
    CreamRope::Settings s;
    s.newLayerPeriod = 0.02f;
    s.gravity = 0.2f;
    CreamRope rope(s);
    std::size_t peak = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        const bool press = frame % 60 < 40;
        if (press != rope.turnedOn()) rope.Turn(press, true, Input());
        rope.UpdateSelf(Input());
        peak = std::max(peak, rope.AllParts().size());
    }
    EXPECT_LT(peak, 400u);
    EXPECT_GT(rope.PoolCount(), 0);
    // The 5 units are slack for how far a ring may fall below the floor before a step takes it
    // out.
    for (int idx : rope.AllParts()) EXPECT_GT(rope.Ring(idx)._position.y, s.lostFloorY - 5.0f);
}

// Three free rings in a vertical line, links of rest length 1, full spring strength and no
// gravity: each ring moves towards its neighbours' positions from before the sub-step.
TEST(CreamRopeRelax, AllRingsReadTheirNeighboursFromBeforeTheSubStep) {
    // Gravity is off and the emission period far exceeds the frame, so the springs alone move the
    // rings.
    CreamRope::Settings s;
    s.gravity = 0.0f;
    s.newLayerPeriod = 100.0f;
    CreamRope rope(s);
    SwitchOnBare(rope);
    for (int i = 0; i < 3; ++i) rope.CreateNewLayer(Input());
    rope.Turn(false, false, Input());
    // Ending the rope frees the last ring, which would otherwise stay held. It also resets
    // strengths and adds drift, so those fields are overwritten below and not earlier.
    rope.CreateNewLayer(Input());
    const float ys[] = {0.0f, -2.0f, -4.0f};
    const auto& parts = rope.AllParts();
    for (int k = 0; k < 3; ++k) {
        CreamParticle& r = rope.Ring(parts[static_cast<std::size_t>(k)]);
        r._position = {0.0f, ys[k], 0.0f};
        r.strFunction = 1.0f;
        r.additionalSpeedVector = {};
        r.additionalOrthoVector = {};
        if (r.connectionToNextPart.has()) r.connectionToNextPart.rest = 1.0f;
        if (r.connectionToPrevPart.has()) r.connectionToPrevPart.rest = 1.0f;
    }
    // The links are 2 long with a rest length of 1. Each end ring closes its whole stretch of 1,
    // to about -1 and -3, while the middle one is pulled equally from both sides and stays at -2.
    rope.UpdateSelf(Input(kFrame, nullptr, {}, 0.1f));  // one sub-step
    // An in-place walk would move the middle ring to about -2.5.
    EXPECT_NEAR(rope.Ring(parts[0])._position.y, -1.00005f, 1e-5f);
    EXPECT_NEAR(rope.Ring(parts[1])._position.y, -2.0f, 1e-5f);
    EXPECT_NEAR(rope.Ring(parts[2])._position.y, -2.99995f, 1e-5f);
}

class CreamRopeContact : public Testing::EngineFixture {
protected:
    // The order of calls matters, because the table is searched in the order in which detectors
    // were added.
    std::shared_ptr<Code::CollisionDetector> AddBox(Vector3 centre, Vector3 size) {
        auto* go = Engine::GameObject::Create("Box");
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        auto d = Code::CollisionDetector::GetAuto(box);
        table.Add(d);
        return d;
    }

    // A rope of `count` rings emitted at the origin and ended, so all are free.
    void MakeRope(int count) {
        rope.settings().gravity = 0.0f;
        // Far longer than any test here runs, so UpdateSelf never emits and the number of rings
        // stays as built.
        rope.settings().newLayerPeriod = 100.0f;
        rope.SetOnCollide([this](Code::CollisionDetector& d, int ring, Vector3) { hits.push_back({d.ID, ring}); });
        SwitchOnBare(rope);
        for (int i = 0; i < count; ++i) rope.CreateNewLayer(Input(kFrame, &table));
        rope.Turn(false, false, Input());
        rope.CreateNewLayer(Input(kFrame, &table));
        // Ending the rope in the air gives its rings a sideways drift, which would spoil the exact
        // positions checked later.
        for (int idx : rope.AllParts()) rope.Ring(idx).additionalSpeedVector = {};
    }

    // Counts from the oldest live ring. The same k means another ring once an older one has been
    // taken out, and k must be below the number of live rings.
    CreamParticle& At(int k) { return rope.Ring(rope.AllParts()[static_cast<std::size_t>(k)]); }

    Code::CollisionDetectorTable table;
    CreamRope rope;
    struct Hit {
        int detector, ring;
    };
    std::vector<Hit> hits;
};

// The ring at y -0.3 lies inside both boxes, the first reaching up to 0 and the second to 0.3. The
// one added first wins, and the four further updates report nothing more.
TEST_F(CreamRopeContact, FirstCandidateWinsAndOnCollideRunsOncePerRing) {
    auto tape = AddBox({0, -0.5f, 0}, {4, 1, 1});
    auto shape = AddBox({0, -0.2f, 0}, {1, 1, 1});
    MakeRope(1);
    At(0)._position = {0, -0.3f, 0};
    for (int i = 0; i < 5; ++i) rope.UpdateSelf(Input(kFrame, &table));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].detector, tape->ID);
    EXPECT_EQ(At(0).touchedCollider, tape);
    (void)shape;
}

// The limit is a direction y of 0.01: at that value a point is skipped, and just below it at
// 0.0099 it is tested. Point 3 keeps its level direction and shows that the ring does touch the
// box.
TEST_F(CreamRopeContact, UpwardPointsAreNotTested) {
    AddBox({0, -0.5f, 0}, {4, 1, 1});
    MakeRope(1);
    CreamParticle& r = At(0);
    r._position = {0, -0.3f, 0};
    r.dirs[0] = {0, 1, 0};
    r.dirs[1] = {0, 0.01f, 1};
    r.dirs[2] = {0, 0.0099f, 1};
    rope.UpdateSelf(Input(kFrame, &table));
    EXPECT_FALSE(r.perimeterStops[0]);
    EXPECT_FALSE(r.perimeterStops[1]);
    EXPECT_TRUE(r.perimeterStops[2]);
    EXPECT_TRUE(r.perimeterStops[3]);
}

TEST_F(CreamRopeContact, StickingMarksOlderRingsUpToOneAlreadyTouched) {
    // Placed well away from the rings, so the contact comes only from the direct call below.
    AddBox({5, -0.5f, 0}, {1, 1, 1});
    MakeRope(4);
    At(1).inTouchedRegion = true;
    // The walk starts at the newest ring and goes back to older ones. It marks 3 and 2 and stops
    // at 1, which was marked beforehand, so 0 is never reached. Only ring 3 counts as touching the
    // ground itself.
    rope.TriggerEntered(rope.AllParts()[3], table.InOrder()[0]);
    EXPECT_TRUE(At(3).inTouchedRegion);
    EXPECT_TRUE(At(2).inTouchedRegion);
    EXPECT_TRUE(At(1).inTouchedRegion);
    EXPECT_FALSE(At(0).inTouchedRegion);
    EXPECT_TRUE(rope.IsTouchGround(rope.AllParts()[3]));
    EXPECT_FALSE(rope.IsTouchGround(rope.AllParts()[2]));
}

// A positive tape delta moves a stuck ring towards negative x by that amount, without the speed
// scale: 0.15 gives -0.15. The ring's height stays where it stuck.
TEST_F(CreamRopeContact, AStuckRingRidesTheTapeSettlesAndIsTakenOutWhenFrozen) {
    auto tape = AddBox({0, -0.5f, 0}, {20, 1, 1});
    MakeRope(1);
    At(0)._position = {0, -0.3f, 0};
    At(0).targetScale = 0.1f;
    rope.UpdateSelf(Input(kFrame, &table, {0.15f, 0, 0}));
    ASSERT_EQ(At(0).touchedCollider, tape);
    EXPECT_NEAR(At(0)._position.x, -0.15f, 1e-6f);
    EXPECT_NEAR(At(0)._position.y, -0.3f, 1e-6f);
    // The radius eases towards its target until a step changes it by less than 0.0004.
    int frames = 0;
    // The cap ends the loop if the radius never settles, and the check after it then fails.
    while (!At(0).allPerimeterStops && frames < 500) {
        rope.UpdateSelf(Input(kFrame, &table, {0.01f, 0, 0}));
        ++frames;
    }
    EXPECT_TRUE(At(0).allPerimeterStops);
    const float settled = At(0).commonPerimeter;
    rope.UpdateSelf(Input(kFrame, &table, {0.01f, 0, 0}));
    EXPECT_EQ(At(0).commonPerimeter, settled);
    // Frozen past x -3.75 it still rides, and with no newer neighbour it goes to the pool.
    while (!rope.AllParts().empty() && At(0)._position.x > -3.7f) rope.UpdateSelf(Input(kFrame, &table, {0.1f, 0, 0}));
    ASSERT_EQ(rope.AllParts().size(), 1u);
    // The loop above leaves the ring between -3.8 and -3.7, so this step takes it past -3.75.
    // Freezing and removal happen in separate updates: it is still listed after this one and gone
    // after the next.
    rope.UpdateSelf(Input(kFrame, &table, {0.1f, 0, 0}));
    EXPECT_TRUE(At(0).IsFreezed);
    EXPECT_LT(At(0)._position.x, -3.75f);
    rope.UpdateSelf(Input(kFrame, &table, {0.1f, 0, 0}));
    EXPECT_TRUE(rope.AllParts().empty());
    EXPECT_EQ(rope.PoolCount(), 1);
}

TEST_F(CreamRopeContact, AFrozenRingWaitsForItsNewerNeighbourAndThePoolIsLastInFirstOut) {
    MakeRope(3);
    // A copy, because AllParts shrinks as rings leave while their handles can still be looked up
    // in the pool.
    const std::vector<int> ids = rope.AllParts();
    rope.Ring(ids[0])._position = {-4, 0, 0};
    rope.Ring(ids[1])._position = {-4, 0, 0};
    rope.Ring(ids[2])._position = {0, 0, 0};
    rope.UpdateSelf(Input());
    // The oldest leaves (its newer neighbour is frozen); the second waits on the third.
    ASSERT_EQ(rope.AllParts().size(), 2u);
    EXPECT_EQ(rope.AllParts()[0], ids[1]);
    // The link towards the ring that left is cut at once, so the remaining ring does not pull on
    // one that may be emitted again elsewhere.
    EXPECT_FALSE(rope.Ring(ids[1]).connectionToPrevPart.has());
    rope.Ring(ids[2])._position = {-4, 0, 0};
    rope.UpdateSelf(Input());
    EXPECT_TRUE(rope.AllParts().empty());
    EXPECT_EQ(rope.PoolCount(), 3);
    EXPECT_FALSE(rope.Ring(ids[1]).connectionToNextPart.has());
    EXPECT_FALSE(rope.Ring(ids[1]).connectionToPrevPart.has());
    SwitchOnBare(rope);
    rope.CreateNewLayer(Input());
    rope.CreateNewLayer(Input());
    // The rings went into the pool as 0, 1, 2, so they come out from the end: first 2, then 1. The
    // object count stays at 3 because both were reused.
    EXPECT_EQ(rope.AllParts()[0], ids[2]);
    EXPECT_EQ(rope.AllParts()[1], ids[1]);
    EXPECT_EQ(rope.RingObjectCount(), 3);
}

class CreamRopeGolden : public Testing::EngineFixture {};

// Replays a scene in which each frame depends on its index, then compares a checksum with the
// recorded one. The match is exact, so even a change in the order of float operations can break
// it. The checks on ring count and mesh come first, so that a run producing no cream fails for a
// clear reason.
TEST_F(CreamRopeGolden, AFixedRunGivesTheRecordedRingsAndMesh) {
    Testing::CreamRopeScene scene;
    for (int frame = 0; frame < Testing::kCreamGoldenFrames; ++frame) scene.Frame(frame);
    EXPECT_GT(scene.rope->AllParts().size(), 20u);
    EXPECT_FALSE(scene.mesh.vertices.empty());
    EXPECT_EQ(scene.Checksum(), Testing::kCreamGoldenChecksum);
}

}  // namespace
