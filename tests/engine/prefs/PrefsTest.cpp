/*
 * Checks the static Prefs calls against a MemoryPrefsStore placed behind them with Install: typed
 * reads and defaults, replacing and deleting values, and use from several threads. The installed
 * store is global state, so the fixture puts in a new one before each test and takes it out
 * afterwards. Tests also look into the store directly to see what the static calls did to it. The
 * last test manages its own stores to check that a scoped one restores its predecessor.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "tests/support/MemoryPrefs.h"

namespace {

using namespace Engine;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Install(store); }
    void TearDown() override { Prefs::Install(nullptr); }

    // The fixture holds its own reference, so the store can still be inspected after a test
    // installs something else.
    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
};

enum class Kind { Int, Float, String };

// The values written differ from the defaults the caller passes (-1, -1.0f and "none"), so a
// stored value and a default cannot be confused.
void Write(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Int: Prefs::SetInt(key, 42); break;
        case Kind::Float: Prefs::SetFloat(key, 2.5f); break;
        case Kind::String: Prefs::SetString(key, "text"); break;
    }
}

TEST_F(PrefsTest, EachKindAnswersOnlyForItselfOtherKindsGiveTheDefault) {
    for (Kind written : {Kind::Int, Kind::Float, Kind::String}) {
        SCOPED_TRACE(static_cast<int>(written));
        // Clears the value of the previous round, so each kind is written to an absent key.
        Prefs::DeleteAll();
        Write(written, "k");
        EXPECT_TRUE(Prefs::HasKey("k"));
        // No conversion takes place between kinds: with 42 stored as an int, GetFloat gives -1.0f
        // and not 42.0f.
        EXPECT_EQ(Prefs::GetInt("k", -1), written == Kind::Int ? 42 : -1);
        EXPECT_EQ(Prefs::GetFloat("k", -1.0f), written == Kind::Float ? 2.5f : -1.0f);
        EXPECT_EQ(Prefs::GetString("k", "none"), written == Kind::String ? "text" : "none");
    }
}

TEST_F(PrefsTest, MissingKeysAnswerTheGivenOrZeroDefault) {
    EXPECT_FALSE(Prefs::HasKey("missing"));
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(Prefs::HasKey("missing")) << "reading with a default must not create the key";
}

TEST_F(PrefsTest, WritingAnotherKindReplacesTheValue) {
    // A key holds one value of one kind: writing "three" makes the int 3 unreachable, and writing
    // 0.25f then does the same to the text.
    Prefs::SetInt("level", 3);
    Prefs::SetString("level", "three");
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    EXPECT_EQ(Prefs::GetString("level"), "three");
    Prefs::SetFloat("level", 0.25f);
    EXPECT_EQ(Prefs::GetString("level", "gone"), "gone");
    EXPECT_EQ(Prefs::GetFloat("level"), 0.25f);
}

TEST_F(PrefsTest, DeleteKeyRemovesOneKeyAndDeleteAllEvery) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "2");
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    // Asks the store itself, so entries that the static calls merely failed to report would still
    // show up.
    EXPECT_TRUE(store->Current().empty());
}

TEST_F(PrefsTest, MemoryStoreCountsTrafficAndKeepsWhatTheLastSaveMadeDurable) {
    Prefs::SetInt("coins", 10);
    EXPECT_TRUE(Prefs::Save());
    Prefs::SetInt("coins", 20);
    Prefs::GetInt("coins");
    Prefs::HasKey("coins");
    Prefs::DeleteKey("other");

    // The two SetInt calls are the writes. GetInt and HasKey both count as reads, and deleting the
    // absent key "other" still counts as a delete.
    EXPECT_EQ(store->WriteCount(), 2);
    EXPECT_EQ(store->ReadCount(), 2);
    EXPECT_EQ(store->DeleteCount(), 1);
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(std::get<int>(store->Saved().at("coins")), 10) << "an unsaved write is not durable";
    EXPECT_EQ(std::get<int>(store->Current().at("coins")), 20);
    store->ResetCounts();
    EXPECT_EQ(store->WriteCount() + store->ReadCount() + store->DeleteCount() + store->SaveCount(), 0);
}

TEST_F(PrefsTest, InstallingNothingGivesAFreshEmptyStore) {
    Prefs::SetInt("x", 1);
    Prefs::Install(nullptr);
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_NE(Prefs::Store(), store);
    EXPECT_TRUE(store->HasKey("x")) << "the old store is left as it was";
}

TEST_F(PrefsTest, ConcurrentWritersAndReadersSeeWholeValues) {
    constexpr int threads = 4;
    constexpr int rounds = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            const std::string own = "own" + std::to_string(t);
            for (int i = 0; i < rounds; ++i) {
                Prefs::SetInt(own, i);
                // Thread t writes t + 1 letters, so a whole value is one to four x's.
                Prefs::SetString("shared", std::string(static_cast<std::size_t>(t + 1), 'x'));
                std::string shared = Prefs::GetString("shared");
                // Never a torn or mixed value: some thread's whole text.
                if (!shared.empty() && shared != std::string(shared.size(), 'x')) {
                    ADD_FAILURE() << shared;
                }
                // Only this thread writes its own key, so it must read back the value it has just
                // set, whatever the others do.
                EXPECT_EQ(Prefs::GetInt(own), i);
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(Prefs::GetInt("own" + std::to_string(t)), rounds - 1);
    }
}

TEST(ScopedMemoryPrefsTest, InstallsAStoreWithInitialValuesAndPutsThePreviousOneBack) {
    // Installed first so that the scoped store has a known predecessor to put back.
    auto outer = std::make_shared<MemoryPrefsStore>();
    Prefs::Install(outer);
    {
        Testing::ScopedMemoryPrefs prefs({{"coins", 5}, {"name", std::string("Ann")}});
        EXPECT_EQ(Prefs::GetInt("coins"), 5);
        EXPECT_EQ(Prefs::GetString("name"), "Ann");
        Prefs::SetInt("coins", 6);
        // Only the SetInt above is counted; the initial values are not writes.
        EXPECT_EQ(prefs->WriteCount(), 1);
        EXPECT_TRUE(prefs.Store().Saved().count("coins")) << "initial values count as saved";
    }
    EXPECT_EQ(Prefs::Store(), outer);
    // The outer store never received coins, so the writes inside the scope stayed in the scoped
    // store.
    EXPECT_FALSE(Prefs::HasKey("coins"));
    // This test has no fixture to tear down, so it uninstalls its store itself.
    Prefs::Install(nullptr);
}

}  // namespace
