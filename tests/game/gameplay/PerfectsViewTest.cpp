/*
 * The result picture is driven through its states by fixed 0.1 s frames, and its type, sprite and
 * scale are read back after chosen frame counts. Results arrive either directly through
 * ShowPerfect and OnCreamLost or from a bound controller. The frame counts follow from the
 * durations: appearing ends at 0.3 s, the hold at 1.3 s and disappearing at 1.6 s, and the checks
 * sit a frame past these borders so that rounding cannot tip them. Changing a duration means
 * recounting the frames in the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/gameplay/PerfectsView.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::PerfectsView;
using Result = Code::PerfectsController::ChunkResultType;

// Appear 0.3 s, hold 1 s, disappear 0.3 s, linear; stepped in frames of 0.1 s.
class PerfectsViewTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* screen = Engine::GameObject::Create("Screen");
        Engine::GameObject* picture = Engine::GameObject::Create("Picture", screen->transform());
        image = picture->AddComponent<Engine::Image>();
        view = screen->AddComponent<PerfectsView>();
        view->perfectImage = image;
        // One sprite per list leaves the view no choice, so a test can compare the image with a
        // known sprite.
        view->positivePerfects = {positive};
        view->negativePrefects = {negative};
        view->settings.appearCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // This curve also rises from 0 to 1 although the picture shrinks, so it describes the
        // progress of the shrinking, not the scale itself.
        view->settings.disappearCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    void Frames(int count) { StepFrames(count, 0.1f); }
    float Scale() const { return image->transform()->localScale().x; }

    std::shared_ptr<Engine::Sprite> positive = std::make_shared<Engine::Sprite>();
    std::shared_ptr<Engine::Sprite> negative = std::make_shared<Engine::Sprite>();
    Engine::Image* image = nullptr;
    PerfectsView* view = nullptr;
};

TEST_F(PerfectsViewTest, APictureAppearsHoldsAndDisappears) {
    // A faint red tint beforehand makes the later comparison with white prove that showing a
    // picture resets the colour.
    image->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 0.2f));
    view->ShowPerfect(Result::Positive);
    EXPECT_EQ(view->CurrentType(), Result::Positive);
    EXPECT_EQ(image->sprite, positive);
    EXPECT_EQ(image->color(), Engine::Color::white);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    Frames(1);
    EXPECT_EQ(view->CurrentState(), PerfectsView::Appearing);
    Frames(3);
    EXPECT_EQ(view->CurrentState(), PerfectsView::Holding);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(10);
    EXPECT_EQ(view->CurrentState(), PerfectsView::Disappearing);
    EXPECT_LT(Scale(), 1.0f);
    Frames(3);
    EXPECT_EQ(view->CurrentState(), PerfectsView::None);
    EXPECT_EQ(view->CurrentType(), Result::None);
    EXPECT_NEAR(Scale(), 0.0f, 1e-6f);
}

TEST_F(PerfectsViewTest, APositiveDuringANegativesHoldWaitsForItToDisappear) {
    view->ShowPerfect(Result::Negative);
    Frames(5);
    ASSERT_EQ(view->CurrentState(), PerfectsView::Holding);
    // At 0.5 s the negative is in its hold. The new type cuts the hold short and is kept until the
    // three shrinking frames are over, when type and sprite change together.
    view->ShowPerfect(Result::Positive);
    EXPECT_EQ(view->CurrentType(), Result::Negative) << "the negative scales out first";
    std::vector<float> scales;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        scales.push_back(Scale());
    }
    // Reading the list backwards turns "never grows" into the ascending order that is_sorted
    // checks; equal neighbours would pass as well.
    EXPECT_TRUE(std::is_sorted(scales.rbegin(), scales.rend())) << "shrinking";
    EXPECT_EQ(view->CurrentType(), Result::Positive);
    EXPECT_EQ(image->sprite, positive);
    Frames(2);
    EXPECT_EQ(view->CurrentState(), PerfectsView::Appearing);
    EXPECT_GT(Scale(), 0.0f);
}

TEST_F(PerfectsViewTest, AResultWhileDisappearingOrTheSameTypeIsDropped) {
    view->ShowPerfect(Result::Negative);
    Frames(5);
    view->ShowPerfect(Result::Negative);  // the same type: nothing
    // Fourteen frames make 1.4 s, just past the end of the hold at 1.3 s. A sequence restarted by
    // the repeated negative at 0.5 s would still be holding here.
    Frames(9);
    ASSERT_EQ(view->CurrentState(), PerfectsView::Disappearing);
    view->ShowPerfect(Result::Positive);
    // Enough time for the shrinking to end and for a queued positive to show itself; the type
    // stays None, so the result was dropped, not postponed.
    Frames(5);
    EXPECT_EQ(view->CurrentType(), Result::None);
    EXPECT_EQ(view->CurrentState(), PerfectsView::None);
    EXPECT_EQ(image->sprite, negative);
}

TEST_F(PerfectsViewTest, DisablingResetsAndStopsListening) {
    auto perfects = std::make_shared<Code::PerfectsController>(nullptr, 1.0f);
    view->Bind(perfects);
    perfects->AddResult(1.0f, true);
    EXPECT_EQ(view->CurrentType(), Result::Positive);
    // Two of the three appearing frames leave a sequence running for the disabling to cut off.
    Frames(2);

    view->SetEnabled(false);
    EXPECT_EQ(view->CurrentType(), Result::None);
    EXPECT_EQ(view->CurrentState(), PerfectsView::None);
    const float frozen = Scale();
    // 0.3 is a failure and would show a negative if the view were still listening.
    perfects->AddResult(0.3f, true);
    view->OnCreamLost();
    Frames(3);
    EXPECT_EQ(view->CurrentType(), Result::None);
    EXPECT_FLOAT_EQ(Scale(), frozen) << "the sequence was killed";

    view->SetEnabled(true);
    view->OnCreamLost();
    EXPECT_EQ(view->CurrentType(), Result::Negative);
}

}  // namespace
