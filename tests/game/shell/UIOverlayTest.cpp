/*
 * Checks how UIOverlay fades one coloured mask for a list of requests. Set and SetImmediately add
 * a request with an owner, an optional colour and a callback; the newest request decides the
 * mask's colour and is the one that reports. The tests step frames by hand, then look at the order
 * of names in reached, at the mask's image, or at a ref that turns false when the mask is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIOverlay.h"
#include "game/shell/UIOverlayColorized.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::OverlayInstance;
using Code::UIOverlay;
using Engine::Color;

const Color kBlue{0.1607f, 0.5921f, 0.9568f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kTemplate = "Tests/Overlay";

class UIOverlayTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        // UIOverlay gets the mask from config->overlayBackground, so the template has to wire the
        // image and camera refs itself.
        Engine::Templates::Register(kTemplate, [](Engine::GameObject& root) {
            auto* mask = root.AddComponent<Code::UIOverlayColorized>();
            mask->ownImage = Engine::Ref<Engine::Image>(root.AddComponent<Engine::Image>());
            mask->ownCamera = Engine::Ref<Engine::Camera>(root.AddComponent<Engine::Camera>());
        });
        auto config = std::make_shared<Code::UIConfig>();
        // At 2 per second, a full change of alpha from 0 to 1 takes 0.5 s.
        config->overlayChangingSpeed = 2.0f;
        config->overlayCameraDepth = 777.0f;
        config->overlayBackground = Engine::AssetRef<Engine::Template>(kTemplate);
        overlay = std::make_shared<UIOverlay>(config);
    }
    void TearDown() override {
        overlay.reset();
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    // Ignores the instance it is handed and appends the name, so reached shows who reported and in
    // what order.
    OverlayInstance::ReachedCallback Record(std::string name) {
        return OverlayInstance::ReachedCallback(
            [this, name](std::shared_ptr<OverlayInstance>) { reached.push_back(name); });
    }

    std::shared_ptr<UIOverlay> overlay;
    std::vector<std::string> reached;
};

TEST_F(UIOverlayTest, FreshMaskFadesToTheColourInHalfASecondAtSpeedTwo) {
    overlay->Set(nullptr, kBlue, Record("a"));
    auto* mask = overlay->ActiveBackground();
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->ownCamera->depth(), 777.0f);
    EXPECT_TRUE(mask->ownImage->raycastTarget());
    // 29 frames give 29 / 60 * 2 = 0.97 of the fade, so nothing may report yet; two more give 31 /
    // 60 * 2 = 1.03 and pass the end.
    StepFrames(29, 1.0f / 60.0f);
    EXPECT_TRUE(reached.empty());
    StepFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(reached, std::vector<std::string>{"a"});
    EXPECT_NEAR(mask->ownImage->color().a, 1.0f, 1e-5f);
    EXPECT_NEAR(mask->ownImage->color().g, kBlue.g, 1e-5f);
}

TEST_F(UIOverlayTest, FadeRunsOnUnscaledTimeAndImmediateReportsOnTheNextFrame) {
    Engine::Time::SetTimeScale(0.0f);
    overlay->Set(nullptr, kBlue, Record("fade"));
    // 40 frames are 0.67 s of unscaled time, past the 0.5 s fade, though scaled time stands still.
    StepFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(reached, std::vector<std::string>{"fade"});

    overlay->SetImmediately(nullptr, kRed, Record("now"));
    EXPECT_EQ(reached.size(), 1u);  // never inside the push
    StepFrames(1);
    EXPECT_EQ(reached, (std::vector<std::string>{"fade", "now"}));
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIOverlayTest, OnlyTheTopRequestReportsAndTheOneBelowReportsAfterItCloses) {
    auto first = overlay->Set(nullptr, kRed, Record("first"));
    auto second = overlay->Set(nullptr, kBlue, Record("second"));
    StepFrames(60);
    EXPECT_EQ(reached, std::vector<std::string>{"second"});
    second->Close();
    // The repeated Close must change nothing: first stays in the list and reports once.
    second->Close();
    StepFrames(60);
    EXPECT_EQ(reached, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(overlay->CurrentActiveOverlay(), first);
}

TEST_F(UIOverlayTest, LastCloseFadesOutWithoutBlockingAndDestroysTheMask) {
    auto request = overlay->SetImmediately(nullptr, kBlue, {});
    StepFrames(1);
    Engine::Ref<Code::UIOverlayBackground> mask(overlay->ActiveBackground());
    request->Close();
    // Input is let through as soon as the last request closes, before the fade has run.
    EXPECT_FALSE(mask->ownImage->raycastTarget());
    StepFrames(10);
    ASSERT_TRUE(mask);  // still fading
    overlay->Set(nullptr, kRed, {});
    EXPECT_EQ(overlay->ActiveBackground(), mask.Get());  // reused during the fade
    overlay->CurrentActiveOverlay()->Close();
    StepFrames(60);
    EXPECT_FALSE(mask);
    EXPECT_EQ(overlay->ActiveBackground(), nullptr);
}

// Such a request keeps the mask alive at alpha 0 and leaves its blue channel as it was; closing
// the last request would destroy the mask instead.
TEST_F(UIOverlayTest, RequestWithoutColourFadesToTransparentAndKeepsTheMask) {
    overlay->SetImmediately(nullptr, kBlue, {});
    StepFrames(1);
    overlay->Set(nullptr, std::nullopt, Record("clear"));
    StepFrames(60);
    EXPECT_EQ(reached, std::vector<std::string>{"clear"});
    ASSERT_NE(overlay->ActiveBackground(), nullptr);
    EXPECT_FLOAT_EQ(overlay->ActiveBackground()->CurrentColor().a, 0.0f);
    EXPECT_NEAR(overlay->ActiveBackground()->CurrentColor().b, kBlue.b, 1e-5f);
}

TEST_F(UIOverlayTest, RemoveByOwnerTakesTheNewestOrAll) {
    auto* owner = Engine::GameObject::Create("owner");
    auto a = overlay->Set(owner, kRed, {});
    auto b = overlay->Set(owner, kBlue, {});
    auto other = overlay->Set(nullptr, kRed, {});
    // b goes, being the owner's newest, although other was added later. Requests lists the oldest
    // first.
    overlay->Remove(owner, false);
    EXPECT_EQ(overlay->Requests(), (std::vector<std::shared_ptr<OverlayInstance>>{a, other}));
    // A null owner matches nothing, not even other, which was set with a null owner.
    overlay->Remove(nullptr, true);
    EXPECT_EQ(overlay->Requests().size(), 2u);
    overlay->Remove(owner, true);
    EXPECT_EQ(overlay->Requests(), (std::vector<std::shared_ptr<OverlayInstance>>{other}));
    overlay->Remove(b);  // no longer there
    EXPECT_EQ(overlay->Requests().size(), 1u);
}

// No frame runs before CloseAll, so even the immediate request, due to report on the next frame,
// is dropped unreported.
TEST_F(UIOverlayTest, CloseAllRunsNoCallbackAndLeavesNoMask) {
    overlay->SetImmediately(nullptr, kBlue, Record("a"));
    overlay->Set(nullptr, kRed, Record("b"));
    overlay->CloseAll();
    StepFrames(60);
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(overlay->Requests().empty());
    EXPECT_EQ(overlay->ActiveBackground(), nullptr);
}

TEST_F(UIOverlayTest, MissingTemplateIsLoggedAndRequestsStillReport) {
    // A default config names no overlay template, so the request has to run without a mask.
    overlay = std::make_shared<UIOverlay>(std::make_shared<Code::UIConfig>());
    overlay->SetImmediately(nullptr, kBlue, Record("a"));
    EXPECT_TRUE(log().ContainsError("no overlay template"));
    StepFrames(1);
    EXPECT_EQ(reached, std::vector<std::string>{"a"});
}

TEST_F(UIOverlayTest, CallbackAfterTheOverlayIsGoneDoesNothing) {
    overlay->Set(nullptr, kBlue, Record("a"));
    Engine::Ref<Code::UIOverlayBackground> mask(overlay->ActiveBackground());
    // The overlay goes while its fade is still running. The mask outlives it, and the pending
    // callback must not fire.
    overlay.reset();
    StepFrames(60);
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(mask);
}

}  // namespace
