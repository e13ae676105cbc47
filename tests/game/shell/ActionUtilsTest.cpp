/*
 * Checks that ResetAndCall takes the action out of the caller's variable, stores the replacement
 * or nothing in its place, and only then calls what it took. An action is therefore called at most
 * once, and one set during the call survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/ActionUtils.h"

namespace {

using Tarv::ActionUtils;

TEST(ActionUtilsTest, TheActionIsTakenReplacedAndCalledOnce) {
    int calls = 0;
    System::Action<> pending([&] { ++calls; });
    ActionUtils::ResetAndCall(pending);
    ActionUtils::ResetAndCall(pending);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pending.IsEmpty());
}

TEST(ActionUtilsTest, AnEmptyVariableTakesTheReplacementAndCallsNothing) {
    int replaced = 0;
    System::Action<> pending;
    ActionUtils::ResetAndCall(pending, System::Action<>([&] { ++replaced; }));
    EXPECT_EQ(replaced, 0);
    ASSERT_FALSE(pending.IsEmpty());
    pending();
    EXPECT_EQ(replaced, 1);
}

TEST(ActionUtilsTest, ACallbackThatSetsANewCallbackKeepsIt) {
    System::Action<int> pending;
    std::vector<int> heard;
    System::Action<int> second([&](int v) { heard.push_back(v * 10); });
    pending = System::Action<int>([&](int v) {
        heard.push_back(v);
        pending = second;
    });
    // The first call hears 1 and stores `second`, the next hears 2 * 10 = 20, and the third finds
    // the variable empty. Clearing it after the call instead of before would lose the 20.
    ActionUtils::ResetAndCall(pending, 1);
    ActionUtils::ResetAndCall(pending, 2);
    ActionUtils::ResetAndCall(pending, 3);
    EXPECT_EQ(heard, (std::vector<int>{1, 20}));
}

TEST(ActionUtilsTest, TheTwoArgumentFormPassesBothValues) {
    std::string seen;
    System::Action<std::string, int> pending([&](std::string s, int n) { seen = s + std::to_string(n); });
    ActionUtils::ResetAndCall(pending, std::string("level"), 4);
    EXPECT_EQ(seen, "level4");
    EXPECT_TRUE(pending.IsEmpty());
}

}  // namespace
