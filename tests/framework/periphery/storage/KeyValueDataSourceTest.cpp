/*
 * Tests a data source that keeps one model as text under one key of a key-value store. The tests
 * cover round trips through the engine's preferences and a memory storage, failures thrown in by a
 * storage or a serializer, unreadable text, deletion and the constructor's checks. Most
 * expectations on failures go through the log: ErrorLines returns only what was written since its
 * last call, so a bare call to it also throws away lines that the next check must not count.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "framework/periphery/serialization/StandardJsonSerializer.h"
#include "framework/periphery/storage/EnginePrefsStorage.h"
#include "framework/periphery/storage/InMemoryKeyValueStorage.h"
#include "framework/periphery/storage/KeyValueDataSource.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/storage/StorageFixture.h"
#include "tests/framework/periphery/storage/StorageModels.h"
#include "tests/framework/periphery/storage/TestSerializers.h"

namespace {

using namespace Modules::Atrium::Storage;
using Modules::Atrium::Serialization::ISerializer;
using Modules::Atrium::Serialization::StandardJsonSerializer;
using StorageTests::Profile;

using ProfileSource = KeyValueDataSource<Profile>;

// A memory storage whose reads, writes or saves can fail.
class FlakyStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(std::string_view key) override { return values.ContainsKey(key); }
    bool Remove(std::string_view key) override { return values.Remove(key); }
    bool TryGetValue(std::string_view key, std::string& value) override { return values.TryGetValue(key, value); }
    void Save() override {
        // Counted before the throw, so a failed save is included.
        ++saves;
        if (failSave) std::rethrow_exception(failSave);
    }
    std::string Get(std::string_view key) override {
        // Affects Get alone: ContainsKey and TryGetValue keep answering from the values, so a key
        // can look present while reading it fails.
        if (failGet) std::rethrow_exception(failGet);
        return values.Get(key);
    }
    void Set(std::string_view key, std::string_view value) override {
        if (failSet) std::rethrow_exception(failSet);
        values.Set(key, value);
    }

    InMemoryKeyValueStorage values;
    // Null means that the operation works. An exception_ptr keeps the concrete type of what it
    // holds, so one field can make the same call fail in different ways.
    std::exception_ptr failGet, failSet, failSave;
    int saves = 0;
};

class KeyValueDataSourceTest : public StorageTests::StorageFixture {
protected:
    // Builds a source under the fixed key "profile", which the stored texts and the expected log
    // lines rely on. A null serializer stands for the standard JSON one, which lets the case table
    // below leave it out.
    std::shared_ptr<ProfileSource> Source(std::shared_ptr<IKeyValueStorage> storage,
                                          std::shared_ptr<ISerializer> serializer = nullptr) {
        if (!serializer) serializer = std::make_shared<StandardJsonSerializer>();
        return std::make_shared<ProfileSource>("profile", std::move(storage), std::move(serializer));
    }
};

TEST_F(KeyValueDataSourceTest, TheModelIsCompactJsonUnderItsKeyAndTheStoreIsSaved) {
    auto source = Source(std::make_shared<EnginePrefsStorage>());
    EXPECT_FALSE(source->IsExists());
    // Nothing is stored yet, so loading supplies a default model that the next lines can fill.
    source->Load();
    source->TypedDataModel()->name = "Ann";
    source->TypedDataModel()->coins = 7;
    ASSERT_TRUE(source->Save());
    // Compared as exact text, so the order of the fields, the absence of spaces and the form 0.0
    // for a zero all matter.
    const std::string text = R"({"name":"Ann","coins":7,"tint":{"a":0.0,"r":0.0,"g":0.0,"b":0.0}})";
    EXPECT_EQ(Engine::Prefs::GetString("profile"), text);
    EXPECT_EQ(prefs().SaveCount(), 1);
    EXPECT_TRUE(source->IsExists());

    // A second source over a new storage object shares only the engine's preferences with the
    // first, so the values it finds must have come from the stored text.
    auto reader = Source(std::make_shared<EnginePrefsStorage>());
    reader->Load();
    EXPECT_EQ(reader->TypedDataModel()->name, "Ann");
    EXPECT_EQ(reader->TypedDataModel()->coins, 7);
    EXPECT_EQ(reader->TypedDataModel()->afterLoadCalls, 1);
    // The loaded model points back to the very source that loaded it.
    EXPECT_EQ(reader->TypedDataModel()->DataSource(), reader);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(KeyValueDataSourceTest, AStreamOnlySerializerIsStoredAsBase64) {
    auto storage = std::make_shared<InMemoryKeyValueStorage>();
    auto source = Source(storage, std::make_shared<StorageTests::StreamOnlySerializer>());
    source->Load();
    source->TypedDataModel()->name = "Bo";
    ASSERT_TRUE(source->Save());
    // Base64 of {"name":"Bo","coins":0,"tint":{"a":0.0,"r":0.0,"g":0.0,"b":0.0}}
    EXPECT_EQ(storage->Get("profile"),
              "eyJuYW1lIjoiQm8iLCJjb2lucyI6MCwidGludCI6eyJhIjowLjAsInIiOjAuMCwiZyI6MC4wLCJiIjowLjB9fQ==");
    // Shares the storage but not the source, and peeks without loading first, so the name must be
    // decoded from the Base64 text.
    auto reader = Source(storage, std::make_shared<StorageTests::StreamOnlySerializer>());
    EXPECT_EQ(reader->Peek()->name, "Bo");
}

TEST_F(KeyValueDataSourceTest, FailuresAreLoggedAndAnsweredWithNothing) {
    struct Case {
        // Labels the case in the trace, so a failure inside the loop shows which row it belongs
        // to.
        const char* name;
        std::function<void(FlakyStorage&)> arrange;
        std::shared_ptr<ISerializer> serializer;
        // Chooses the half under test: false checks the lines and the model after Load, true
        // checks the lines and the result of Save.
        bool saving;
        std::string line;
        std::size_t lines;  // with the failure's own line, and the note of a text kept aside
    };
    // The generic parameter keeps the exception's concrete type. Taking a base class by value
    // would slice it, and the expected message depends on the type: ArgumentNullException and
    // KeyNotFoundException from the same Get give different lines.
    const auto error = [](auto exception) { return std::make_exception_ptr(exception); };
    const auto none = [](FlakyStorage&) {};
    const auto formless = std::make_shared<StorageTests::FormlessSerializer>();
    // The counts follow from how far each case gets. Undecodable text gives 3 lines: the message,
    // the exception's own line and the note that the text was kept aside. A failed get has no text
    // to keep and gives 2, and an unsupported serializer logs its message alone.
    const Case cases[] = {
        {"get without a key", [&](FlakyStorage& s) { s.failGet = error(System::ArgumentNullException("key")); },
         nullptr, false, "Failed to get data. Key is null", 2},
        {"get of a vanished key", [&](FlakyStorage& s) { s.failGet = error(System::KeyNotFoundException()); },
         nullptr, false, "Failed to get data by key 'profile'", 2},
        {"undecodable text", none,
         std::make_shared<StorageTests::FailingSerializer>(nullptr, error(std::runtime_error("bad"))), false,
         "Failed to deserialize object from data by key 'profile'. See below for details.", 3},
        {"no form to read", none, formless, false, "Unsupported serializer type: StorageTests.FormlessSerializer", 1},
        {"set without a key", [&](FlakyStorage& s) { s.failSet = error(System::ArgumentNullException("key")); },
         nullptr, true, "Failed to set data. Key is null.", 2},
        {"a store that cannot save", [&](FlakyStorage& s) { s.failSave = error(System::IOException("full")); },
         nullptr, true, "Failed to serialize object for key 'profile'. See below for details.", 2},
        {"no form to write", none, formless, true, "Unsupported serializer type: 'StorageTests.FormlessSerializer", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto storage = std::make_shared<FlakyStorage>();
        // The stored name differs from the default one, so an empty name after Load shows that the
        // defaults were used and not this text.
        storage->values.Set("profile", R"({"name":"kept"})");
        c.arrange(*storage);
        auto source = Source(storage, c.serializer);
        source->Load();
        if (c.saving) {
            // Loading may log as well, as it does with the formless serializer; those lines are
            // dropped so that only the lines of Save are counted.
            ErrorLines();
            EXPECT_FALSE(source->Save());
        } else {
            EXPECT_EQ(source->TypedDataModel()->name, "");
        }
        const std::vector<std::string> lines = ErrorLines();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.front(), c.line);
    }
}

TEST_F(KeyValueDataSourceTest, AnUnreadableTextIsKeptAsideBeforeTheDefaultsReplaceIt) {
    auto storage = std::make_shared<InMemoryKeyValueStorage>();
    storage->Set("profile", "{not json");
    auto source = Source(storage);
    // Peek answers null and stores nothing; the copy under the second key is made by Load, as the
    // checks below show.
    EXPECT_EQ(source->Peek(), nullptr);
    EXPECT_FALSE(storage->ContainsKey("profile.corrupt"));
    // Drops what Peek logged, so the three lines counted next come from Load alone.
    ErrorLines();

    source->Load();
    EXPECT_EQ(source->TypedDataModel()->name, "");
    const std::vector<std::string> lines = ErrorLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "The data under key 'profile' cannot be read; it is kept under key 'profile.corrupt'.");
    ASSERT_TRUE(source->Save());
    // Save has replaced the text under "profile" with the defaults, yet the unreadable original
    // survives under the other key.
    EXPECT_EQ(storage->Get("profile.corrupt"), "{not json");
}

TEST_F(KeyValueDataSourceTest, DeleteRemovesTheKeyAndSavesTheStoreAtOnce) {
    auto source = Source(std::make_shared<EnginePrefsStorage>());
    source->Load();
    ASSERT_TRUE(source->Save());
    // Saved holds what a save has written out, while HasKey asks the live preferences; the key has
    // to vanish from both.
    ASSERT_EQ(prefs().Saved().count("profile"), 1u);
    source->Delete();
    EXPECT_FALSE(Engine::Prefs::HasKey("profile"));
    EXPECT_EQ(prefs().Saved().count("profile"), 0u);
    // One save came from Save and the second from Delete, which does not wait for a later save.
    EXPECT_EQ(prefs().SaveCount(), 2);
    // Only the stored text is gone; the source still counts as loaded.
    EXPECT_TRUE(source->IsLoaded());
    source->Delete();  // nothing to remove, nothing to save
    EXPECT_EQ(prefs().SaveCount(), 2);
}

TEST_F(KeyValueDataSourceTest, ConstructionRefusesWhatIsMissing) {
    auto storage = std::make_shared<InMemoryKeyValueStorage>();
    auto json = std::make_shared<StandardJsonSerializer>();
    // Expects the constructor to throw and to name the missing parameter. The failure line is
    // reached only if nothing was thrown, and an exception of another type leaves the lambda and
    // fails the test.
    const auto missing = [](const char* name, auto make) {
        try {
            make();
            ADD_FAILURE() << name << " is missing";
        } catch (const System::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
    };
    missing("key", [&] { ProfileSource("id", "", storage, json); });
    // A key of white space alone is refused just like an empty one.
    missing("key", [&] { ProfileSource("\t", storage, json); });
    missing("storage", [&] { ProfileSource("k", nullptr, json); });
    missing("serializer", [&] { ProfileSource("id", "k", storage, nullptr); });
    // Without an identifier the source goes by "Profile", not by its key "k".
    EXPECT_EQ(ProfileSource("k", storage, json).Identifier(), "Profile");
}

}  // namespace
