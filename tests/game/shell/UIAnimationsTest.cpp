/*
 * Checks animation components by stepping frames of a fixed length and reading back what they
 * moved. The tests look at which clock a component follows, the pose it ends in, and whether it
 * then removes itself or switches its object off. The curves are linear, so expected values follow
 * from the elapsed time. Later tests cover listeners for animation events, components that write
 * animator parameters, and the matrix that a mask controller gives to a material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimationEventMethods.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/AnimationBool.h"
#include "game/shell/AnimationEventsListener.h"
#include "game/shell/BouncedText.h"
#include "game/shell/CommonBouncing.h"
#include "game/shell/CurveAnimatedScale.h"
#include "game/shell/FloatingAnimationAuto.h"
#include "game/shell/GraphicMaskController.h"
#include "game/shell/MovingAnimation.h"
#include "game/shell/RotationAnimation.h"
#include "game/shell/ShineAnimation.h"
#include "runtime/Delegate.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector3;

class UIAnimationsTest : public Testing::EngineFixture {
protected:
    // Rises from 0 at time 0 to `value` at time `end`.
    static AnimationCurve Line(float end, float value = 1.0f) { return AnimationCurve::Linear(0.0f, 0.0f, end, value); }
};

// What each animation moves, read back as one number, so a table can say whether it moved.
struct Probe {
    const char* name;
    bool movesAtTimeScaleZero;
    // Sets the animation up on the given object and returns a reader for the number to watch. The
    // reader keeps a raw pointer, so it must not be called once the object is destroyed.
    std::function<std::function<float()>(GameObject*)> make;
};

TEST_F(UIAnimationsTest, EachAnimationKeepsItsOwnClockWhenTheTimeScaleIsZero) {
    // Where a curve is used it lasts 100 seconds, far more than the 0.7 seconds stepped per row.
    // An animation that stands still is therefore held by the time scale and has not simply
    // finished.
    const Probe probes[] = {
        {"MovingAnimation", false,
         [](GameObject* go) {
             Code::MovingAnimation::AddTo(go, AnimationCurve::Linear(0, 0, 100, 1), {100, 0, 0}, nullptr);
             return std::function<float()>([go] { return go->transform()->position().x; });
         }},
        {"RotationAnimation", false,
         [](GameObject* go) {
             Code::RotationAnimation::AddTo(go, AnimationCurve::Linear(0, 0, 100, 0.5f));
             return std::function<float()>([go] { return go->transform()->eulerAngles().y; });
         }},
        {"BouncedText", false,
         [](GameObject* go) {
             auto* b = go->AddComponent<Code::BouncedText>();
             b->animationCurve = AnimationCurve::Linear(0, 1, 100, 2);
             return std::function<float()>([go] { return go->transform()->localScale().y; });
         }},
        {"CurveAnimatedScale", true,
         [](GameObject* go) {
             auto* s = go->AddComponent<Code::CurveAnimatedScale>();
             s->ScaleXCurve = AnimationCurve::Linear(0, 1, 100, 2);
             s->Play();
             return std::function<float()>([go] { return go->transform()->localScale().x; });
         }},
        {"ShineAnimation", true,
         [](GameObject* go) {
             // This animation moves a child sprite and not its own object, so the reader watches
             // the sprite. The rotation curve stays flat at 0.
             auto* sprite = GameObject::Create("sprite", go->transform());
             auto* s = go->AddComponent<Code::ShineAnimation>();
             s->shineSprite = Engine::Ref<Engine::Transform>(sprite->transform());
             s->scaleCurve = AnimationCurve::Linear(0, 1, 100, 2);
             s->rotationCurve = AnimationCurve::Linear(0, 0, 100, 0);
             s->Init();
             return std::function<float()>([sprite] { return sprite->transform()->localScale().x; });
         }},
        {"FloatingAnimationAuto", true,
         [](GameObject* go) {
             auto* f = go->AddComponent<Code::FloatingAnimationAuto>();
             f->speed = 1.0f;
             f->amplitude = 1.0f;
             return std::function<float()>([go] { return go->transform()->localPosition().y; });
         }},
        {"CommonBouncing", true,
         [](GameObject* go) {
             auto* c = go->AddComponent<Code::CommonBouncing>();
             c->WidthAmplitude = 0.5f;
             c->WidthFrequency = 1.0f;
             return std::function<float()>([go] { return go->transform()->localScale().x; });
         }},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.name);
        // The row before left the time scale at zero, and it is shared by all objects, so each row
        // has to start by restoring it.
        Engine::Time::SetTimeScale(1.0f);
        GameObject* go = GameObject::Create(probe.name);
        auto read = probe.make(go);
        StepFrames(3, 0.1f);
        Engine::Time::SetTimeScale(0.0f);
        // One frame passes at time scale zero before the first reading, so that movement left over
        // from the last normal frame is not taken for movement during the pause.
        StepFrames(1, 0.1f);
        const float before = read();
        StepFrames(3, 0.1f);
        EXPECT_EQ(read() != before, probe.movesAtTimeScaleZero) << before << " -> " << read();
        GameObject::Destroy(go);
    }
    // The time scale is global, so it is put back for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIAnimationsTest, AMoveEndsOnItsCurveAndCallsBackOnceLeavingTheObject) {
    const struct {
        float endValue;
        // The curve's value multiplies the offset of 10: an end value of 1.5 gives x = 15, so it
        // is not limited to 1.
        float expectedX;
    } cases[] = {{1.0f, 10.0f}, {1.5f, 15.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endValue);
        GameObject* go = GameObject::Create("mover");
        int calls = 0;
        Code::MovingAnimation::AddTo(go, Line(0.5f, c.endValue), {10, 0, 0}, System::Action<>([&] { ++calls; }));
        // Two seconds for a curve of half a second: many frames follow the end, and the callback
        // must still have run only once.
        StepFrames(20, 0.1f);
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(go->transform()->position().x, c.expectedX, 1e-4);
        // The component removes itself when it is done, while the object it moved stays alive.
        EXPECT_EQ(go->GetComponent<Code::MovingAnimation>(), nullptr);
        EXPECT_TRUE(Engine::Ref<GameObject>(go));
        GameObject::Destroy(go);
    }
}

TEST_F(UIAnimationsTest, ACurveScaleWithOnlyYKeepsXZAtOneAndDeactivatesAfterYEnds) {
    GameObject* go = GameObject::Create("scaled");
    auto* s = go->AddComponent<Code::CurveAnimatedScale>();
    s->ScaleYCurve = AnimationCurve::Linear(0, 0, 1, 2);
    // Three seconds pass, well beyond the one-second curve, yet without Play the end of the curve
    // has no effect.
    StepFrames(30, 0.1f);
    EXPECT_TRUE(go->activeSelf()) << "never deactivates before Play";

    s->Play();
    // Half a second into a curve from 0 to 2 over one second gives a y scale of about 1. The x and
    // z curves were never set, and those axes stay at 1.
    StepFrames(5, 0.1f);
    EXPECT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_EQ(go->transform()->localScale().z, 1.0f);
    EXPECT_NEAR(go->transform()->localScale().y, 1.0f, 0.05f);
    EXPECT_TRUE(go->activeSelf());
    // Six more frames make 1.1 seconds, just past the end of the curve.
    StepFrames(6, 0.1f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(UIAnimationsTest, WallClockAnimationsGoOnWhenTheDeviceClockIsSetBack) {
    GameObject* go = GameObject::Create("scaled");
    auto* s = go->AddComponent<Code::CurveAnimatedScale>();
    s->ScaleXCurve = AnimationCurve::Linear(0, 0, 1, 1);
    s->Play();
    // Set back after Play. Time measured as the difference between clock readings would now be
    // about minus 10800 seconds, and the one-second curve would not end within the 12 frames
    // below.
    clock().SetUtcNow(clock().UtcNow().AddHours(-3));
    StepFrames(12, 0.1f);
    EXPECT_FALSE(go->activeSelf());

    // A curve without keys ends at once.
    GameObject* other = GameObject::Create("keyless");
    auto* keyless = other->AddComponent<Code::CurveAnimatedScale>();
    keyless->ScaleXCurve = AnimationCurve();
    keyless->Play();
    // No frame is stepped here, so Play itself must switch the object off.
    EXPECT_FALSE(other->activeSelf());
}

TEST_F(UIAnimationsTest, AShineClonedUnderAParentEndsAndKeepsItsLastPose) {
    GameObject* source = GameObject::Create("shine");
    source->transform()->SetLocalPosition({5, 5, 5});
    GameObject* sprite = GameObject::Create("sprite", source->transform());
    auto* shine = source->AddComponent<Code::ShineAnimation>();
    shine->shineSprite = Engine::Ref<Engine::Transform>(sprite->transform());
    shine->scaleCurve = AnimationCurve::Linear(0, 0, 0.5f, 2);
    shine->rotationCurve = AnimationCurve::Linear(0, 0, 1, 0.25f);
    // Keeps the source from animating while its copy runs; the copy is switched on by hand further
    // down.
    source->SetActive(false);
    GameObject* parent = GameObject::Create("parent");

    auto* clone = Code::ShineAnimation::AddTo(shine, parent->transform());
    ASSERT_NE(clone, nullptr);
    // Taken while the component is alive. It removes itself when the animation ends, so `clone`
    // must not be used after the frames are stepped.
    GameObject* copy = clone->gameObject();
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The source stood at (5, 5, 5), but the copy is placed at its new parent's origin.
    EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero);
    copy->SetActive(true);
    // 1.5 seconds cover both curves, 0.5 for the scale and 1 for the rotation. The rotation curve
    // counts in full turns, so its end value of 0.25 is 90 degrees.
    StepFrames(15, 0.1f);
    EXPECT_EQ(copy->GetComponent<Code::ShineAnimation>(), nullptr);
    Engine::Transform* copiedSprite = copy->transform()->GetChild(0);
    EXPECT_NEAR(copiedSprite->localScale().x, 2.0f, 1e-4);
    EXPECT_NEAR(copiedSprite->localEulerAngles().z, 90.0f, 0.1f);
    EXPECT_EQ(sprite->transform()->localScale(), Vector3::one) << "the source is left alone";
}

TEST_F(UIAnimationsTest, AListenerHearsOneEventOnceAndMayAddItselfAgainFromInside) {
    GameObject* go = GameObject::Create("animated");
    auto* listener = go->AddComponent<Code::AnimationEventsListener>();
    int once = 0;
    int again = 0;
    System::Action<> onceCb([&] { ++once; });
    // Declared before it gets its value, because the lambda has to refer to the very delegate it
    // is stored in.
    System::Action<> againCb;
    againCb = System::Action<>([&] {
        ++again;
        listener->AddListener(againCb);
    });
    listener->AddListener(onceCb);
    // The same delegate added twice is still called only once.
    listener->AddListener(onceCb);
    listener->AddListener(againCb);

    Engine::AnimationEvent event;
    event.functionName = "AnimationEvent";
    EXPECT_EQ(Engine::AnimationEventMethods::Send(go, event), 1);
    Engine::AnimationEventMethods::Send(go, event);
    Engine::AnimationEventMethods::Send(go, event);
    // A listener is dropped once it has heard an event, so three events call it one time. The
    // other adds itself back on each call and hears all three, but an add made from inside must
    // wait for the next event, or the count would pass 3.
    EXPECT_EQ(once, 1);
    EXPECT_EQ(again, 3);

    // Adding and then removing before the event leaves nothing to call, so the count stays at 1.
    listener->AddListener(onceCb);
    listener->RemoveListener(onceCb);
    listener->AnimationEvent();
    EXPECT_EQ(once, 1);
}

TEST_F(UIAnimationsTest, AnimatorComponentsWriteOnlyWhatChanges) {
    // The controller gets parameters but no states here, so no transition uses up a trigger; once
    // fired, it can be read back as a bool until it is reset by hand.
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddParameter("open", Engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("Go", Engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("pop", Engine::AnimatorControllerParameterType::Trigger);
    GameObject* go = GameObject::Create("animated");
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);

    auto* flag = go->AddComponent<Code::AnimationBool>();
    flag->triggerName = "open";
    flag->TrueOnStart = true;
    auto* trigger = go->AddComponent<Code::AnimationTrigger>();
    trigger->triggerName = "pop";
    // The first frame starts the components, which set the bool and fire the trigger.
    StepFrames(1);
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_TRUE(animator->GetBool("pop"));

    // Changed behind the component's back, so that the next lines show whether it writes to the
    // animator or goes by the value it remembers.
    animator->SetBool("open", false);
    flag->Set(true);
    EXPECT_FALSE(animator->GetBool("open")) << "the cached true is not written again";
    // Passing through false makes the following true a real change, so it is written.
    flag->Set(false);
    flag->Set(true);
    EXPECT_TRUE(animator->GetBool("open"));

    // Reset first, so that a true read below can come only from enabling the component again.
    animator->ResetTrigger("pop");
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    EXPECT_TRUE(animator->GetBool("pop")) << "fired again on enable";

    auto* ribbon = go->AddComponent<Code::RibbonController>();
    ribbon->animator = Engine::Ref<Engine::Animator>(animator);
    ribbon->StartRibbonAnimation();
    EXPECT_TRUE(animator->GetBool("Go"));
    // Reset by hand, so a second firing would show as true; starting the ribbon again does not
    // fire the trigger.
    animator->ResetTrigger("Go");
    ribbon->StartRibbonAnimation();
    EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(UIAnimationsTest, TheMaskMapsClipSpaceBackToTheMaskRectangle) {
    GameObject* cameraObject = GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    // With a size of 5 and an aspect of 1 the camera, centred on the origin, sees -5 to 5 in both
    // directions, so clip x and y are the world x and y divided by 5.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(1.0f);
    cameraObject->transform()->SetPosition({0, 0, -10});

    GameObject* canvasObject = GameObject::CreateWith<Engine::RectTransform>("canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    GameObject* imageObject = GameObject::CreateWith<Engine::RectTransform>("image", canvasObject->transform());
    auto* image = imageObject->AddComponent<Engine::Image>();
    image->material = std::make_shared<Engine::Material>("UI/Masked");
    GameObject* maskObject = GameObject::CreateWith<Engine::RectTransform>("mask", canvasObject->transform());
    auto* mask = static_cast<Engine::RectTransform*>(maskObject->transform());
    // A size of 4 by 2 about the centre gives local bounds from (-2, -1) to (2, 1); the position
    // below does not change them.
    mask->SetSizeDelta({4, 2});
    mask->SetPosition({1, 1, 0});

    auto* controller = imageObject->AddComponent<Code::GraphicMaskController>();
    controller->graphic = Engine::Ref<Engine::Graphic>(image);
    controller->maskRectTransform = Engine::Ref<Engine::RectTransform>(mask);
    StepFrames(1);
    EXPECT_FALSE(image->material->HasMatrix("_ClipToMaskTransform")) << "no world camera, nothing set";

    // The same frame step as before, now with a camera, must set the matrix, so the controller
    // looks at the canvas again after its first frame.
    canvas->SetWorldCamera(camera);
    StepFrames(1);
    ASSERT_TRUE(image->material->HasMatrix("_ClipToMaskTransform"));
    const Engine::Vector4 bounds = image->material->GetVector("_MaskBounds");
    EXPECT_EQ(bounds, Engine::Vector4(-2, -1, 2, 1));
    // The mask's local corner (2, 1) is world (3, 2), clip (0.6, 0.4): mapped back it is the corner.
    const Engine::Matrix4x4 back = image->material->GetMatrix("_ClipToMaskTransform");
    // The point is homogeneous, so the result is divided by w before it is compared with the
    // corner.
    const Engine::Vector4 corner = back * Engine::Vector4(0.6f, 0.4f, 0.0f, 1.0f);
    EXPECT_NEAR(corner.x / corner.w, 2.0f, 1e-4);
    EXPECT_NEAR(corner.y / corner.w, 1.0f, 1e-4);
}

}  // namespace
