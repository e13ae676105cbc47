/*
 * Runs the settings and progress accessors of StatisticsManager against the preference store that
 * the fixture provides. The tests set a value through the manager and read it back by its raw key,
 * or change the store and read through the manager, so key names and value encoding are both
 * pinned. The store's write and save counts tell whether a setter touched it. The level setter is
 * also watched through its event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "framework/core/datastate/StatisticsManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::StatisticsManager;

class StatisticsManagerTest : public Testing::EngineFixture {
protected:
    StatisticsManager manager;
};

TEST_F(StatisticsManagerTest, AFreshStoreAnswersTheDefaults) {
    EXPECT_TRUE(manager.IsVibrationEnabled());
    EXPECT_TRUE(manager.IsMusicEnabled());
    EXPECT_TRUE(manager.IsSoundEnabled());
    EXPECT_EQ(manager.CurrentLevelNumber(), 1);
    EXPECT_EQ(manager.CurrentKeysCount(), 0);
    EXPECT_EQ(manager.CurrentStarsCount(), 0);
    EXPECT_EQ(manager.SoftCurrency(), 0);
    EXPECT_EQ(manager.CountryCode(), "");
    EXPECT_FALSE(manager.IsLocatedInChina());
}

TEST_F(StatisticsManagerTest, EachValueLivesUnderItsKeyAndIsNotSavedAtOnce) {
    manager.IsVibrationEnabled(false);
    manager.IsMusicEnabled(false);
    // True is already the default for sound, yet the key must hold 1 afterwards: the switches are
    // written even when the value does not differ, unlike the counters tested below.
    manager.IsSoundEnabled(true);
    manager.CurrentLevelNumber(7);
    manager.CurrentKeysCount(2);
    manager.CurrentStarsCount(9);
    manager.SoftCurrency(350);
    manager.CountryCode("de");
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::Prefs::GetInt("settings_vibration_state", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("settings_music_state", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("settings_sound_state", -1), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("current_level_number"), 7);
    EXPECT_EQ(Engine::Prefs::GetInt("current_keys_count"), 2);
    EXPECT_EQ(Engine::Prefs::GetInt("current_stars_count"), 9);
    EXPECT_EQ(Engine::Prefs::GetInt("soft_currency"), 350);
    EXPECT_EQ(Engine::Prefs::GetString("country_code"), "de");
    EXPECT_EQ(prefs().SaveCount(), 0);

    // Nothing is kept in the manager: a change of the store is seen at once.
    Engine::Prefs::SetInt("soft_currency", 12);
    EXPECT_EQ(manager.SoftCurrency(), 12);
}

TEST_F(StatisticsManagerTest, CountersWriteOnlyOnADifferenceAndTheLevelRaisesItsEvent) {
    std::vector<int> levels;
    manager.OnCurrentLevelChanged().Add([&](int level) { levels.push_back(level); });
    // Zeroes the counts so that the checks below see just the setters of this test.
    prefs().ResetCounts();
    manager.CurrentLevelNumber(1);  // the default, unchanged
    manager.CurrentKeysCount(0);
    manager.CurrentStarsCount(0);
    manager.SoftCurrency(0);
    EXPECT_EQ(prefs().WriteCount(), 0);
    EXPECT_TRUE(levels.empty());

    manager.CurrentLevelNumber(3);
    manager.CurrentLevelNumber(3);
    manager.CurrentLevelNumber(4);
    // The second 3 equals the stored level, so it neither writes nor raises the event. Three calls
    // thus give two events and two writes.
    EXPECT_EQ(levels, (std::vector<int>{3, 4}));
    EXPECT_EQ(prefs().WriteCount(), 2);
}

TEST_F(StatisticsManagerTest, OnlyChinasCodeInAnyCaseCountsAsChina) {
    struct Case {
        const char* code;
        bool china;
    };
    // Near misses such as "ch" and "cnn" show that the whole code must match, not a prefix or a
    // similar pair of letters.
    const Case cases[] = {{"cn", true}, {"CN", true},   {"Cn", true}, {"ch", false}, {"CH", false},
                          {"c", false}, {"cnn", false}, {"", false},  {"by", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        manager.CountryCode(c.code);
        EXPECT_EQ(manager.IsLocatedInChina(), c.china);
    }
}

}  // namespace
