/*
 * Checks the tween core: timing, easing, loops, callbacks, control through handles, lookup by
 * target or id, and sequences. Tests build tweens over plain floats through getter and setter
 * lambdas, advance the fixture's frame clock by fixed steps, and compare the floats and the
 * recorded callback order. Linear easing is set where a fraction of the time should equal the same
 * fraction of the way. Handles are values that can outlive their tween, so many tests end by
 * asking whether a handle is still active.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace Tw = Engine::Tween;
using Engine::Vector3;

namespace {

class TweenTest : public Testing::EngineFixture {
protected:
    // Shared by the tweens that Value makes. Tests also write it directly to choose the start that
    // a tween will read.
    float value = 0.0f;
    std::vector<std::string> events;

    // The lambdas capture this, so they read and write the live member. The start therefore comes
    // from whatever value holds when the tween reads it, not from the moment of this call.
    Tw::Tween Value(float end, float duration) {
        return Tw::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Puts all four callbacks into one list, so a test can check their order as well as their
    // number. The name prefix tells tweens apart.
    Tw::Tween& Record(Tw::Tween& t, const std::string& name) {
        return t.OnStart([this, name] { events.push_back(name + ":start"); })
            .OnStepComplete([this, name] { events.push_back(name + ":step"); })
            .OnComplete([this, name] { events.push_back(name + ":complete"); })
            .OnKill([this, name] { events.push_back(name + ":kill"); });
    }
};

TEST_F(TweenTest, MovesOnTheFrameClockAndEndsExactlyOnce) {
    Tw::Tween t = Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear);
    Record(t, "t");
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    // Brings the time to 1.05 s, past the end. The value must stop at exactly 10 rather than
    // overshoot to 10.5.
    StepFrames(1, 0.3f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
    // Further frames must add nothing to the event list.
    StepFrames(3, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:step", "t:complete", "t:kill"}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurveEaseSpansTheCurvesLastKey) {
    Value(10.0f, 1.0f);
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);

    float curved = 0.0f;
    // Over 0..2 the curve reaches 1 at time 1: half-way through the tween is its end value.
    Tw::To([&] { return curved; }, [&](float v) { curved = v; }, 10.0f, 1.0f)
        .SetEase(Engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f));
    StepFrames(1, 0.5f);
    EXPECT_NEAR(curved, 10.0f, 1e-4f);
    // At the end the curve is read at its last key, time 2, where it gives 2. Curve output is not
    // limited to 1, so the value ends at twice the end value.
    StepFrames(1, 0.5f);
    EXPECT_NEAR(curved, 20.0f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItHasPassed) {
    value = 4.0f;
    Tw::Tween t = Value(8.0f, 1.0f).SetEase(Tw::Ease::Linear).SetDelay(0.5f);
    Record(t, "t");
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_TRUE(events.empty());
    value = 0.0f;  // the start is read when the delay ends
    // The total is 0.75 s, of which 0.5 s is delay. The remaining 0.25 s is already spent on the
    // tween in this same frame, giving a quarter of the way from 0 to 8.
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"t:start"}));
}

struct LoopCase {
    Tw::LoopType type;
    int loops;
    std::vector<float> expected;  // after each 0.5 s step
};

// Takes the helpers from TweenTest and adds only the parameter interface, since deriving from
// TestWithParam as well would bring in a second Test base.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsFollowTheirType) {
    const LoopCase& c = GetParam();
    int steps = 0;
    Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        StepFrames(1, 0.5f);
        EXPECT_NEAR(value, c.expected[i], 1e-4f) << "after step " << i + 1;
    }
    // The endless case runs five steps of 0.5 s, 2.5 s in all, and so finishes two loops.
    EXPECT_EQ(steps, c.loops < 0 ? 2 : c.loops);
}

// On a loop boundary the value is that of the finished loop, so Restart shows 10 there and not 0.
// Yoyo with two loops finishes at its start, and Incremental adds 10 per loop up to 30. The finite
// lists have an entry beyond the end to show that the value then holds.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoopTest,
    ::testing::Values(LoopCase{Tw::LoopType::Restart, 2, {5, 10, 5, 10, 10}},
                      LoopCase{Tw::LoopType::Yoyo, 2, {5, 10, 5, 0, 0}},
                      LoopCase{Tw::LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30, 30}},
                      LoopCase{Tw::LoopType::Restart, -1, {5, 10, 5, 10, 5}}));

TEST_F(TweenTest, ALongFrameCrossesSeveralLoopsAndReportsTheStepOnce) {
    int steps = 0;
    Tw::Tween t = Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
    // One frame of 2.5 s passes the boundaries at 1 s and 2 s and lands half-way through the third
    // loop. Both loops are counted, but the step callback runs once for the frame.
    StepFrames(1, 2.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_EQ(steps, 1);
}

TEST_F(TweenTest, KillCompleteAndKillWithCompleteRunDifferentCallbacks) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(Tw::Tween&);
        float value;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"kill", [](Tw::Tween& t) { t.Kill(); }, 5.0f, {"t:start", "t:kill"}},
        {"kill completing", [](Tw::Tween& t) { t.Kill(true); }, 10.0f, {"t:start", "t:step", "t:complete", "t:kill"}},
        {"complete", [](Tw::Tween& t) { t.Complete(); }, 10.0f, {"t:start", "t:step", "t:complete", "t:kill"}},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        events.clear();
        Tw::Tween t = Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear);
        Record(t, "t");
        StepFrames(1, 0.5f);
        c.act(t);
        EXPECT_FALSE(t.IsActive()) << c.name;
        // A frame after the action shows that a killed tween neither moves the value nor reports
        // anything more.
        StepFrames(1, 0.25f);
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
    }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsTheCurrentLoopAndStops) {
    Tw::Tween t = Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear).SetLoops(-1);
    Record(t, "t");
    StepFrames(3, 0.5f);  // 1.5 s: half-way through the second loop
    EXPECT_FLOAT_EQ(value, 5.0f);
    // An endless tween has no last loop, so Complete finishes the one in progress. That gives the
    // second step event; the first came at 1 s.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:step", "t:step", "t:complete", "t:kill"}));
}

TEST_F(TweenTest, WithoutAutoKillATweenStaysAndCanBeRestarted) {
    Tw::Tween t = Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear).SetAutoKill(false);
    StepFrames(1, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart puts the start value back at once, before any frame is stepped.
    EXPECT_FLOAT_EQ(value, 0.0f);
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tw::Tween t = Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear);
    StepFrames(1, 0.25f);
    t.Pause();
    StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.TogglePause();
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tw::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Tw::Ease::Linear);
    Tw::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Tw::Ease::Linear).SetUpdate(true);
    Engine::Time::SetTimeScale(0.0f);
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // The time scale is global to the engine, so it is put back before the test ends.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    value = 5.0f;
    // Relative makes the end an offset from the start: 5 + 3 = 8.
    Value(3.0f, 1.0f).SetEase(Tw::Ease::Linear).SetRelative();
    StepFrames(1, 1.0f);
    EXPECT_FLOAT_EQ(value, 8.0f);

    value = 5.0f;
    // From swaps the roles: the given 1 becomes the start and the current 5 the end, so half-way
    // is 3.
    Value(1.0f, 1.0f).SetEase(Tw::Ease::Linear).From();
    EXPECT_FLOAT_EQ(value, 1.0f);  // set at once
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillByTargetAndByIdTouchOnlyTheirOwn) {
    // Only the addresses of a and b matter, as target keys.
    int a = 0, b = 0;
    float x = 0;
    auto make = [&] { return Tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f); };
    make().SetTarget(&a);
    make().SetTarget(&a);
    Tw::Tween other = make().SetTarget(&b);
    Tw::Tween named = make().SetId("fade");
    Tw::Tween numbered = make().SetId(7);
    EXPECT_EQ(Tw::Kill(&a), 2);
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE(Tw::IsTweening(&a));
    // Text and number ids are distinct, so "7" does not match the tween whose id is 7.
    EXPECT_EQ(Tw::KillById(Tw::TweenId("7")), 0);
    EXPECT_EQ(Tw::KillById(7), 1);
    EXPECT_TRUE(named.IsActive());
    EXPECT_FALSE(numbered.IsActive());
    EXPECT_EQ(Tw::CompleteById("fade"), 1);
    EXPECT_FALSE(named.IsActive());
    // Only the tween targeting b is left.
    EXPECT_EQ(Tw::TotalActiveTweens(), 1);
}

TEST_F(TweenTest, KillingByIdWithCompletionRunsTheCompletionCallback) {
    std::vector<std::string> done;
    // This form takes the start as an argument, so there is no getter. Killed after 0.5 s of 2 s
    // with completion, it still jumps to 1 and runs OnComplete.
    Tw::To(0.0f, 1.0f, 2.0f, [&](float v) { value = v; }).SetId("guid").SetUpdate(true).OnComplete([&] {
        done.push_back("faded");
    });
    StepFrames(1, 0.5f);
    EXPECT_EQ(Tw::KillById("guid", true), 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(done, std::vector<std::string>{"faded"});
}

TEST_F(TweenTest, SequenceWithAppendJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    auto lin = [](Tw::Tween t) { return t.SetEase(Tw::Ease::Linear); };
    Tw::Sequence s = Tw::NewSequence();
    // Join starts b together with a, at 0, and Insert places c from 0.25 to 0.75 s. The interval
    // is appended after a ends at 1 s, so the total is 1.5 s. InsertCallback uses an absolute time
    // and does not lengthen the sequence.
    s.Append(lin(Tw::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)))
        .Join(lin(Tw::To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.5f)))
        .Insert(0.25f, lin(Tw::To([&] { return c; }, [&](float v) { c = v; }, 4.0f, 0.5f)))
        .AppendInterval(0.5f)
        .InsertCallback(1.2f, [&] { calls.push_back("at 1.2"); })
        .AppendCallback([&] { calls.push_back("end"); });
    s.OnComplete([&] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(c, 2.0f);
    StepFrames(2, 0.35f);  // 1.2
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 4.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"at 1.2"});
    // Reaches 1.5 s, where the callback placed at the very end must run before the sequence's own
    // OnComplete.
    StepFrames(1, 0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 1.2", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ASequencedTweenTakesItsStartWhenTheSequenceReachesIt) {
    Tw::Sequence s = Tw::NewSequence();
    // Had the second tween read its start while being built, it would run from 0 to 0 and the
    // value at 1.5 s would be 0.
    s.Append(Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear)).Append(Value(0.0f, 1.0f).SetEase(Tw::Ease::Linear));
    StepFrames(3, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);  // half-way back from 10, not from 0
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, CompletingASequenceRunsItsPendingCallbacksInOrder) {
    std::vector<std::string> calls;
    Tw::Sequence s = Tw::NewSequence();
    s.AppendCallback([&] { calls.push_back("first"); })
        .Append(Value(1.0f, 1.0f))
        .AppendCallback([&] { calls.push_back("second"); })
        .AppendInterval(1.0f)
        .AppendCallback([&] { calls.push_back("third"); });
    StepFrames(1, 0.5f);
    // "first" already ran at time 0 and must not run again; the two callbacks still ahead run in
    // time order.
    s.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

    calls.clear();
    Tw::Sequence quiet = Tw::NewSequence();
    quiet.AppendInterval(1.0f).AppendCallback([&] { calls.push_back("skipped"); });
    // Passing false finishes the sequence without running its callbacks.
    quiet.Complete(false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, EndlessSequenceRestartsItsChildrenAndCompletesAtTheLoopEnd) {
    int perLoop = 0;
    Tw::Sequence s = Tw::NewSequence();
    s.Append(Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear)).AppendCallback([&] { ++perLoop; }).SetLoops(-1);
    StepFrames(5, 0.5f);  // 2.5 s
    EXPECT_EQ(perLoop, 2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // At 2.5 s the third loop is half done. Completing finishes that loop, including its callback,
    // which takes perLoop from 2 to 3.
    s.Complete();
    EXPECT_EQ(perLoop, 3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysItsChildrenBackwards) {
    Tw::Sequence s = Tw::NewSequence();
    s.Append(Value(10.0f, 1.0f).SetEase(Tw::Ease::Linear)).SetLoops(2, Tw::LoopType::Yoyo);
    // At 1.5 s the second loop is half-way back from 10 to 0.
    StepFrames(3, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TweensInASequenceIgnoreTheirOwnControlsAndDieWithIt) {
    Tw::Tween child = Value(10.0f, 1.0f);
    Tw::Sequence s = Tw::NewSequence();
    s.Append(child);
    // Once appended, a tween is controlled by its sequence, so its own Kill has no effect.
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    Tw::Sequence other = Tw::NewSequence();
    other.Append(child);  // refused: already in a sequence
    EXPECT_TRUE(log().ContainsError("already in a sequence"));
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    // The one left is the empty sequence other, which stays active although its Append was
    // refused.
    EXPECT_EQ(Tw::TotalActiveTweens(), 1);
}

TEST_F(TweenTest, LinkedTweenEndsSilentlyWhenItsObjectIsDestroyed) {
    Engine::GameObject* go = Engine::GameObject::Create("owner");
    Tw::Tween t = Value(10.0f, 1.0f).SetLink(go);
    Record(t, "t");
    StepFrames(1, 0.25f);
    float before = value;
    Engine::Object::Destroy(go);
    EXPECT_FALSE(t.IsActive());
    StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, before);
    // Not even OnKill runs when the link ends the tween, unlike an explicit Kill.
    EXPECT_EQ(events, std::vector<std::string>{"t:start"});
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheStep) {
    Tw::Tween victim = Value(10.0f, 10.0f);
    float made = 0.0f;
    // Declared out here so that the callback can store the new handle and the test can inspect it
    // after the frame.
    Tw::Tween spawned;
    Value(1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        spawned = Tw::To([&] { return made; }, [&](float v) { made = v; }, 1.0f, 1.0f).SetEase(Tw::Ease::Linear);
    });
    StepFrames(1, 0.1f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_FLOAT_EQ(made, 0.0f);  // first stepped next frame
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(made, 0.5f);

    Tw::Sequence s = Tw::NewSequence();
    // The callback sits at time 0 and kills the sequence that is running it, so the step has to
    // cope with its own sequence ending half-way through.
    s.AppendCallback([&] { s.Kill(); }).Append(Value(0.0f, 1.0f));
    StepFrames(1, 0.1f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    float other = 0.0f;
    Tw::Tween bad = Value(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tw::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Tw::Ease::Linear);
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    // The exception does not end the tween that threw it, and the tween after it is still stepped
    // in the same frame.
    EXPECT_TRUE(bad.IsActive());
    EXPECT_EQ(log().Count(Engine::LogType::Exception), 1u);
}

TEST_F(TweenTest, StaleHandlesStayInactiveAfterTheirSlotIsReused) {
    Tw::Tween first = Value(1.0f, 1.0f);
    first.Kill();
    // Lets a frame pass between the kill and the next creation, so that the first tween's place
    // can be taken again.
    StepFrames(1);
    Tw::Tween second = Value(1.0f, 1.0f);
    EXPECT_FALSE(first.IsActive());
    // A kill through the old handle must not reach the newer tween.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
}

}  // namespace
