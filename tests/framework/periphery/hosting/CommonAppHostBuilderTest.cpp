/*
 * Checks what the builder accepts before Build and what it passes on to the host. Container and
 * event aggregator can be swapped only while they are unused, so the replacements have to come
 * before any registration or subscription. Handlers and plug-ins are taken in as they are added,
 * and the built host shares the builder's container, aggregator and dispatcher. Refusals are
 * compared by their full message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceDescriptorExtensions.h"
#include "framework/periphery/hosting/AppHost.h"
#include "framework/periphery/hosting/CommonAppHostBuilder.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/hosting/FakeStorageService.h"
#include "tests/framework/periphery/hosting/SpyPlugin.h"
#include "tests/framework/periphery/lifecycle/RecordingHandler.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Atrium::Hosting;
using namespace HostingTests;
namespace Ioc = Modules::Atrium::Ioc;

// An event type without data, needed only so that a subscriber can be registered for something.
struct Ping {};

// Returns the message of an InvalidOperationException, or "no refusal" when the call succeeds, so
// that a missing refusal shows up as a readable mismatch. Any other exception passes through and
// fails the test.
template <class F>
std::string RefusalOf(F&& call) {
    try {
        call();
    } catch (const System::InvalidOperationException& error) {
        return error.Message();
    }
    return "no refusal";
}

class CommonAppHostBuilderTest : public Testing::EngineFixture {
protected:
    void TearDown() override {
        // The attached host is static state. It is let go before the engine fixture is taken down,
        // so it cannot reach the next test.
        AppHost::AttachAppHost(nullptr);
        EngineFixture::TearDown();
    }
    Journal journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(CommonAppHostBuilderTest, ContainerCanBeReplacedOnlyBeforeItIsUsed) {
    CommonAppHostBuilder builder;
    auto first = std::make_shared<Ioc::ServiceContainer>();
    builder.SetServiceContainer(first);
    EXPECT_EQ(builder.ServiceContainer(), first);

    // One registration is enough to make the container count as in use. Replacing it now would
    // lose that service, so the builder refuses and keeps the first container.
    Ioc::AddSingletonService<FakeStorageService, Modules::Atrium::Storage::IStorageService>(*first);
    EXPECT_EQ(RefusalOf([&] { builder.SetServiceContainer(std::make_shared<Ioc::ServiceContainer>()); }),
              "Failed to change a ServiceContainer implementation because current implementation is already in use. "
              "To avoid this issue you should call SetServiceContainer on top before any other methods of "
              "IAppHostBuilder.");
    EXPECT_EQ(builder.ServiceContainer(), first);
    // A fresh builder is used because the one above would refuse any container, which would hide
    // the null check.
    EXPECT_THROW(CommonAppHostBuilder().SetServiceContainer(nullptr), System::ArgumentNullException);
}

TEST_F(CommonAppHostBuilderTest, AggregatorCanBeReplacedOnlyBeforeItHasSubscribers) {
    CommonAppHostBuilder builder;
    auto replacement = std::make_shared<Ioc::EventAggregator>();
    builder.SetEventAggregator(replacement);
    EXPECT_EQ(builder.EventAggregator(), replacement);
    // The subscriber goes to the aggregator the builder now holds, and this alone blocks the next
    // replacement. No Ping is published, so the handler does not run.
    replacement->AddSubscriber<Ping>(System::Func<System::Task<>, const Ping&>(
        [](const Ping&) { return System::Task<>::CompletedTask(); }));
    EXPECT_EQ(RefusalOf([&] { builder.SetEventAggregator(std::make_shared<Ioc::EventAggregator>()); }),
              "Failed to change a EventAggregator implementation because current implementation is already in use. "
              "To avoid this issue you should call SetEventAggregator on top before any other methods of "
              "IAppHostBuilder.");
}

TEST_F(CommonAppHostBuilderTest, ASecondBuildIsRefusedByTheContainer) {
    CommonAppHostBuilder builder;
    auto host = builder.Build();
    // The first Build registered the host in the container under its concrete type, so the second
    // one meets that entry. The refusal comes from the container, and the first host keeps working
    // with the builder's objects, as the checks below show.
    EXPECT_EQ(RefusalOf([&] { builder.Build(); }),
              "Unable to add a new service of type 'Modules.Atrium.Hosting.CommonAppHostAndroid'. The service "
              "container already contains a service with the same type.");
    EXPECT_EQ(host->ServiceContainer(), builder.ServiceContainer());
    EXPECT_EQ(host->EventAggregator(), builder.EventAggregator());
    EXPECT_EQ(host->AppLifecycleDispatcher(), builder.AppLifecycleDispatcher());
}

TEST_F(CommonAppHostBuilderTest, HandlersJoinTheApplicationLayerAndPluginsAreSetUpWhenAdded) {
    CommonAppHostBuilder builder;
    auto handler = std::make_shared<LifecycleTests::RecordingHandler>("h", journal);
    builder.AddAppLifecycleHandler(handler);
    // A null handler is skipped, which is why the count below is 1.
    builder.AddAppLifecycleHandler(nullptr);
    Modules::Atrium::Hosting::IAppLifecycleDispatcher::DescriptorPtr descriptor;
    ASSERT_TRUE(builder.AppLifecycleDispatcher()->TryGetDescriptor(handler, descriptor));
    // A handler added through the builder without further arguments gets layer Application and
    // order 0.
    EXPECT_EQ(descriptor->Layer(), AppHostLayer::Application);
    EXPECT_EQ(descriptor->Order(), 0);
    EXPECT_EQ(builder.AppLifecycleDispatcher()->Count(), 1);

    auto plugin = std::make_shared<SpyA>("a", AppHostLayer::Internal, journal);
    builder.AddPlugin(plugin);
    builder.AddPlugin(nullptr);
    // The setup entry is there although Build has not been called, so AddPlugin itself runs the
    // setup. The null plug-in adds nothing.
    EXPECT_EQ(*journal, std::vector<std::string>{"a.setup"});
    EXPECT_EQ(builder.GetPlugin<SpyA>(), plugin);
    EXPECT_EQ(builder.GetPlugin<SpyB>(), nullptr);
    // A different object of the same type is refused before its setup runs. In the other order it
    // would have written "again.setup".
    EXPECT_THROW(builder.AddPlugin(std::make_shared<SpyA>("again", AppHostLayer::Internal, journal)),
                 System::InvalidOperationException);
    EXPECT_EQ(journal->size(), 1u) << "a refused plug-in is not set up";
}

TEST_F(CommonAppHostBuilderTest, StorageServiceIsResolvedOnceAndKept) {
    CommonAppHostBuilder builder;
    int made = 0;
    // A transient service is made anew for each resolution. One construction and the same pointer
    // on both calls therefore prove that the host keeps the first result; a singleton registration
    // could not show this.
    Ioc::AddTransientService<FakeStorageService, Modules::Atrium::Storage::IStorageService>(
        *builder.ServiceContainer(), [&made](Ioc::IServiceProvider&) {
            ++made;
            return std::make_shared<FakeStorageService>();
        });
    auto host = builder.Build();
    auto storage = host->StorageService();
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->GetScopeLocation(Modules::Atrium::Storage::StorageScope::Roaming), "scope1");
    EXPECT_EQ(host->StorageService(), storage);
    EXPECT_EQ(made, 1);
}

}  // namespace
