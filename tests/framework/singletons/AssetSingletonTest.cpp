/*
 * Exercises settings singletons that load from the Engine::Resources store under their class name,
 * a build-info dictionary read from a text resource, and a cache of parked callbacks. A fixture
 * test puts an asset in the store, reads it through the static accessors and checks which object
 * or default comes back. The store and the per-class caches are shared by the whole process, so
 * the fixture clears them before and after each test. Within one test, an asset added after the
 * first read shows up only once ResetCache() has been called for that class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "framework/core/singletons/AssetSingleton.h"
#include "framework/core/singletons/BuildInfo.h"
#include "framework/core/singletons/CallbackCache.h"
#include "framework/core/singletons/TargetSettings.h"
#include "runtime/Exceptions.h"

using namespace Modules::General;

namespace SingletonTests {

// The member initialisers are the defaults a missing asset falls back to, so the tests below
// expect cooldown 7 and url "default" when nothing usable is stored.
struct RateSettings : AssetSingleton<RateSettings> {
    int cooldown = 7;
    std::string url = "default";
};
// Has to stand in the same namespace as the struct, because the JSON library finds the generated
// functions by argument-dependent lookup. With the default variant, a key absent from the JSON
// takes its value from a default-constructed object.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RateSettings, cooldown, url)

struct OtherSettings : AssetSingleton<OtherSettings> {
    int value = 1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OtherSettings, value)

// A settings class refined for one build: still a RateSettings.
struct StoreRateSettings : RateSettings {
    std::string store = "two";
};
// Adds nothing to its base: only its type matters, as an asset that is an OtherSettings but not a
// RateSettings.
struct OtherStoreSettings : OtherSettings {};

}  // namespace SingletonTests

using SingletonTests::OtherSettings;
using SingletonTests::OtherStoreSettings;
using SingletonTests::RateSettings;
using SingletonTests::StoreRateSettings;

class AssetSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Clearing the store alone is not enough: a cache that is still filled would hand the next
    // test the previous test's object. A new settings class used in these tests needs its own line
    // here.
    static void Reset() {
        Engine::Resources::Reset();
        RateSettings::ResetCache();
        OtherSettings::ResetCache();
        TargetSettings::ResetCache();
        BuildInfo::ResetCache();
    }
};

TEST_F(AssetSingletonTest, LoadsTheAssetNamedAfterTheClassOnce) {
    auto authored = std::make_shared<RateSettings>();
    authored->cooldown = 30;
    Engine::Resources::Add("RateSettings", authored);
    EXPECT_EQ(RateSettings::FileName(), "RateSettings");
    EXPECT_TRUE(RateSettings::DoesInstanceExist());
    // Compares pointers, so the stored object itself must come back and not an equal copy.
    EXPECT_EQ(RateSettings::Instance(), authored);
    // Cached: a later change in the store is not seen.
    Engine::Resources::Remove("RateSettings");
    EXPECT_EQ(RateSettings::Instance(), authored);
    EXPECT_EQ(RateSettings::Instance()->cooldown, 30);
}

TEST_F(AssetSingletonTest, MissingAssetBecomesDefaultsAndStaysCached) {
    EXPECT_FALSE(RateSettings::DoesInstanceExist());
    auto settings = RateSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->cooldown, 7);
    EXPECT_EQ(settings->url, "default");
    // The default made by Instance() now counts as existing, although the store still holds no
    // asset. The same question gave false before the first read.
    EXPECT_TRUE(RateSettings::DoesInstanceExist());
    // An asset that appears later does not replace the default for this run.
    Engine::Resources::Add("RateSettings", std::make_shared<RateSettings>());
    EXPECT_EQ(RateSettings::Instance(), settings);
}

TEST_F(AssetSingletonTest, AssetOfAnotherTypeUnderTheNameCountsAsMissing) {
    Engine::Resources::Add("RateSettings", std::make_shared<OtherSettings>());
    EXPECT_FALSE(RateSettings::DoesInstanceExist());
    // The wrong type does not raise an error; the result is the same default of 7 as with an empty
    // store.
    EXPECT_EQ(RateSettings::Instance()->cooldown, 7);
}

TEST_F(AssetSingletonTest, AssetOfASubclassIsTakenAsTheSettings) {
    auto refined = std::make_shared<StoreRateSettings>();
    refined->cooldown = 12;
    Engine::Resources::Add("RateSettings", refined);
    EXPECT_TRUE(RateSettings::DoesInstanceExist());
    std::shared_ptr<RateSettings> settings = RateSettings::Instance();
    // Same address after the cast to the base, so the refined object is shared as it is and not
    // sliced into a plain RateSettings.
    EXPECT_EQ(settings.get(), static_cast<RateSettings*>(refined.get()));
    EXPECT_EQ(settings->cooldown, 12);

    // A subclass of another settings class is still another type.
    Engine::Resources::Add("OtherSettings", std::make_shared<StoreRateSettings>());
    Engine::Resources::Add("RateSettings", std::make_shared<OtherStoreSettings>());
    // RateSettings still caches the refined object from above, which would make the check below
    // true. OtherSettings has not been read in this test, so its cache is still empty.
    RateSettings::ResetCache();
    EXPECT_FALSE(OtherSettings::DoesInstanceExist());
    EXPECT_FALSE(RateSettings::DoesInstanceExist());
}

TEST_F(AssetSingletonTest, TargetSettingsChoosesTheStoresRecord) {
    // Each record gets a different identifier, so the string that comes back tells which record
    // was chosen.
    auto settings = std::make_shared<TargetSettings>();
    settings->androidSettings.applicationIdentifier = "com.main";
    settings->storeTwoSettings.applicationIdentifier = "com.two";
    settings->storeFourSettings.applicationIdentifier = "com.four";
    settings->iosSettings.applicationIdentifier = "com.ios";
    settings->androidSettings.versionName = "1.2.3";
    Engine::Resources::Add("TargetSettings", settings);

    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "com.main");
    EXPECT_EQ(TargetSettings::VersionName(), "1.2.3");
    using Modules::Atrium::AndroidTarget;
    EXPECT_EQ(settings->SettingsFor(AndroidTarget::StoreTwo).applicationIdentifier, "com.two");
    EXPECT_EQ(settings->SettingsFor(AndroidTarget::StoreFour).applicationIdentifier, "com.four");
    // A target without a record of its own throws instead of falling back to the main Android
    // record.
    EXPECT_THROW(settings->SettingsFor(AndroidTarget::StoreThree), System::NotImplementedException);
    EXPECT_THROW(settings->SettingsFor(AndroidTarget::None), System::NotImplementedException);
}

TEST_F(AssetSingletonTest, BuildInfoReadsItsTextResourceOnce) {
    EXPECT_FALSE(BuildInfo::IsDebugBuild());
    EXPECT_FALSE(BuildInfo::IsUaBuild());
    EXPECT_FALSE(BuildInfo::IsChinaBuild());
    // With no resource stored, a lookup gives an empty string, the same answer as for a key
    // missing from a loaded dictionary.
    EXPECT_EQ(BuildInfo::GetInfoByKey("BuildNumber"), "");
    EXPECT_TRUE(BuildInfo::BuildInfoDictionary().empty());

    // The reads above ran while the resource was absent. Dropping the cache makes the next read
    // take the text added below.
    BuildInfo::ResetCache();
    Engine::Resources::Add("BuildInfo", std::make_shared<Engine::TextAsset>(
                                            "BuildInfo", R"({"BuildNumber": "42", "GitBranch": "main"})"));
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "42");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BranchKey), "main");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::GitCommitHashKey), "");

    BuildInfo::ResetCache();
    // Well-formed JSON, but an array has no keys to build a dictionary from, so reading it must
    // throw and not yield an empty result.
    Engine::Resources::Add("BuildInfo", std::make_shared<Engine::TextAsset>("BuildInfo", "[1, 2]"));
    EXPECT_ANY_THROW(BuildInfo::BuildInfoDictionary());
}

TEST(CallbackCacheTest, ParkedCallbacksRunOncePerKey) {
    CallbackCache<int> cache;
    std::vector<std::string> calls;
    System::Action<int> first([&](int v) { calls.push_back("first " + std::to_string(v)); });
    System::Action<int> second([&](int v) { calls.push_back("second " + std::to_string(v)); });

    cache.AddCallback("k", first);
    cache.AddCallback("k", first);  // parked once
    cache.AddCallback("k", second);
    cache.AddCallback("other", second);
    EXPECT_TRUE(cache.DoesCallersExist("k"));

    // The 5 reaches both callbacks in the order they were added, and the key is emptied by the
    // call. The 6 therefore finds nobody and the result is false.
    EXPECT_TRUE(cache.Call("k", 5));
    EXPECT_FALSE(cache.Call("k", 6));
    EXPECT_FALSE(cache.DoesCallersExist("k"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first 5", "second 5"}));

    // Drops the callback parked under "other" without running it, so the list stays at 2 entries.
    // Removing a key that was never added does nothing.
    cache.RemoveAll("other");
    cache.RemoveAll("absent");
    EXPECT_FALSE(cache.Call("other", 1));
    EXPECT_EQ(calls.size(), 2u);
}
