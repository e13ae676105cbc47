/*
 * Checks the gameplay options against an in-memory preferences store: first with the store empty,
 * then with a value seeded under each key. The scoped store is created before the rules in both
 * tests, so the options read it and not real preferences. The rules are then read through Value
 * and changed through SetValue, while the store's counters show what reached it.
 */
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/gameplay/GameplayRules.h"
#include "tests/support/MemoryPrefs.h"

namespace {

TEST(GameplayRulesTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    Testing::ScopedMemoryPrefs prefs;
    Code::GameplayRules rules;
    EXPECT_EQ(rules.CreamSkin.Value(), "WhiteStar");
    EXPECT_EQ(rules.CameraView.Value(), "0");
    EXPECT_EQ(rules.CreamForm.Value(), "Straight");
    EXPECT_EQ(rules.ScorePerTickNormalGame.Value(), 1);
    EXPECT_EQ(rules.ScorePerTickFastGame.Value(), 3);
    EXPECT_FALSE(rules.FastGame.Value());
    EXPECT_TRUE(rules.FeverNumbers.Value());
    EXPECT_TRUE(rules.Keys.Value());
    EXPECT_TRUE(rules.Effects.Value());
    // Falling back to a default must leave the store untouched, so reading an option never turns
    // its default into a saved choice.
    EXPECT_EQ(prefs->WriteCount(), 0);
}

TEST(GameplayRulesTest, EachOptionReadsAndWritesItsOwnKey) {
    // Each seeded value differs from the default checked above, so an option that misses its key
    // fails here.
    Testing::ScopedMemoryPrefs prefs({{"CreamSkin", std::string("Choco")},
                                      {"CameraView", std::string("2")},
                                      {"CreamForm", std::string("Wave")},
                                      {"ScorePerTickNormalGame", 4},
                                      {"ScorePerTickFastGame", 6},
                                      {"FastGame", 1},
                                      {"FeverNumbers", 0},
                                      {"Keys", 0},
                                      {"Effects", 2}});
    Code::GameplayRules rules;
    EXPECT_EQ(rules.CreamSkin.Value(), "Choco");
    EXPECT_EQ(rules.CameraView.Value(), "2");
    EXPECT_EQ(rules.CreamForm.Value(), "Wave");
    EXPECT_EQ(rules.ScorePerTickNormalGame.Value(), 4);
    EXPECT_EQ(rules.ScorePerTickFastGame.Value(), 6);
    EXPECT_TRUE(rules.FastGame.Value());
    EXPECT_FALSE(rules.FeverNumbers.Value());
    EXPECT_FALSE(rules.Keys.Value());
    EXPECT_FALSE(rules.Effects.Value()) << "only the int 1 is true";

    rules.CameraView.SetValue("1");
    rules.Effects.SetValue(true);
    EXPECT_EQ(prefs->Current().at("CameraView"), Engine::PrefsValue(std::string("1")));
    // A bool is stored as an int: true goes in as 1, replacing the seeded 2 that read as false.
    // Neither SetValue call saves the store.
    EXPECT_EQ(prefs->Current().at("Effects"), Engine::PrefsValue(1));
    EXPECT_EQ(prefs->SaveCount(), 0);
}

}  // namespace
