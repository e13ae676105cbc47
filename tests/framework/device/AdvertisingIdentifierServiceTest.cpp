/*
 * Tests how AdvertisingIdentifierService chooses, withholds and caches the advertising id. Small
 * doubles of the privacy manager and the store four services go into the static Services registry,
 * while Phone supplies the native answer and counts the calls made for it. A service is built for
 * one store target, is given consent, and is then asked through a callback. Consent counts only
 * while a privacy manager is registered, so registration has to come before SetUserConsent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/java/Phone.h"
#include "framework/core/contracts/IPrivacyManager.h"
#include "framework/core/contracts/IStoreFourServices.h"
#include "framework/core/device/AdvertisingIdentifierService.h"
#include "framework/core/locator/Services.h"
#include "tests/support/EngineFixture.h"

namespace AdvertisingIdTests {
namespace Abstraction = Modules::General::Abstraction;

// Its answers are fixed and its callback is dropped, because the tests need no more than the
// presence of a privacy manager in the registry.
class Privacy : public Abstraction::IPrivacyManager {
public:
    bool IsPrivacyButtonAvailable() const override { return false; }
    bool WasPersonalDataDeleted() const override { return false; }
    void WasPersonalDataDeleted(bool) override {}
    void GetTermsAndPolicyURI(System::Action<bool, std::string>) override {}
};

// Answers the id it was built with, so a test can tell this source from the native one. Both
// callbacks of InitializeService stay uncalled, so nothing may wait for its completion.
class StoreFour : public Abstraction::IStoreFourServices {
public:
    explicit StoreFour(std::string id) : id_(std::move(id)) {}
    std::string GetAdvertisingIdentifier() override { return id_; }
    void InitializeService(const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>&, CompleteCallback,
                           ErrorCallback) override {}

private:
    std::string id_;
};

}  // namespace AdvertisingIdTests

CREAMLINE_DECLARE_TYPE(AdvertisingIdTests::Privacy);
CREAMLINE_DECLARE_TYPE(AdvertisingIdTests::StoreFour);

// Declares which contract the double implements. The tests register it under that same interface.
CREAMLINE_TYPE(AdvertisingIdTests::Privacy, "AdvertisingIdTests.Privacy") {
    b.Implements<Modules::General::Abstraction::IPrivacyManager>();
}
CREAMLINE_TYPE(AdvertisingIdTests::StoreFour, "AdvertisingIdTests.StoreFour") {
    b.Implements<Modules::General::Abstraction::IStoreFourServices>();
}

namespace AdvertisingIdTests {
namespace {

using Engine::Phone;
using Modules::Atrium::AndroidTarget;
using Modules::General::AdvertisingIdentifierService;
using Modules::General::Services;

constexpr const char* kZero = AdvertisingIdentifierService::DefaultAdvertisingId;
constexpr const char* kStoreTwo = AdvertisingIdentifierService::GetStoreTwoAdvertisingIdMethodName;

class AdvertisingIdentifierServiceTest : public Testing::EngineFixture {
protected:
    // The registry is static and outlives a test, so it is emptied on both sides of each one. The
    // base fixture is set up first and torn down last, which keeps it in place while the registry
    // is cleared.
    void SetUp() override {
        EngineFixture::SetUp();
        Services::Reset();
    }
    void TearDown() override {
        Services::Reset();
        EngineFixture::TearDown();
    }

    static void RegisterPrivacy() {
        Services::CreateServiceSingleton<Abstraction::IPrivacyManager, Privacy>(std::make_shared<Privacy>());
    }

    // Works only because the service answers within the call: the lambda writes to a local by
    // reference. The optional tells a missing answer, which fails the test, from an empty id,
    // which is a valid result here.
    static std::string Ask(AdvertisingIdentifierService& service, bool reset = false) {
        std::optional<std::string> id;
        service.GetAdvertisingIdentifier(System::Action<std::string>([&](std::string answer) { id = answer; }), reset);
        EXPECT_TRUE(id.has_value());
        return id.value_or("");
    }
};

// Each case starts with an empty registry and a new service, so no id or registration carries over
// from the one before.
TEST_F(AdvertisingIdentifierServiceTest, TheIdFollowsTheStoreTargetOnceConsented) {
    const std::string storeTwoId = Phone::CurrentFacts().storeTwoAdvertisingId;
    const struct {
        const char* name;
        AndroidTarget target;
        std::optional<std::string> storeFourAnswer;
        std::string expected;
    } cases[] = {
        {"main store", AndroidTarget::MainStore, std::nullopt, kZero},
        {"store two asks the native library", AndroidTarget::StoreTwo, std::nullopt, storeTwoId},
        {"store four without its services", AndroidTarget::StoreFour, std::nullopt, kZero},
        {"store four with its services", AndroidTarget::StoreFour, "store-four-id", "store-four-id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Reset();
        RegisterPrivacy();
        // An absent answer means the services are not registered at all. That is how the third
        // case reaches the default id although its target is store four.
        if (c.storeFourAnswer)
            Services::CreateServiceSingleton<Abstraction::IStoreFourServices, StoreFour>(
                std::make_shared<StoreFour>(*c.storeFourAnswer));
        AdvertisingIdentifierService service(c.target);
        service.SetUserConsent(true);
        EXPECT_EQ(Ask(service), c.expected);
    }
}

TEST_F(AdvertisingIdentifierServiceTest, WithoutConsentThePlatformIsNotAskedAndNothingIsCached) {
    AdvertisingIdentifierService service(AndroidTarget::StoreTwo);
    service.SetUserConsent(true);  // no privacy manager registered: no consent
    EXPECT_EQ(Ask(service), kZero);
    RegisterPrivacy();
    service.SetUserConsent(false);
    // The consent given earlier had no privacy manager behind it; now the manager exists but
    // consent is refused. Either one missing is enough for the default id.
    EXPECT_EQ(Ask(service), kZero);
    EXPECT_EQ(Phone::CallCount(kStoreTwo), 0);
    service.SetUserConsent(true);
    // Had one of the two default answers been cached, this request would return it instead of the
    // native id.
    EXPECT_EQ(Ask(service), Phone::CurrentFacts().storeTwoAdvertisingId);
    EXPECT_EQ(Phone::CallCount(kStoreTwo), 1);
}

TEST_F(AdvertisingIdentifierServiceTest, TheCacheAnswersUntilAResetAsksAgain) {
    RegisterPrivacy();
    AdvertisingIdentifierService service(AndroidTarget::StoreTwo);
    service.SetUserConsent(true);
    int completed = 0;
    // Initialization fetches the id itself before it reports completion, so the native count is
    // already 1 and the plain request that follows is served from the cache.
    service.InitializeService(nullptr, System::Action<>([&] { ++completed; }), {});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Phone::CallCount(kStoreTwo), 1);
    Ask(service);
    EXPECT_EQ(Phone::CallCount(kStoreTwo), 1);
    Phone::Facts facts = Phone::CurrentFacts();
    // The native id changes behind the cache, so the reset request can return the new one only by
    // asking again.
    facts.storeTwoAdvertisingId = "renewed-id";
    Phone::SetFacts(facts);
    EXPECT_EQ(Ask(service, true), "renewed-id");
    EXPECT_EQ(Phone::CallCount(kStoreTwo), 2);
    // The cached id lets the task finish before it is returned, so reading its result here does
    // not block.
    auto task = service.GetAdvertisingIdentifierAsync(5, false);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "renewed-id");
    // An empty answer counts as no id: the next request asks again.
    facts.storeTwoAdvertisingId = "";
    Phone::SetFacts(facts);
    EXPECT_EQ(Ask(service, true), "");
    Ask(service);
    // Two calls were counted before. The reset adds the third, and the plain request after it adds
    // the fourth because the empty id was not taken as cached.
    EXPECT_EQ(Phone::CallCount(kStoreTwo), 4);
}

}  // namespace
}  // namespace AdvertisingIdTests
