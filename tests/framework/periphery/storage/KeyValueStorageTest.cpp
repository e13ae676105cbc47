/*
 * Compares two key-value storages, one over the engine's preferences and one in memory, first
 * through their common interface and then where they part. For a missing key, Get answers with an
 * empty text in the first and throws in the second, and only the first one's Save reaches the
 * preferences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "framework/periphery/storage/EnginePrefsStorage.h"
#include "framework/periphery/storage/InMemoryKeyValueStorage.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Atrium::Storage;

class KeyValueStorageTest : public Testing::EngineFixture {};

// What both storages share: set, contains, try-get and remove answering whether the key was there.
TEST_F(KeyValueStorageTest, BothStoragesKeepTextsByKey) {
    EnginePrefsStorage prefsStorage;
    InMemoryKeyValueStorage memoryStorage;
    // The casts give both list elements one pointer type, without which the list's type could not
    // be deduced.
    for (IKeyValueStorage* storage : {static_cast<IKeyValueStorage*>(&prefsStorage), static_cast<IKeyValueStorage*>(&memoryStorage)}) {
        // Starts with a leftover text to show that a failed lookup clears the output.
        std::string value = "stale";
        EXPECT_FALSE(storage->TryGetValue("k", value));
        EXPECT_EQ(value, "");
        storage->Set("k", "text");
        EXPECT_TRUE(storage->ContainsKey("k"));
        EXPECT_TRUE(storage->TryGetValue("k", value));
        EXPECT_EQ(value, "text");
        EXPECT_EQ(storage->Get("k"), "text");
        EXPECT_TRUE(storage->Remove("k"));
        EXPECT_FALSE(storage->Remove("k"));
        EXPECT_FALSE(storage->ContainsKey("k"));
    }
}

TEST_F(KeyValueStorageTest, ThePreferencesStoreAnswersEmptyForAMissingKeyAndWritesOnlyOnSave) {
    EnginePrefsStorage storage;
    EXPECT_EQ(storage.Get("missing"), "");
    prefs().ResetCounts();
    EXPECT_FALSE(storage.Remove("missing"));
    // Removing a missing key must not reach the engine's delete at all.
    EXPECT_EQ(prefs().DeleteCount(), 0);

    storage.Set("k", "v");
    EXPECT_EQ(Engine::Prefs::GetString("k"), "v");
    // The new value can be read back at once but is not written out until Save.
    EXPECT_TRUE(prefs().Saved().empty());
    storage.Save();
    EXPECT_EQ(prefs().SaveCount(), 1);
    EXPECT_EQ(prefs().Saved().size(), 1u);
}

TEST_F(KeyValueStorageTest, TheMemoryStorageRefusesAMissingKey) {
    InMemoryKeyValueStorage storage;
    EXPECT_THROW(storage.Get("missing"), System::KeyNotFoundException);
    storage.Set("k", "one");
    storage.Set("k", "two");
    storage.Save();
    EXPECT_EQ(storage.Get("k"), "two");
    // Save on the memory storage leaves the engine's preferences alone.
    EXPECT_EQ(prefs().SaveCount(), 0);
}

}  // namespace
