/*
 * Drives a dispatcher with handlers that write to one shared journal, so the order of calls can be
 * compared as a list of strings. A test registers handlers, starts a forward or backward pass with
 * an action that calls one event, then reads and empties the journal. Sort order, one descriptor
 * per handler, failures and empty input are covered this way. Hooks set on a handler run in the
 * middle of a pass, which is how changes and nested passes from inside a handler are reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcher.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcherExtensions.h"
#include "framework/periphery/lifecycle/AppLifecycleHandlerDescriptor.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/lifecycle/RecordingHandler.h"

namespace {

using namespace Modules::Atrium::Hosting;
using LifecycleTests::NewJournal;
using LifecycleTests::RecordingHandler;

const AppLifecycleDispatcher::Action kPause = [](IAppLifecycleHandler& h) { h.OnAppPause(); };
const AppLifecycleDispatcher::Action kResume = [](IAppLifecycleHandler& h) { h.OnAppResume(); };

class AppLifecycleDispatcherTest : public ::testing::Test {
protected:
    // Handlers made here share the fixture's journal, so entries from different handlers keep
    // their relative order.
    std::shared_ptr<RecordingHandler> Handler(const std::string& name) {
        return std::make_shared<RecordingHandler>(name, journal);
    }
    // Returns what was written since the last call and empties the vector in place. The handlers
    // point to the same vector, so swapping in a new one here would cut them off.
    std::vector<std::string> Heard() {
        std::vector<std::string> heard = *journal;
        journal->clear();
        return heard;
    }

    RecordingHandler::Journal journal = NewJournal();
    AppLifecycleDispatcher dispatcher;
};

// Layer decides first, then the order number, then registration: int5 and int-3 lead although app0
// was added before them, and -3 goes before 5.
TEST_F(AppLifecycleDispatcherTest, DispatchOrderByLayerThenOrderThenRegistration) {
    Add(dispatcher, Handler("app0"), AppHostLayer::Application, 0);
    Add(dispatcher, Handler("int5"), AppHostLayer::Internal, 5);
    Add(dispatcher, Handler("int-3"), AppHostLayer::Internal, -3);
    Add(dispatcher, Handler("post0"), AppHostLayer::PostInternal, 0);
    Add(dispatcher, Handler("pre-first"), AppHostLayer::PreApplication);
    Add(dispatcher, Handler("pre-second"), AppHostLayer::PreApplication);
    // Without a layer these two sort among the Application handlers. The one without an order
    // behaves as order 0: it follows app0, which has the same order and was added earlier.
    Add(dispatcher, Handler("app-1"), -1);
    Add(dispatcher, Handler("app-default"));
    EXPECT_EQ(dispatcher.Count(), 8);

    dispatcher.EnumerateForward(kResume);
    const std::vector<std::string> forward = {"int-3.resume", "int5.resume", "post0.resume", "pre-first.resume",
                                              "pre-second.resume", "app-1.resume", "app0.resume", "app-default.resume"};
    EXPECT_EQ(Heard(), forward);
    // Backward is the exact reverse, ties included: app-default, the later of two equal entries,
    // now comes first.
    dispatcher.EnumerateBackward(kPause);
    const std::vector<std::string> backward = {"app-default.pause", "app0.pause", "app-1.pause", "pre-second.pause",
                                               "pre-first.pause", "post0.pause", "int5.pause", "int-3.pause"};
    EXPECT_EQ(Heard(), backward);
}

// A second Add for the same handler still returns a descriptor, but the first registration stays
// in force with its own layer and order.
TEST_F(AppLifecycleDispatcherTest, OneDescriptorPerHandler) {
    auto handler = Handler("h");
    auto first = Add(dispatcher, handler, AppHostLayer::Internal, 1);
    auto second = Add(dispatcher, handler, AppHostLayer::Application, 2);
    EXPECT_EQ(dispatcher.Count(), 1);
    IAppLifecycleDispatcher::DescriptorPtr found;
    ASSERT_TRUE(dispatcher.TryGetDescriptor(handler, found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(found->Layer(), AppHostLayer::Internal);
    EXPECT_TRUE(dispatcher.Contains(first));
    EXPECT_FALSE(dispatcher.Contains(second));
    dispatcher.Remove(second);  // not registered: nothing
    EXPECT_EQ(dispatcher.Count(), 1);
    dispatcher.Remove(std::static_pointer_cast<IAppLifecycleHandler>(handler));
    EXPECT_FALSE(dispatcher.Contains(std::static_pointer_cast<IAppLifecycleHandler>(handler)));
    // A failed lookup also resets the out parameter, which until now held the descriptor found
    // above.
    EXPECT_FALSE(dispatcher.TryGetDescriptor(handler, found));
    EXPECT_EQ(found, nullptr);

    Engine::LogCapture log;
    // A null descriptor and a descriptor around a null handler are both refused with a logged
    // error instead of an exception.
    dispatcher.Add(nullptr);
    dispatcher.Add(std::make_shared<AppLifecycleHandlerDescriptor>(nullptr, AppHostLayer::Internal, 0));
    EXPECT_EQ(dispatcher.Count(), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

// Add and Remove called while a pass runs are held back and applied in call order once it ends,
// and the running pass keeps the list it started with.
TEST_F(AppLifecycleDispatcherTest, ChangesDuringAPassWaitForItsEnd) {
    auto early = Handler("early");
    auto late = Handler("late");
    auto added = Handler("added");
    auto moved = Handler("moved");
    Add(dispatcher, early, 0);
    auto movedFirst = Add(dispatcher, moved, 1);
    Add(dispatcher, late, 2);
    IAppLifecycleDispatcher::DescriptorPtr movedAgain;
    // Runs inside early's resume, the first call of the pass, so moved and late are still to come.
    early->whenHeard = [&] {
        Add(dispatcher, added, -5);
        dispatcher.Remove(std::static_pointer_cast<IAppLifecycleHandler>(late));
        dispatcher.Remove(movedFirst);
        // The order of these two waiting changes matters: were the Add applied first, moved would
        // still be registered and the new descriptor would be dropped.
        movedAgain = Add(dispatcher, moved, 10);
        EXPECT_EQ(dispatcher.Count(), 3) << "nothing changes during the pass";
        EXPECT_FALSE(dispatcher.Contains(std::static_pointer_cast<IAppLifecycleHandler>(added)));
    };
    dispatcher.EnumerateForward(kResume);
    // late is still called although its removal was requested, and added is not, although order -5
    // would put it first.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"early.resume", "moved.resume", "late.resume"}));
    // Cleared so that the second pass does not request the same changes again.
    early->whenHeard = nullptr;

    EXPECT_FALSE(dispatcher.IsInProgress());
    // Three at the start, one joined, one left and moved was replaced: 3 + 1 - 1 - 1 + 1 = 3.
    EXPECT_EQ(dispatcher.Count(), 3);
    IAppLifecycleDispatcher::DescriptorPtr found;
    ASSERT_TRUE(dispatcher.TryGetDescriptor(moved, found));
    EXPECT_EQ(found, movedAgain) << "removed and added again: the new descriptor";
    dispatcher.EnumerateForward(kResume);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"added.resume", "early.resume", "moved.resume"}));
}

// A plain pass stops at the first exception and lets it out to the caller. The Safely variant
// carries on with the remaining handlers and collects the exceptions in call order.
TEST_F(AppLifecycleDispatcherTest, AFailingHandlerEndsThePassAndTheDispatcherStaysUsable) {
    auto first = Handler("first");
    auto failing = Handler("failing");
    auto last = Handler("last");
    auto joining = Handler("joining");
    Add(dispatcher, first, 0);
    Add(dispatcher, failing, 1);
    Add(dispatcher, last, 2);
    failing->failOn = "resume";
    // The hook runs before the throw, so the registration of joining is already waiting when the
    // pass breaks off.
    failing->whenHeard = [&] { Add(dispatcher, joining, 3); };
    EXPECT_THROW(dispatcher.EnumerateForward(kResume), std::runtime_error);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first.resume", "failing.resume"}));
    failing->whenHeard = nullptr;

    // The waiting change was applied and a change now applies at once.
    EXPECT_FALSE(dispatcher.IsInProgress());
    EXPECT_EQ(dispatcher.Count(), 4);
    dispatcher.Remove(std::static_pointer_cast<IAppLifecycleHandler>(first));
    EXPECT_EQ(dispatcher.Count(), 3);

    failing->failOn = "pause";
    last->failOn = "pause";
    std::vector<std::exception_ptr> errors;
    // Backward starts at joining with order 3, so last throws before failing does, which fixes the
    // order of the collected errors.
    dispatcher.EnumerateBackwardSafely(kPause, errors);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"joining.pause", "last.pause", "failing.pause"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(System::ExceptionMessage(errors[0]), "last failed");
    EXPECT_EQ(System::ExceptionMessage(errors[1]), "failing failed");
}

// If added entered the list at order -1 when the inner pass ended, outer would move from index 0
// to 1, and an outer pass that walks by index would call it twice.
TEST_F(AppLifecycleDispatcherTest, APassInsideAPassKeepsTheOuterOneWhole) {
    auto outer = Handler("outer");
    auto inner = Handler("inner");
    auto added = Handler("added");
    Add(dispatcher, outer, 0);
    Add(dispatcher, inner, 1);
    outer->whenHeard = [&] {
        // Cleared first, because the backward pass below calls outer again and would otherwise
        // recurse without end. The handler runs a copy of its hook, so the lambda survives losing
        // the member.
        outer->whenHeard = nullptr;
        Add(dispatcher, added, -1);
        dispatcher.EnumerateBackward(kPause);
    };
    dispatcher.EnumerateForward(kResume);
    // The inner pass finishes within outer's resume, so both pauses stand between the two resumes,
    // and added hears neither pass.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"outer.resume", "inner.pause", "outer.pause", "inner.resume"}));
    EXPECT_EQ(dispatcher.Count(), 3);
}

TEST_F(AppLifecycleDispatcherTest, EmptyDispatcherAndNullAction) {
    std::vector<std::exception_ptr> errors;
    dispatcher.EnumerateForward(kResume);
    dispatcher.EnumerateBackwardSafely(kPause, errors);
    EXPECT_EQ(dispatcher.Count(), 0);
    EXPECT_TRUE(errors.empty());
    Add(dispatcher, Handler("h"));
    // A null action makes the pass do nothing, even with a handler registered.
    dispatcher.EnumerateForward(nullptr);
    dispatcher.EnumerateBackward(nullptr);
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
