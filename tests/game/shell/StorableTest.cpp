/*
 * Checks settings that take their value from the preferences store when they are built, hold it
 * themselves, and write back only when a set changes what they hold. The fixture puts an in-memory
 * store in place, and the tests compare the held value, the stored value and the number of writes.
 * That number also includes what a test seeds into the store by hand, so tests that seed first
 * must allow for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/shell/Storable.h"
#include "tests/support/MemoryPrefs.h"

namespace {

using Code::StorableBool;
using Code::StorableFloat;
using Code::StorableInt;
using Code::StorableString;
using Engine::PrefsValue;

class StorableTest : public ::testing::Test {
protected:
    // Writes recorded by the store since the test began; a stored setting never asks it to save.
    int Writes() const { return prefs->WriteCount(); }
    // A missing key gives nullopt, which keeps it apart from a key that holds an empty text.
    std::optional<PrefsValue> Stored(const std::string& key) const { return prefs->Current().count(key) ? std::optional(prefs->Current().at(key)) : std::nullopt; }
    // Runs after each test's body, so the no-save rule is checked without the tests repeating it.
    void TearDown() override { EXPECT_EQ(prefs->SaveCount(), 0); }

    Testing::ScopedMemoryPrefs prefs;
};

// The default counts only when the key is missing. A stored 2 or -1 reads as false even with a
// default of true, so this is not the C++ rule that any nonzero number is true.
TEST_F(StorableTest, ABoolIsTrueOnlyForTheStoredOne) {
    struct Case {
        std::optional<int> stored;
        bool defValue;
        bool expected;
    } cases[] = {
        {std::nullopt, true, true}, {std::nullopt, false, false}, {1, false, true},
        {0, true, false},           {2, true, false},              {-1, true, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own store, so the key set for one row cannot be seen by the next.
        Testing::ScopedMemoryPrefs fresh;
        if (c.stored) fresh->Set("flag", *c.stored);
        // Drops the seeding write above, so the count below covers only building and reading the
        // setting.
        fresh->ResetCounts();
        StorableBool flag("flag", c.defValue);
        EXPECT_EQ(flag.Value(), c.expected) << (c.stored ? *c.stored : -99) << " default " << c.defValue;
        EXPECT_EQ(fresh->WriteCount(), 0) << "reading writes nothing";
    }
}

TEST_F(StorableTest, ABoolIsWrittenAsOneOrZeroOnlyWhenItChanges) {
    StorableBool flag("Effects", true);
    // The key is missing, but the setting already holds its default of true, so nothing is
    // written.
    flag.SetValue(true);
    EXPECT_EQ(Writes(), 0);
    flag.SetValue(false);
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored("Effects"), PrefsValue(0));
    flag.SetValue(true);
    EXPECT_EQ(Stored("Effects"), PrefsValue(1));
    EXPECT_EQ(Writes(), 2);
}

TEST_F(StorableTest, ARangeClampsEveryNewValueButNotTheStoredOne) {
    prefs->Set("speed", 9);
    StorableInt ranged("speed", 0, 0, 3);
    EXPECT_EQ(ranged.Value(), 9) << "kept until the next set";
    // 7 is clamped to 3 and then differs from the held 9, so 3 is written.
    ranged.SetValue(7);
    EXPECT_EQ(ranged.Value(), 3);
    EXPECT_EQ(Stored("speed"), PrefsValue(3));
    const int writes = Writes();
    ranged.SetValue(3);
    ranged.SetValue(100);
    EXPECT_EQ(Writes(), writes) << "clamped to the value it holds: nothing to write";
    ranged.SetValue(-5);
    EXPECT_EQ(ranged.Value(), 0);

    StorableFloat scale("scale", 1.0f, 0.5f, 2.0f);
    scale.SetValue(0.1f);
    EXPECT_EQ(Stored("scale"), PrefsValue(0.5f));
    scale.SetValue(2.5f);
    EXPECT_EQ(scale.Value(), 2.0f);

    // Built without bounds, a setting takes any number as it is.
    StorableInt plain("plain", 1);
    plain.SetValue(1000);
    EXPECT_EQ(plain.Value(), 1000);
}

TEST_F(StorableTest, EachKindReadsItsOwnStoreKind) {
    prefs->Set("i", 4);
    prefs->Set("f", 2.5f);
    prefs->Set("s", std::string("Swirl"));
    EXPECT_EQ(StorableInt("i", 0).Value(), 4);
    EXPECT_EQ(StorableFloat("f", 0).Value(), 2.5f);
    EXPECT_EQ(StorableString("s", "x").Value(), "Swirl");
    // A key of another kind counts as missing.
    EXPECT_EQ(StorableInt("s", 8).Value(), 8);
    EXPECT_EQ(StorableString("i", "d").Value(), "d");
    EXPECT_EQ(StorableFloat("i", 0.25f).Value(), 0.25f);
    // The three writes are the seeds at the top; reading adds none, even when the kind does not
    // match.
    EXPECT_EQ(Writes(), 3);
}

TEST_F(StorableTest, TextsCompareOrdinallyAndNullDiffersFromEmpty) {
    StorableString text("Name", std::nullopt);
    EXPECT_EQ(text.Value(), std::nullopt);
    EXPECT_FALSE(Stored("Name"));
    text.SetValue(std::nullopt);
    EXPECT_EQ(Writes(), 0);

    // Going from null to the empty text counts as a change, so it writes.
    text.SetValue(std::string());
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored("Name"), PrefsValue(std::string()));
    text.SetValue("a");
    text.SetValue("A");
    EXPECT_EQ(Writes(), 3);

    // Null is written as the empty text.
    text.SetValue(std::nullopt);
    // The setting itself keeps null while the store holds an empty text, so only the object still
    // knows the difference.
    EXPECT_EQ(Writes(), 4);
    EXPECT_EQ(text.Value(), std::nullopt);
    EXPECT_EQ(Stored("Name"), PrefsValue(std::string()));
}

// NaN compares unequal to everything, itself included, so setting it twice makes two writes.
TEST_F(StorableTest, ANaNAlwaysCountsAsAChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    StorableFloat value("f", 1.0f);
    value.SetValue(nan);
    value.SetValue(nan);
    EXPECT_EQ(Writes(), 2);
    EXPECT_TRUE(std::isnan(value.Value()));
}

TEST_F(StorableTest, LaterChangesToTheKeyAreNotSeen) {
    StorableInt value("k", 1);
    prefs->Set("k", 50);
    EXPECT_EQ(value.Value(), 1);
    // The comparison is with the held 1 and not with the store's 50, so a set of the held value
    // does not bring the two back together.
    value.SetValue(1);
    EXPECT_EQ(Stored("k"), PrefsValue(50)) << "equal to what it holds: no write";
}

}  // namespace
