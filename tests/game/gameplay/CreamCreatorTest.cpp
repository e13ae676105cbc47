/*
 * Checks the CreamCreator on a nozzle built by the shared fixture: which skin it shows and stores,
 * when its rope steps, what it reports on contact, its counters, its loop sound and the copy made
 * on detaching. A test calls MakeNozzle, then Init with the conveyor and an optional contact
 * callback, then steps a frame and switches the cream on with Turn. StepCream then lets the rope
 * grow and land on a box. The results are read back from the rope, the live mesh, the stored rules
 * and the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/CreamSkinAsset.h"
#include "game/gameplay/GameplayContentTemplates.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/Valve.h"
#include "game/shell/Env.h"
#include "tests/game/gameplay/NozzleFixture.h"

namespace {

using Code::CreamCreator;

class CreamCreatorTest : public Testing::NozzleFixture {
protected:
    Code::GameplayRules& rules() { return *Code::Env::Instance()->Rules; }
    // A borrowed pointer to the mesh the emitter is drawing now. Detached cream has a mesh of its
    // own and is not seen through this.
    Engine::Mesh* LiveMesh() { return creator->CreamMeshObject->GetComponent<Engine::MeshFilter>()->sharedMesh().get(); }
    int LiveRings() const { return static_cast<int>(creator->Rope().AllParts().size()); }
};

// The stored name is set before Init, which is where it is read. The chosen skin is checked in
// three places, the name, the skin data and the renderer's material, since these could drift
// apart.
TEST_F(CreamCreatorTest, TheStoredSkinIsShownAndAnUnknownNameKeepsTheCurrentOne) {
    const struct {
        const char* stored;
        const char* shown;
        bool logged;
    } cases[] = {
        {"Gumball", "Gumball", false},
        {"WhiteStar", "WhiteStar", false},
        {"NoSuchCream", "WhiteStar", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each row, so an error found below belongs to that row.
        log().Clear();
        rules().CreamSkin.SetValue(std::string(c.stored));
        MakeNozzle();
        creator->Init(conveyor, {});
        EXPECT_EQ(creator->CreamSkinName(), c.shown);
        ASSERT_NE(creator->CurrentSkin(), nullptr);
        EXPECT_EQ(creator->CurrentSkin()->Name, c.shown);
        EXPECT_EQ(creator->CreamMeshObject->GetComponent<Engine::Renderer>()->sharedMaterial(),
                  creator->CurrentSkin()->Material);
        EXPECT_EQ(log().ContainsError("no cream skin 'NoSuchCream'"), c.logged);
        EXPECT_EQ(rules().CreamSkin.Value(), std::optional<std::string>(c.stored)) << "an unknown name is not replaced";
    }
}

// CreamSkinName with an argument both shows and stores a skin, while SetCreamSkinWithoutSaving
// only shows it. That is why the stored value is still Gumball at the end although WhiteStar is on
// screen.
TEST_F(CreamCreatorTest, SettingAnUnknownSkinKeepsTheCurrentOneAndStoresNothing) {
    MakeNozzle();
    creator->Init(conveyor, {});
    creator->CreamSkinName("Gumball");
    EXPECT_EQ(rules().CreamSkin.Value(), std::optional<std::string>("Gumball"));
    const auto* particles = valve->particles->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(particles->main().startColor, Engine::Color::red) << "inactive particle systems take the colour too";

    creator->CreamSkinName("Mint");
    EXPECT_TRUE(log().ContainsError("no cream skin 'Mint'; keeping 'Gumball'"));
    EXPECT_EQ(creator->CreamSkinName(), "Gumball");
    EXPECT_EQ(creator->CurrentSkin()->Name, "Gumball");
    EXPECT_EQ(rules().CreamSkin.Value(), std::optional<std::string>("Gumball"));

    EXPECT_TRUE(creator->SetCreamSkinWithoutSaving("WhiteStar"));
    EXPECT_EQ(creator->CreamSkinName(), "WhiteStar");
    EXPECT_EQ(rules().CreamSkin.Value(), std::optional<std::string>("Gumball")) << "without saving";
}

// The callback runs before touchedCollider is filled in, so finding it null inside and set
// afterwards fixes the order of the two.
TEST_F(CreamCreatorTest, RingsThatLandReachOnCollideOnceEachWithTheirHandle) {
    MakeNozzle();
    Engine::BoxCollider* tape = AddBox(0.0f, 0.0f, 3.0f);
    std::vector<int> handles;
    creator->Init(conveyor, [&](Engine::Collider* collider, int ring, Engine::Vector3 point) {
        EXPECT_EQ(collider, tape);
        const Code::CreamParticle& r = creator->Rope().Ring(ring);
        EXPECT_EQ(r.touchedCollider, nullptr) << "called before the ring sticks, once";
        EXPECT_LE(point.y, 0.0f + 1e-4f);
        handles.push_back(ring);
    });
    StepFrames(1);
    creator->Turn(true, false);
    StepCream(240);

    ASSERT_FALSE(handles.empty());
    // A set drops repeats, so equal sizes mean no ring was reported twice. This needs rings that
    // stay on the tape, since a pooled ring's handle is given out again.
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), handles.size());
    for (int ring : handles) {
        ASSERT_NE(creator->Rope().Ring(ring).touchedCollider, nullptr);
        EXPECT_EQ(creator->Rope().Ring(ring).touchedCollider->collider.Get(), tape);
    }
    // WhiteStar is on the stars builder: 49 vertices a ring.
    EXPECT_EQ(LiveMesh()->vertexCount(), 49 * LiveRings());
}

// RingsEmitted follows the rope's generation and never falls, whereas PeakRingCount is the highest
// number alive at one time. Detaching empties the rope without lowering either, and a shorter
// second rope raises only the first.
TEST_F(CreamCreatorTest, CountersFollowEveryRingEmittedAndTheMostAliveAtOnce) {
    MakeNozzle();
    AddBox(0.0f, 0.0f, 3.0f);
    creator->Init(conveyor, {});
    EXPECT_EQ(creator->RingsEmitted(), 0);
    EXPECT_EQ(creator->PeakRingCount(), 0);
    StepFrames(1);
    creator->Turn(true, false);
    EXPECT_EQ(creator->RingsEmitted(), creator->Rope().generation());
    EXPECT_GT(creator->RingsEmitted(), 0) << "the pre-steps emit at once";
    StepCream(60);
    creator->Turn(false, false);
    StepCream(10);
    const int emitted = creator->RingsEmitted();
    const int peak = creator->PeakRingCount();
    EXPECT_EQ(emitted, creator->Rope().generation());
    EXPECT_EQ(peak, LiveRings()) << "nothing has left the standing tape";

    creator->DetachCreamMesh();
    EXPECT_EQ(LiveRings(), 0);
    EXPECT_EQ(creator->PeakRingCount(), peak);
    StepFrames(1);
    creator->Turn(true, false);
    StepCream(5);
    EXPECT_GT(creator->RingsEmitted(), emitted);
    EXPECT_EQ(creator->PeakRingCount(), peak) << "the second rope is still shorter";
}

// Pausing and deactivating both stop the stepping, but only an inactive emitter also ignores Turn:
// in the paused row the switch still goes off.
TEST_F(CreamCreatorTest, NothingStepsWhileGameplayIsPausedOrTheEmitterInactive) {
    const struct {
        bool gameplay;
        bool active;
        bool steps;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gameplay << c.active);
        MakeNozzle();
        creator->Init(conveyor, {});
        StepFrames(1);
        creator->Turn(true, false);
        // Taken after Turn, so time spent in its pre-steps does not count as a step.
        const float elapsed = creator->Rope().elapsed();
        Code::GameplayController::SetIsGameplayActive(c.gameplay);
        creator->gameObject()->SetActive(c.active);
        StepFrames(1);
        creator->UpdateSelf(Engine::Vector3::zero, 1.0f);
        EXPECT_EQ(creator->Rope().elapsed() != elapsed, c.steps);
        creator->Turn(false, false);
        EXPECT_EQ(creator->Rope().turnedOn(), !c.active) << "an inactive emitter does not switch either";
        // The flag is static and would otherwise carry over into the next row and the next test.
        Code::GameplayController::SetIsGameplayActive(true);
    }
}

// A second Turn in the same direction or a direct StartSound adds no request while the loop plays,
// and neither StopSound nor TurnOff adds one once it has stopped.
TEST_F(CreamCreatorTest, TheLoopSoundStartsOncePerSwitchOnAndStopsAtSwitchOff) {
    MakeNozzle();
    creator->Init(conveyor, {});
    StepFrames(1);
    creator->Turn(true, true);
    creator->Turn(true, true);
    creator->StartSound();
    EXPECT_EQ(sound->requests, (std::vector<std::string>{"sound CreamLoop looping"}));
    creator->Turn(false, true);
    creator->StopSound();
    EXPECT_EQ(sound->requests, (std::vector<std::string>{"sound CreamLoop looping", "stop sound"}));
    creator->TurnOff();
    EXPECT_EQ(sound->requests.size(), 2u);
}

// More than one ring is needed before detaching, as a single ring has vertices but no triangles.
// With the switch still on and prevPart at -1, the next ring starts a new rope and is not linked
// to the cream left behind.
TEST_F(CreamCreatorTest, DetachingLeavesACopyOfTheCreamAndAnEmptyLiveMesh) {
    MakeNozzle();
    AddBox(0.0f, 0.0f, 3.0f);
    creator->Init(conveyor, {});
    StepFrames(1);
    creator->Turn(true, false);
    StepCream(30);
    ASSERT_GT(LiveRings(), 1);

    Engine::GameObject* copy = creator->DetachCreamMesh();
    ASSERT_NE(copy, nullptr);
    const auto& copied = copy->GetComponent<Engine::MeshFilter>()->sharedMesh();
    EXPECT_NE(copied.get(), LiveMesh());
    EXPECT_GT(copied->vertexCount(), 0);
    EXPECT_EQ(LiveMesh()->vertexCount(), 0);
    EXPECT_NE(copy->GetComponent<Engine::Renderer>()->sharedMaterial(), creator->CurrentSkin()->Material)
        << "the copy has its own material";
    EXPECT_TRUE(creator->Rope().turnedOn()) << "the switch is restored";
    EXPECT_EQ(creator->Rope().prevPart(), -1) << "the rope ended";
}

}  // namespace

namespace {

TEST_F(CreamCreatorTest, ASkinNamingAnUnknownBuilderIsLoggedAndBuiltAsTheCylinder) {
    auto spiral = std::make_shared<Code::CreamSkinData>();
    spiral->builder = "Spiral";
    // Placed under Gumball's resource path before the nozzle is made, so choosing that skin by
    // name finds this data.
    Engine::Resources::Add("Fixture/Templates/Gumball", spiral);
    MakeNozzle();
    creator->Init(conveyor, {});
    // An unknown builder does not make the skin fail: the call still returns true and the cylinder
    // stands in.
    ASSERT_TRUE(creator->SetCreamSkinWithoutSaving("Gumball"));
    EXPECT_TRUE(log().ContainsError("unknown builder 'Spiral'"));
    EXPECT_EQ(creator->CurrentSkin()->MeshBuilder().kind(), Code::CreamSkinMeshBuilder::Kind::Cylinder);
    EXPECT_EQ(creator->CurrentSkin()->precalculatedAmps.size(), 12u) << "its profile is sampled at the twelve points";
}

}  // namespace
