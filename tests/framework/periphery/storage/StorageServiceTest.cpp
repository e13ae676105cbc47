/*
 * Checks how the Android and generic storage services turn a storage scope into a root path. The
 * tests compare the returned paths with ones built from the fixture's data folder, and count calls
 * to the phone's native methods to see when the Android service asks the phone and when it reuses
 * an answer. Scopes with no root must throw from both services, without a native call or a new
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/java/Phone.h"
#include "framework/periphery/storage/StorageServiceAndroid.h"
#include "framework/periphery/storage/StorageServiceGeneric.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/storage/StorageFixture.h"

namespace {

using namespace Modules::Atrium::Storage;
namespace fs = std::filesystem;

class StorageServiceTest : public StorageTests::StorageFixture {
protected:
    // The cache root comes from the application's temporary path, while other names are joined to
    // the data folder, so "Local" gives the folder Local inside it.
    std::string Expected(const char* root) {
        const std::string text(root);
        if (text == "cache") return Engine::Application::TemporaryCachePath();
        return (DataFolder() / text).string();
    }
};

struct ScopeCase {
    StorageScope scope;
    const char* root;  // "cache", or the folder under the data folder
};

// Both variants give the same roots on the stand-in phone, whose internal storage is the data
// folder and whose cache storage is the data folder's cache.
TEST_F(StorageServiceTest, ScopesMapToTheirRootsOnBothVariants) {
    const ScopeCase cases[] = {
        {StorageScope::Roaming, "Roaming"},
        {StorageScope::Local, "Local"},
        {StorageScope::Cache, "cache"},
    };
    StorageServiceAndroid android;
    StorageServiceGeneric generic;
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(android.GetScopeLocation(c.scope), Expected(c.root));
        EXPECT_EQ(generic.GetScopeLocation(c.scope), Expected(c.root));
    }
    // The cache rows above take their expected value from TemporaryCachePath, so they alone would
    // not show where that path points.
    EXPECT_EQ(Engine::Application::TemporaryCachePath(), (DataFolder() / "cache").string());
}

TEST_F(StorageServiceTest, AndroidAsksTheNativeClassForEachPathOnce) {
    StorageServiceAndroid service;
    for (int i = 0; i < 3; ++i) {
        service.GetScopeLocation(StorageScope::Roaming);
        service.GetScopeLocation(StorageScope::Local);
        service.GetScopeLocation(StorageScope::Cache);
    }
    // Roaming and Local share the internal storage path, so nine lookups make one call for it and
    // one for the cache path.
    EXPECT_EQ(Engine::Phone::CallCount("getInternalStoragePath"), 1);
    EXPECT_EQ(Engine::Phone::CallCount("getCacheStoragePath"), 1);

    // the paths are kept: a later change of the phone's folders is not seen by this service
    const std::string roaming = service.GetScopeLocation(StorageScope::Roaming);
    // The move has to succeed, or the next check would pass without proving that the path was
    // kept.
    ASSERT_TRUE(Engine::Application::SetDataFolder((DataFolder() / "elsewhere").string()));
    EXPECT_EQ(service.GetScopeLocation(StorageScope::Roaming), roaming);
    // a new service asks again
    StorageServiceAndroid second;
    EXPECT_EQ(second.GetScopeLocation(StorageScope::Roaming), (DataFolder() / "elsewhere" / "Roaming").string());
    EXPECT_EQ(Engine::Phone::CallCount("getInternalStoragePath"), 2);
}

TEST_F(StorageServiceTest, AScopeWithoutARootIsRefusedWithItsName) {
    const std::pair<StorageScope, const char*> cases[] = {
        {StorageScope::Undefined, "Unable to determine a root path for storage scope '$Undefined'"},
        {static_cast<StorageScope>(7), "Unable to determine a root path for storage scope '$7'"},
    };
    StorageServiceAndroid android;
    StorageServiceGeneric generic;
    for (const auto& [scope, message] : cases) {
        // The casts give the list one element type, so a single loop covers both services through
        // their base.
        for (StorageServiceBase* service : {static_cast<StorageServiceBase*>(&android), static_cast<StorageServiceBase*>(&generic)}) {
            try {
                service->GetScopeLocation(scope);
                ADD_FAILURE() << "no root for " << message;
            } catch (const System::NotImplementedException& error) {
                EXPECT_EQ(error.Message(), message);
            }
        }
    }
    // The refusal comes before the phone is asked, so the count is still 0 after all four tries.
    EXPECT_EQ(Engine::Phone::CallCount("getInternalStoragePath"), 0);
    EXPECT_FALSE(fs::exists(DataFolder() / "Roaming"));
}

}  // namespace
