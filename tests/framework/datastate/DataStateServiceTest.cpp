/*
 * Tests the service that keeps typed values in an in-memory tree backed by the preferences store.
 * A Get looks in the tree first, then in the store, then takes the caller's default, and keeps the
 * result in the tree; a Set changes the tree and writes to the store only when asked. The last
 * tests check that the static instance, the service locator and the initialization queue share one
 * service, whichever is used first. Both statics outlive a test, so the fixture resets them around
 * each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "framework/core/datastate/DataStateService.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/Services.h"
#include "runtime/Box.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Number.h"
#include "tests/support/EngineFixture.h"

namespace {

// Stands for a caller's own record type, which is stored as JSON. The defaulted comparison is what
// lets EXPECT_EQ compare whole records.
struct Progress {
    int level = 0;
    std::string skin;
    bool operator==(const Progress&) const = default;
};

}  // namespace

template <>
struct Jotter::Record<Progress> {
    // These names become the JSON keys, and their order is the order of the output, which a test
    // below compares as exact text. The specialization sits outside the unnamed namespace because
    // it must be declared in a namespace that encloses the template.
    static constexpr auto fields = std::make_tuple(Jotter::MakeField("level", &Progress::level),
                                                   Jotter::MakeField("skin", &Progress::skin));
};

namespace {

using Modules::General::DataStateService;
using Modules::General::Services;
using Modules::General::Abstraction::IDataStateService;
using Modules::General::Abstraction::StateValue;
using Modules::General::InitializationQueue::InitializationQueue;
using System::DateTime;
using System::DateTimeKind;

class DataStateServiceTest : public Testing::EngineFixture {
protected:
    // The base fixture is set up first and torn down last, so both resets run while the engine
    // support is in place.
    void SetUp() override {
        EngineFixture::SetUp();
        Services::Reset();
        DataStateService::ResetInstance();
    }
    void TearDown() override {
        DataStateService::ResetInstance();
        Services::Reset();
        EngineFixture::TearDown();
    }

    // Runs a start-up queue over the locator's container that starts only the data-state service.
    static void RunQueue() {
        // The queue is gone when this function returns, so the service must be kept alive
        // elsewhere for the tests to find it.
        InitializationQueue queue;
        queue.AddService<DataStateService>();
        queue.Apply();
    }

    // Separate from the static instance, so tests that use it directly don't depend on
    // registration.
    DataStateService service;
};

TEST_F(DataStateServiceTest, AValueSetInMemoryIsReadFromTheTreeAndNotFromTheStore) {
    service.Set("a.b", 1, false);
    // The starting -1 shows that a failed TryGet overwrites its output with the type's default, 0.
    // The path "a" fails because it is only a node above "b".
    int value = -1;
    EXPECT_FALSE(service.TryGet("a", value));
    EXPECT_EQ(value, 0);
    // Counting starts afresh so that only the next Get is measured.
    prefs().ResetCounts();
    EXPECT_EQ(service.Get("a.b", 7), 1);
    EXPECT_EQ(prefs().ReadCount(), 0);
    EXPECT_FALSE(Engine::Prefs::HasKey("a.b"));
}

TEST_F(DataStateServiceTest, TheFirstGetReadsTheStoreOnceAndListenersHearIt) {
    std::vector<std::pair<int, int>> heard;
    service.AddListener("x.y", IDataStateService::Listener([&](StateValue old, StateValue now) {
                            heard.emplace_back(System::Unbox<int>(old), System::Unbox<int>(now));
                        }));
    EXPECT_EQ(service.Get("x.y", 5), 5);
    // Loading counts as a set: the path held nothing, so the listener hears the int default 0 as
    // the old value and 5 as the new one.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 5}}));

    // Written behind the service's back, to show that the tree wins over both the store and the
    // new default.
    Engine::Prefs::SetInt("x.y", 40);
    prefs().ResetCounts();
    EXPECT_EQ(service.Get("x.y", 6), 5);  // cached: the later store value is not seen
    EXPECT_EQ(prefs().ReadCount(), 0);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DataStateServiceTest, EachKindIsReadFromItsStoredForm) {
    const DateTime date(2025, 3, 4, 5, 6, 7, DateTimeKind::Utc);
    Engine::Prefs::SetInt("i", 3);
    Engine::Prefs::SetFloat("f", 2.5f);
    Engine::Prefs::SetString("s", "text");
    Engine::Prefs::SetInt("on", 1);
    Engine::Prefs::SetInt("two", 2);
    // A date is kept as the decimal text of its binary form, so it is read back through a string
    // key.
    Engine::Prefs::SetString("d", System::Number::ToString(static_cast<long long>(date.ToBinary())));
    Engine::Prefs::SetString("j", R"({"level":4,"skin":"mint"})");

    EXPECT_EQ(service.Get("i", 0), 3);
    EXPECT_EQ(service.Get("f", 0.0f), 2.5f);
    EXPECT_EQ(service.Get("s", ""), "text");
    EXPECT_TRUE(service.Get("on", false));
    EXPECT_FALSE(service.Get("two", true));  // only 1 is true
    // Without a stored key the default must come back as given, not as false.
    EXPECT_TRUE(service.Get("missing.bool", true));
    EXPECT_EQ(service.Get("d", DateTime()), date);
    EXPECT_EQ(service.Get("j", Progress{}), (Progress{4, "mint"}));
    EXPECT_EQ(service.Get("missing.json", Progress{9, "x"}), (Progress{9, "x"}));
    EXPECT_EQ(service.Get("missing.date", date), date);
}

TEST_F(DataStateServiceTest, WritingToTheStoreUsesEachKindsFormAndNeverSaves) {
    const DateTime date(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    service.Set("i", 8, true);
    service.Set("f", 1.25f, true);
    service.Set("s", "word", true);
    service.Set("b", true, true);
    service.Set("d", date, true);
    service.Set("j", Progress{2, "cocoa"}, true);
    // The last argument decides whether the store is touched; this value must stay in the tree
    // alone.
    service.Set("memory", 5, false);

    EXPECT_EQ(Engine::Prefs::GetInt("i"), 8);
    EXPECT_EQ(Engine::Prefs::GetFloat("f"), 1.25f);
    EXPECT_EQ(Engine::Prefs::GetString("s"), "word");
    EXPECT_EQ(Engine::Prefs::GetInt("b"), 1);
    EXPECT_EQ(Engine::Prefs::GetString("d"),
              System::Number::ToString(static_cast<long long>(date.ToBinary())));
    EXPECT_EQ(Engine::Prefs::GetString("j"), R"({"level":2,"skin":"cocoa"})");
    EXPECT_FALSE(Engine::Prefs::HasKey("memory"));
    // Writing and saving are separate steps, so a caller that needs the values on disk must save.
    EXPECT_EQ(prefs().SaveCount(), 0);

    // A fresh service reads the written values back.
    DataStateService other;
    // The new service has an empty tree, so these answers can only come from the store.
    EXPECT_EQ(other.Get("d", DateTime()), date);
    EXPECT_EQ(other.Get("j", Progress{}), (Progress{2, "cocoa"}));
    EXPECT_TRUE(other.Get("b", false));
}

TEST_F(DataStateServiceTest, RemoveDeletesTheKeyWithoutSavingAndTheValueFromTheTree) {
    service.Set("r", 4, true);
    service.Remove("r");
    EXPECT_FALSE(Engine::Prefs::HasKey("r"));
    EXPECT_EQ(prefs().SaveCount(), 0);
    int value = 0;
    EXPECT_FALSE(service.TryGet("r", value));
    // Neither the tree nor the store holds the value any more, so the default 11 is taken. A
    // leftover in either place would give 4.
    EXPECT_EQ(service.Get("r", 11), 11);
}

TEST_F(DataStateServiceTest, ACorruptStoredDateOrJsonAnswersTheDefaultAndIsKeptAside) {
    Engine::Prefs::SetString("when", "yesterday");
    Engine::Prefs::SetString("progress", "{\"level\":");
    const DateTime fallback(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(service.Get("when", fallback), fallback);
    EXPECT_EQ(service.Get("progress", Progress{1, "plain"}), (Progress{1, "plain"}));
    // The unreadable text is copied to the key with ".corrupt" added, so answering with the
    // default doesn't lose the original data.
    EXPECT_EQ(Engine::Prefs::GetString("when.corrupt"), "yesterday");
    EXPECT_EQ(Engine::Prefs::GetString("progress.corrupt"), "{\"level\":");
    EXPECT_TRUE(log().ContainsError("when"));
    EXPECT_TRUE(log().ContainsError("progress"));
}

TEST_F(DataStateServiceTest, AskingForAnotherTypeThanTheOneHeldIsAnInvalidCast) {
    service.Set("n", 1, false);
    std::string text;
    EXPECT_THROW(service.TryGet("n", text), System::InvalidCastException);
    EXPECT_THROW(service.Get("n", std::string()), System::InvalidCastException);
    // Not even a number is converted: an int held in the tree can't be read as a float.
    EXPECT_THROW(service.Get("n", 1.0f), System::InvalidCastException);
    // The refused requests must leave the held value and its type as they were.
    EXPECT_EQ(service.Get("n", 0), 1);
}

TEST_F(DataStateServiceTest, InstanceMakesOneServiceAndRegistersIt) {
    auto first = DataStateService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DataStateService::Instance(), first);
    EXPECT_EQ(Services::GetService<IDataStateService>(), first);
}

TEST_F(DataStateServiceTest, OneTreeWhenInstanceIsAskedBeforeTheQueue) {
    // Puts a value into the tree before the queue runs. If the queue made a second service, the
    // read of "early" would give 0.
    DataStateService::Instance()->Set("early", 1, false);
    RunQueue();
    auto registered = Services::GetService<IDataStateService>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->Get("early", 0), 1);
    registered->Set("late", 2, false);
    // Checks the other direction, so a one-time copy between two trees would not pass.
    EXPECT_EQ(DataStateService::Instance()->Get("late", 0), 2);
}

TEST_F(DataStateServiceTest, OneTreeWhenTheQueueRunsFirst) {
    RunQueue();
    auto registered = Services::GetService<IDataStateService>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(DataStateService::Instance(), registered);
    registered->Set("v", 3, false);
    EXPECT_EQ(DataStateService::Instance()->Get("v", 0), 3);
}

TEST_F(DataStateServiceTest, InitializeServiceCompletesAtOnceWithOrWithoutACallback) {
    auto made = std::make_shared<DataStateService>();
    int completed = 0;
    made->InitializeService(
        Services::Container(), [&] { ++completed; }, nullptr);
    // The callback has run by the time the call returns, so nothing needs to be pumped or awaited.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(DataStateService::Instance(), made);
    auto second = std::make_shared<DataStateService>();
    second->InitializeService(Services::Container(), nullptr, nullptr);
    // The first initialized service stays the instance; a later one doesn't replace it, and its
    // null callback is simply skipped.
    EXPECT_EQ(DataStateService::Instance(), made);
}

}  // namespace
