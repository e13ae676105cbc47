/*
 * Exercises the int, float and string wrappers that give a typed view of one preference key. The
 * wrappers hold no value of their own: a read asks the store, and an increment reads, adds and
 * writes back. The tests run over an in-memory store that counts writes and saves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/shell/DataFloatPrefs.h"
#include "game/shell/DataIntPrefs.h"
#include "game/shell/DataStringPrefs.h"
#include "tests/support/MemoryPrefs.h"

namespace {

class DataPrefsTest : public ::testing::Test {
protected:
    // Checked after each test, so a wrapper that saved after a write would fail whichever test
    // used it.
    void TearDown() override { EXPECT_EQ(prefs->SaveCount(), 0) << "writes are never saved by the wrappers"; }
    Testing::ScopedMemoryPrefs prefs;
};

TEST_F(DataPrefsTest, IntCounterStartsAtItsDefaultAndCounts) {
    Tarv::DataIntPrefs count("int.level.count", 0);
    EXPECT_EQ(count.Value(), 0);
    count.Increment(1);
    count.Increment(1);
    EXPECT_EQ(count.Value(), 2);
    EXPECT_EQ(prefs->Current().at("int.level.count"), Engine::PrefsValue(2));

    Tarv::DataIntPrefs withDefault("other", 5);
    EXPECT_EQ(withDefault.Value(), 5);
    withDefault.Increment(-2);
    EXPECT_EQ(withDefault.Value(), 3);
}

TEST_F(DataPrefsTest, EveryReadGoesToTheStore) {
    Tarv::DataIntPrefs a("shared");
    Tarv::DataIntPrefs b("shared");
    a.SetValue(7);
    EXPECT_EQ(b.Value(), 7);
    // Writing past the wrapper would leave a cached value stale at 7.
    prefs->Set("shared", 9);
    EXPECT_EQ(a.Value(), 9);
}

TEST_F(DataPrefsTest, FloatAndStringWrappers) {
    Tarv::DataFloatPrefs seconds("t");
    EXPECT_EQ(seconds.Value(), 0.0f);
    seconds.Increment(3);
    seconds.Increment(2);
    EXPECT_EQ(seconds.Value(), 5.0f);
    // The new key has no value, so the read falls back to 0 instead of carrying over the 5 stored
    // under the old key.
    seconds.SetKey("u");
    EXPECT_EQ(seconds.Value(), 0.0f);

    Tarv::DataStringPrefs text("log");
    EXPECT_EQ(text.Value(), "");
    text.Increment("ab");
    text.Increment(std::string_view("c"));
    EXPECT_EQ(text.Value(), "abc");
    const int writes = prefs->WriteCount();
    text.Increment(std::nullopt);
    EXPECT_EQ(text.Value(), "abc");
    EXPECT_EQ(prefs->WriteCount(), writes + 1) << "the unchanged text is written again";
}

}  // namespace
