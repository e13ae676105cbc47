/*
 * Tests the tree of values on its own, without a store behind it. Dotted paths lead through nodes
 * to boxed values, and each Set passes the old and new value to the listeners of that exact path.
 * The tests cover how paths are split, what removal takes with it, the order and grouping of
 * listeners, and the rule that a value keeps its type.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/core/datastate/DataState.h"
#include "runtime/Box.h"
#include "runtime/Exceptions.h"

namespace {

using Modules::General::DataState;
using Modules::General::Abstraction::KindOf;
using Modules::General::Abstraction::StateValue;

class DataStateTest : public ::testing::Test {
protected:
    // The kind passed must match the boxed type, so both are derived from int here.
    void SetInt(std::string_view path, int value) { state.Set(path, System::Box(value), KindOf<int>()); }
    bool Has(std::string_view path) {
        StateValue held;
        return state.TryGet(path, held);
    }
    int IntAt(std::string_view path) {
        StateValue held;
        EXPECT_TRUE(state.TryGet(path, held)) << path;
        // The check above doesn't stop the test, so an empty box is turned into -1 instead of
        // being unboxed.
        return held ? System::Unbox<int>(held) : -1;
    }
    // A listener that notes (old, new) as ints.
    DataState::Listener Recorder(std::vector<std::pair<int, int>>& heard) {
        // The list is captured by reference and must outlive the listener. Both values are unboxed
        // as ints, so even the first set has to supply an int as the old value.
        return DataState::Listener([&heard](StateValue old, StateValue now) {
            heard.emplace_back(System::Unbox<int>(old), System::Unbox<int>(now));
        });
    }

    DataState state;
};

TEST_F(DataStateTest, PathsNameNodesAndTheLastSegmentAValue) {
    struct Case {
        const char* set;
        const char* asked;
        bool found;
    };
    // a.b makes a only a node; an empty segment is a name like any other.
    const Case cases[] = {
        {"a.b", "a", false},    {"a.b", "a.b", true}, {"a.b", "a.b.c", false}, {"a..b", "a..b", true},
        {"a..b", "a.b", false}, {".a", ".a", true},   {".a", "a", false},      {"", "", true},
        {"a.", "a.", true},     {"a.", "a", false},
    };
    // A new tree per case keeps paths from helping each other. "a..b" splits into "a", an empty
    // name and "b", so "a.b" misses it, while "a." puts the value under an empty name below "a".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " / " + c.asked);
        DataState fresh;
        fresh.Set(c.set, System::Box(1), KindOf<int>());
        StateValue held;
        EXPECT_EQ(fresh.TryGet(c.asked, held), c.found);
    }
}

TEST_F(DataStateTest, ANameCanBeAValueAndANodeAndRemovingTheValueTakesTheNode) {
    SetInt("a", 1);
    SetInt("a.b", 2);
    EXPECT_EQ(IntAt("a"), 1);
    EXPECT_EQ(IntAt("a.b"), 2);
    // Removing the value drops the whole name, including everything below it.
    state.Remove("a");
    EXPECT_FALSE(Has("a"));
    EXPECT_FALSE(Has("a.b"));
}

TEST_F(DataStateTest, RemovingANameThatIsOnlyANodeLeavesIt) {
    SetInt("x.y", 3);
    // Here "x" holds no value, so there is nothing to remove and its children stay.
    state.Remove("x");
    EXPECT_EQ(IntAt("x.y"), 3);
    state.Remove("missing.path");
    EXPECT_EQ(IntAt("x.y"), 3);
}

TEST_F(DataStateTest, ListenersHearEverySetOfTheirExactPath) {
    std::vector<std::pair<int, int>> onA;
    std::vector<std::pair<int, int>> onAB;
    state.AddListener("a", Recorder(onA));
    state.AddListener("a.b", Recorder(onAB));
    SetInt("a.b", 4);
    // Setting an equal value still notifies, which gives the pair 4, 4.
    SetInt("a.b", 4);
    SetInt("a", 9);
    EXPECT_EQ(onAB, (std::vector<std::pair<int, int>>{{0, 4}, {4, 4}}));
    // The listener on "a" hears nothing of the two sets below it, only the set of "a" itself.
    EXPECT_EQ(onA, (std::vector<std::pair<int, int>>{{0, 9}}));
}

TEST_F(DataStateTest, ListenersRunInTheOrderAddedAndRemoveTakesTheFirstOnly) {
    std::vector<std::string> calls;
    auto named = [&calls](std::string name) {
        // The name is captured by value because the parameter is gone when the listener runs.
        return DataState::Listener([&calls, name](StateValue, StateValue) { calls.push_back(name); });
    };
    state.AddListener("p", named("first"));
    state.AddListener("p", named("second"));
    state.AddListener("p", named("third"));
    SetInt("p", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    calls.clear();
    // Removal is given only a path, so it takes the oldest listener there. An unknown path is
    // ignored.
    state.RemoveListener("p");
    state.RemoveListener("unknown");
    SetInt("p", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
}

TEST_F(DataStateTest, StopRemovesOnlyTheListenersOfItsGroup) {
    std::vector<std::pair<int, int>> before;
    std::vector<std::pair<int, int>> inGroup;
    state.AddListener("v", Recorder(before));
    // Listeners added from here until Stop belong to the group; the one added before it must
    // survive.
    state.Listen("g");
    state.AddListener("v", Recorder(inGroup));
    state.Stop("g");
    state.Stop("no such group");
    SetInt("v", 5);
    EXPECT_EQ(before.size(), 1u);
    EXPECT_TRUE(inGroup.empty());
}

TEST_F(DataStateTest, AListenerAddedWhileSettingHearsOnlyLaterSets) {
    std::vector<std::pair<int, int>> late;
    bool added = false;
    state.AddListener("k", DataState::Listener([&](StateValue, StateValue) {
                          if (added) return;
                          added = true;
                          // Adds to the list that is being notified, so the notification must cope
                          // with growth and not call the newcomer. Its first pair is therefore 1,
                          // 2.
                          state.AddListener("k", Recorder(late));
                      }));
    SetInt("k", 1);
    EXPECT_TRUE(late.empty());
    SetInt("k", 2);
    EXPECT_EQ(late, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(DataStateTest, SettingAnotherTypeOverAValueIsAnInvalidCast) {
    SetInt("t", 1);
    EXPECT_THROW(state.Set("t", System::Box(std::string("text")), KindOf<std::string>()),
                 System::InvalidCastException);
    // The refused set must leave the old value in place.
    EXPECT_EQ(IntAt("t"), 1);
}

}  // namespace
