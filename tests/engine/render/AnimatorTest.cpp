/*
 * Steps an Animator through a small card controller in fixed frames and checks states, parameters,
 * events and warnings. SetUp builds the graph Idle to Show to Done, plus a way back to Idle from
 * any state, and puts the animator beside a component that records the calls it receives.
 * Animation events reach components by method name, through callbacks each component registers
 * when it is created. The tests set parameters or call Play, advance some frames, then read the
 * current state, the recorded calls and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/AnimationEventMethods.h"
#include "engine/render/Animator.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

// Seconds per step. The controller's three states last 1 s each, so one frame is a tenth of a
// state and ten frames are a full pass; the frame counts below depend on this.
constexpr float kFrame = 0.1f;

// Offers the methods the card animation calls.
class CardView : public Component {
public:
    std::vector<std::string> calls;

protected:
    // The callbacks capture this, so every instance, instantiated copies included, has to register
    // its own and records into its own list.
    void OnCreate() override {
        Component::OnCreate();
        AnimationEventMethods::Register(this, "OnCardShown", [this] { calls.push_back("shown"); });
        AnimationEventMethods::Register(this, "OnCoin", [this](const AnimationEvent& e) {
            calls.push_back("coin " + std::to_string(e.intParameter) + " in " + e.stateName);
        });
    }
};

// Another component on the same object with one of the same methods.
class Sparkle : public Component {
public:
    // Counts calls instead of logging them, to show that one event reaches both components on the
    // object.
    int shown = 0;

protected:
    void OnCreate() override {
        Component::OnCreate();
        AnimationEventMethods::Register(this, "OnCardShown", [this] { ++shown; });
    }
};

class AnimatorTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = std::make_shared<AnimatorController>("Card");
        controller->AddParameter("Open", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Shiny", AnimatorControllerParameterType::Bool);
        // AddParameter returns the new parameter, so its default can be set in place. Count starts
        // at 2, which keeps the any-state condition below (greater than 5) false until a test
        // raises it.
        controller->AddParameter("Count", AnimatorControllerParameterType::Int).defaultInt = 2;
        controller->AddParameter("Speed", AnimatorControllerParameterType::Float).defaultFloat = 1.5f;
        controller->AddState("Idle", 1.0f, true);
        AnimationEvent coin;
        coin.time = 0.5f;
        coin.functionName = "OnCoin";
        coin.intParameter = 7;
        // Show raises OnCardShown at 0 s and OnCoin at 0.5 s, halfway through its length.
        controller->AddState("Show", 1.0f).AddEvent(0.0f, "OnCardShown").AddEvent(coin);
        controller->AddState("Done", 1.0f);
        controller->AddTransition("Idle", "Show").When(AnimatorConditionMode::If, "Open");
        // Needs no parameter: an exit time of 1.0 means one full pass of Show.
        controller->AddTransition("Show", "Done").AfterExitTime(1.0f);
        controller->AddAnyStateTransition("Idle").When(AnimatorConditionMode::Greater, "Count", 5);

        go = GameObject::Create("Card");
        view = go->AddComponent<CardView>();
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    void Frames(int count) { StepFrames(count, kFrame); }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    std::shared_ptr<AnimatorController> controller;
    GameObject* go = nullptr;
    CardView* view = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepTheirKinds) {
    EXPECT_EQ(animator->GetInteger("Count"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(animator->GetBool("Shiny"));
    animator->SetBool("Shiny", true);
    // Parameters can be reached by name or by hash; the write by hash is read back by name below,
    // and the other way round for Shiny.
    animator->SetInteger(Animator::StringToHash("Count"), 4);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Shiny")));
    EXPECT_EQ(animator->GetInteger("Count"), 4);

    // Writing an undeclared parameter logs a warning and does not create it.
    animator->SetFloat("Missing", 1.0f);
    EXPECT_TRUE(log().Contains(LogType::Warning, "Parameter 'Missing' does not exist."));
    EXPECT_FALSE(animator->HasParameter("Missing"));
    animator->SetFloat("Shiny", 3.0f);  // a bool parameter
    EXPECT_TRUE(log().Contains(LogType::Warning, "Bool parameter"));
    // Still true from the earlier SetBool, so the float write of the wrong kind changed nothing.
    EXPECT_TRUE(animator->GetBool("Shiny"));

    // Rebind puts parameters back to the controller's defaults, so Shiny goes from true to false.
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("Shiny"));
    EXPECT_EQ(Animator::StringToHash("Open"), Animator::StringToHash(std::string("Open")));
    EXPECT_NE(Animator::StringToHash("Open"), Animator::StringToHash("Close"));
}

TEST_F(AnimatorTest, TriggerMovesToTheNextStateOnceAndIsConsumed) {
    EXPECT_TRUE(In("Idle"));
    Frames(3);
    EXPECT_TRUE(In("Idle"));
    // Three frames of 0.1 s in a 1 s state give 0.3. The tolerance absorbs the rounding of summed
    // floats.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-4f);
    animator->SetTrigger("Open");
    // A pending trigger reads as a true bool until a transition uses it up.
    EXPECT_TRUE(animator->GetBool("Open"));
    Frames(1);
    EXPECT_TRUE(In("Show"));
    // IsName accepts the state name with its layer in front as well as the bare name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.Show"));
    EXPECT_FALSE(animator->GetBool("Open"));  // consumed

    // A trigger reset before the update does nothing.
    animator->Play("Idle");
    animator->SetTrigger("Open");
    animator->ResetTrigger("Open");
    Frames(2);
    EXPECT_TRUE(In("Idle"));

    // Any-state transitions win, here by an int condition.
    animator->SetInteger("Count", 6);
    animator->SetTrigger("Open");
    // Both conditions hold in this frame: Count 6 is greater than 5, and Open is set for Idle to
    // Show. Staying in Idle shows which one was taken.
    Frames(1);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, EventsCallTheNamedMethodsOfTheObjectsComponents) {
    auto* sparkle = go->AddComponent<Sparkle>();
    animator->SetTrigger("Open");
    Frames(1);  // enters Show
    ASSERT_TRUE(In("Show"));
    // The frame that takes the transition only enters Show; its event at 0 s waits for the next
    // frame.
    EXPECT_TRUE(view->calls.empty());
    Frames(1);  // the event at 0 s
    EXPECT_EQ(view->calls, (std::vector<std::string>{"shown"}));
    EXPECT_EQ(sparkle->shown, 1);
    // One frame has already run inside Show, so four more reach 0.5 s, where the coin event sits.
    Frames(4);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"shown", "coin 7 in Show"}));
    Frames(5);  // past the end: exit time moves on to Done
    EXPECT_TRUE(In("Done"));
    // Still two calls: Show does not loop, so its events are not raised a second time.
    EXPECT_EQ(view->calls.size(), 2u);
    EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(AnimatorTest, EventsWithoutAReceiverAreLoggedAndDestroyedReceiversAreSkipped) {
    Object::Destroy(view);
    // Play enters Show directly, so a single frame reaches the event at 0 s. Through the trigger,
    // the first frame would go to the transition.
    animator->Play("Show");
    Frames(1);
    EXPECT_TRUE(log().ContainsError("AnimationEvent 'OnCardShown' on animation 'Show' has no receiver!"));
}

TEST_F(AnimatorTest, LoopingStatesRaiseTheirEventsEveryPass) {
    // The state is added to a controller the animator already uses, and Play still finds it.
    auto& spin = controller->AddState("Spin", 0.5f, true);
    spin.AddEvent(0.25f, "OnCoin");
    animator->Play("Spin");
    // The event at 0.25 s in a 0.5 s loop falls at 0.25 s and 0.75 s of this second.
    Frames(10);  // one second: two passes
    EXPECT_EQ(view->calls.size(), 2u);
    animator->SetSpeed(2.0f);
    Frames(5);  // half a second at double speed: two more passes
    EXPECT_EQ(view->calls.size(), 4u);
    // For a looping state normalizedTime keeps counting passes instead of wrapping: two at normal
    // speed plus two at double speed.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 4.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayJumpsAndUnknownStatesAreWarned) {
    // The last argument is a normalized start time, so 0.5 is the middle of Done. The jump shows
    // at once, with no frame in between.
    animator->Play("Done", -1, 0.5f);
    EXPECT_TRUE(In("Done"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    animator->Play("Nowhere");
    EXPECT_TRUE(log().Contains(LogType::Warning, "State could not be found"));
    // A Play that finds no state leaves the current one running.
    EXPECT_TRUE(In("Done"));
    animator->Play(Animator::StringToHash("Show"));
    EXPECT_TRUE(In("Show"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Idle")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Nowhere")));
}

TEST_F(AnimatorTest, WithoutAControllerParametersAreKeptAsSet) {
    auto* loose = GameObject::Create("Loose")->AddComponent<Animator>();
    // With no controller there is no list of declared parameters to check against, so any name is
    // stored and no warning is logged, unlike the 'Missing' case above.
    loose->SetTrigger("Go");
    loose->SetBool("EnablePulsation", true);
    EXPECT_TRUE(loose->GetBool("Go"));
    EXPECT_TRUE(loose->GetBool("EnablePulsation"));
    loose->ResetTrigger("Go");
    EXPECT_FALSE(loose->GetBool("Go"));
    EXPECT_FALSE(loose->isInitialized());
    EXPECT_EQ(log().Count(LogType::Warning), 0u);
}

TEST_F(AnimatorTest, ReenablingStartsOverUnlessStateIsKept) {
    animator->Play("Done");
    animator->SetBool("Shiny", true);
    // Switching the object off and on resets both the state and the parameters.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->GetBool("Shiny"));
    animator->SetKeepAnimatorStateOnDisable(true);
    animator->Play("Done");
    // The second half disables only the component, not the object, and with the flag set the state
    // survives.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(In("Done"));
}

TEST_F(AnimatorTest, InstantiatedCopiesRegisterTheirOwnMethods) {
    auto* copy = Object::Instantiate(go);
    auto* copyView = copy->GetComponent<CardView>();
    // Only the copy plays Show. The original stays in Idle, so a call in its list would mean the
    // copy's event went to the wrong instance.
    copy->GetComponent<Animator>()->Play("Show");
    Frames(1);
    EXPECT_EQ(copyView->calls, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(view->calls.empty());
}

}  // namespace
