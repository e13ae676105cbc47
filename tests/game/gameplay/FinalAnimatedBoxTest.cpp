/*
 * Checks that a box is painted with a randomly drawn pair of colours, one for the box parts and
 * one for the tape. The fixture gives its renderers a single material, so painting has to give
 * them materials of their own, or the tape colour would overwrite the box colour.
 * ApplyRandomColors returns the pair it used, and the tests compare that answer with what the
 * renderers then carry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/gameplay/FinalAnimatedBox.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Color;

// A box with a lid and a skinned side (under the box parts), a tape strip, and one material
// shared by every renderer, as a template made from one asset would be.
class FinalAnimatedBoxTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        shared = std::make_shared<Engine::Material>("Creamline/Box");
        shared->SetColor("_MainColor", authored);
        root = Engine::GameObject::Create("Box");
        box = root->AddComponent<Code::FinalAnimatedBox>();
        Engine::GameObject* body = Engine::GameObject::Create("Body", root->transform());
        lid = Renderer<Engine::MeshRenderer>("Lid", body);
        side = Renderer<Engine::SkinnedMeshRenderer>("Side", body);
        tape = Renderer<Engine::MeshRenderer>("Tape", root);
        // Only the parent is listed; the lid and the side are found through it, as its children.
        box->BoxObjects = {body};
        box->TapeObjects = {tape->gameObject()};
    }

    // Returns the concrete renderer type, so one helper serves both plain and skinned parts.
    template <class R>
    R* Renderer(const char* name, Engine::GameObject* parent) {
        auto* renderer = Engine::GameObject::Create(name, parent->transform())->AddComponent<R>();
        renderer->SetSharedMaterial(shared);
        return renderer;
    }
    // Reads whichever material the renderer holds now: the common one before painting, its own
    // after.
    static Color Painted(Engine::Renderer* renderer) { return renderer->sharedMaterial()->GetColor("_MainColor"); }

    const Color authored{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<Engine::Material> shared;
    Engine::GameObject* root = nullptr;
    Code::FinalAnimatedBox* box = nullptr;
    Engine::MeshRenderer* lid = nullptr;
    Engine::SkinnedMeshRenderer* side = nullptr;
    Engine::MeshRenderer* tape = nullptr;
};

TEST_F(FinalAnimatedBoxTest, PaintsOnePairDrawnFromItsListOnBoxAndTapeParts) {
    box->FinalBoxColors = {{Color::red, Color::white}, {Color::blue, Color::yellow}, {Color::green, Color::black}};
    std::set<std::string> drawn;
    // With three equally likely pairs, the chance that 30 draws miss one is about 3 * (2/3)^30, or
    // 1.6 in 100,000, so the size check below practically never fails by chance.
    for (int i = 0; i < 30; ++i) {
        const auto chosen = box->ApplyRandomColors();
        ASSERT_TRUE(chosen.has_value());
        // Red and blue are enough to tell the pairs apart: the box colours give (1, 0), (0, 1) and
        // (0, 0).
        drawn.insert(std::to_string(chosen->Box.r) + std::to_string(chosen->Box.b));
        EXPECT_EQ(Painted(lid), chosen->Box);
        EXPECT_EQ(Painted(side), chosen->Box) << "skinned renderers are painted too";
        EXPECT_EQ(Painted(tape), chosen->Tape) << "the shared material is not painted twice";
        // Box and tape must come from the same entry; a red box with yellow tape would fail here.
        const bool listed = (chosen->Box == Color::red && chosen->Tape == Color::white) ||
                            (chosen->Box == Color::blue && chosen->Tape == Color::yellow) ||
                            (chosen->Box == Color::green && chosen->Tape == Color::black);
        EXPECT_TRUE(listed);
    }
    EXPECT_EQ(drawn.size(), 3u) << "every pair can be drawn";
    // Thirty rounds of painting must not reach the material the parts began with.
    EXPECT_EQ(shared->GetColor("_MainColor"), authored) << "the authored material keeps its colour";
}

TEST_F(FinalAnimatedBoxTest, WithoutPairsItPaintsNothingAndAnswersNone) {
    EXPECT_FALSE(box->ApplyRandomColors().has_value());
    EXPECT_EQ(Painted(lid), authored);
    EXPECT_EQ(Painted(tape), authored);
    // Compares the pointers: with nothing to paint, the renderer keeps the common material and
    // gets no copy.
    EXPECT_EQ(lid->sharedMaterial(), shared);
}

TEST_F(FinalAnimatedBoxTest, ADestroyedPartIsSkipped) {
    box->FinalBoxColors = {{Color::red, Color::white}};
    box->BoxObjects.push_back(Engine::GameObject::Create("Gone"));
    // The list still holds an entry for the destroyed object, so the painting code has to test
    // each entry before using it.
    Engine::Object::DestroyImmediate(box->BoxObjects.back().Get());
    const auto chosen = box->ApplyRandomColors();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(Painted(lid), Color::red);
}

}  // namespace
