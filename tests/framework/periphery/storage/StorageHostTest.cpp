/*
 * Tests the storage service inside a running application host: which service a platform gets, when
 * it starts and saves among the lifecycle handlers, how the configuration replaces its parts, and
 * how a model's singleton finds its source. Handlers and scripted sources append to one shared
 * journal, so a single comparison shows the order of events across both. A typical test builds a
 * host, runs it through the fixture, adds its handlers or sources and clears the journal, so that
 * only the events it triggers itself are left to compare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/java/Phone.h"
#include "framework/core/container/ServiceDescriptorExtensions.h"
#include "framework/periphery/hosting/AppHost.h"
#include "framework/periphery/hosting/CommonAppHostBuilder.h"
#include "framework/periphery/hosting/IAppHostPlugin.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcherExtensions.h"
#include "framework/periphery/serialization/StandardJsonSerializer.h"
#include "framework/periphery/storage/DataModelClass.h"
#include "framework/periphery/storage/DataSourceFactory.h"
#include "framework/periphery/storage/FileSystemDataSource.h"
#include "framework/periphery/storage/InMemoryKeyValueStorage.h"
#include "framework/periphery/storage/KeyValueDataSource.h"
#include "framework/periphery/storage/StorageServiceAndroid.h"
#include "framework/periphery/storage/StorageServiceGeneric.h"
#include "framework/periphery/storage/StorageServicePlugin.h"
#include "framework/periphery/storage/StorageServicePluginExtension.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/hosting/FakeStorageService.h"
#include "tests/framework/periphery/lifecycle/RecordingHandler.h"
#include "tests/framework/periphery/storage/ScriptedSource.h"
#include "tests/framework/periphery/storage/StorageFixture.h"
#include "tests/framework/periphery/storage/StorageModels.h"

namespace {

using namespace Modules::Atrium;
using namespace Modules::Atrium::Storage;
using Hosting::AppHost;
using Hosting::AppHostLayer;
using LifecycleTests::RecordingHandler;
using StorageTests::Progress;
using StorageTests::ScriptedSource;
namespace fs = std::filesystem;

// A factory whose default sources keep their models in one memory storage.
class MemoryFactory final : public DataSourceFactory {
public:
    // Ignores the folder and scope it is given and stores under the fixed key "memory". Two models
    // made by one factory would overwrite each other, so a test should use it for one model only.
    std::shared_ptr<IDataSource<>> CreateDefaultFileSystemDataSource(const DataModelClass& model, std::string identifier,
                                                                    std::string, StorageScope) override {
        ++made;
        return model.NewKeyValueDataSource(std::move(identifier), "memory", storage,
                                           std::make_shared<Serialization::StandardJsonSerializer>());
    }

    std::shared_ptr<InMemoryKeyValueStorage> storage = std::make_shared<InMemoryKeyValueStorage>();
    int made = 0;
};

// A plug-in that asks for the singleton while the host starts, and keeps what that threw.
class EarlyReader final : public Hosting::IAppHostPlugin {
public:
    AppHostLayer Layer() const override { return AppHostLayer::PostInternal; }
    void Setup(Hosting::IAppHostBuilder&) override {}
    System::Task<> ConfigureAsync(const std::shared_ptr<Hosting::IAppHost>&) override {
        return System::Task<>::CompletedTask();
    }
    System::Task<> RunAsync(const std::shared_ptr<Hosting::IAppHost>&) override {
        // The refusal is kept instead of thrown on, so the host's run completes and the test can
        // read the message afterwards. If nothing is thrown, the text stays empty and the test's
        // comparison fails.
        try {
            Progress::Instance();
        } catch (const System::InvalidOperationException& error) {
            refusal = error.Message();
        }
        return System::Task<>::CompletedTask();
    }

    std::string refusal;
};

class StorageHostTest : public StorageTests::StorageFixture {
protected:
    std::shared_ptr<RecordingHandler> Handler(const std::string& name) {
        return std::make_shared<RecordingHandler>(name, journal);
    }
    std::shared_ptr<ScriptedSource> Journaled(const std::string& identifier) {
        auto source = std::make_shared<ScriptedSource>(identifier);
        source->Load();
        // The identifier is captured by value, because the callback runs long after this call has
        // returned.
        source->whenSaved = [this, identifier] { journal->push_back(identifier + ".save"); };
        return source;
    }

    RecordingHandler::Journal journal = LifecycleTests::NewJournal();
};

TEST_F(StorageHostTest, TheDefaultHostRunsTheStorageServiceBeforeLaunch) {
    auto builder = AppHost::CreateDefault();
    auto handler = Handler("app");
    std::shared_ptr<IStorageService> atLaunch;
    handler->whenHeard = [&] {
        // The callback runs at each event the handler hears; the check keeps the service seen at
        // the first one, which is the launch and not the resume.
        if (!atLaunch) atLaunch = AppHost::Instance()->StorageService();
    };
    builder->AddAppLifecycleHandler(handler);
    auto host = Run(*builder);
    EXPECT_EQ(*journal, (std::vector<std::string>{"app.launch", "app.resume"}));
    ASSERT_NE(atLaunch, nullptr);
    EXPECT_NE(atLaunch->DataSources(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Storage::DataSourceFactory>(atLaunch->DataSourceFactory()), nullptr);
    // The test sets no platform, so this is the service chosen for the fixture's default one.
    EXPECT_NE(std::dynamic_pointer_cast<StorageServiceAndroid>(atLaunch), nullptr);
    EXPECT_EQ(host->StorageService(), atLaunch);

    auto service = std::dynamic_pointer_cast<StorageServiceBase>(atLaunch);
    Hosting::IAppLifecycleDispatcher::DescriptorPtr descriptor;
    // The service is itself a lifecycle handler; its layer and order decide when its saves happen
    // during a pause.
    ASSERT_TRUE(host->AppLifecycleDispatcher()->TryGetDescriptor(service, descriptor));
    EXPECT_EQ(descriptor->Layer(), AppHostLayer::PostInternal);
    EXPECT_EQ(descriptor->Order(), -1000);
    // The callback refers to locals of this test, while the host keeps the handler until TearDown
    // quits it. Left in place, it would run after those locals are gone.
    handler->whenHeard = nullptr;
}

TEST_F(StorageHostTest, ThePlatformChoosesTheServiceAndBothFindTheSameRoots) {
    const Engine::RuntimePlatform platforms[] = {Engine::RuntimePlatform::Android, Engine::RuntimePlatform::LinuxEditor};
    std::vector<std::string> roots;
    for (const Engine::RuntimePlatform platform : platforms) {
        Engine::Application::SetPlatform(platform);
        auto host = RunDefaultHost();
        // Both casts are tried on each platform, so the test also shows that neither service
        // passes for the other.
        const bool android = std::dynamic_pointer_cast<StorageServiceAndroid>(host->StorageService()) != nullptr;
        const bool generic = std::dynamic_pointer_cast<StorageServiceGeneric>(host->StorageService()) != nullptr;
        EXPECT_EQ(android, platform == Engine::RuntimePlatform::Android);
        EXPECT_EQ(generic, platform != Engine::RuntimePlatform::Android);
        roots.push_back(host->StorageService()->GetScopeLocation(StorageScope::Roaming));
        roots.push_back(host->StorageService()->GetScopeLocation(StorageScope::Cache));
        // Ends this host before the next turn of the loop runs another one.
        host->ProcessAppQuit();
    }
    // Roaming and cache for Android come first, then the same two for the other platform, and the
    // pairs must be equal.
    EXPECT_EQ(roots, (std::vector<std::string>{(DataFolder() / "Roaming").string(), (DataFolder() / "cache").string(),
                                               (DataFolder() / "Roaming").string(), (DataFolder() / "cache").string()}));
    // One call in total, over two hosts and four lookups.
    EXPECT_EQ(Engine::Phone::CallCount("getInternalStoragePath"), 1);
}

TEST_F(StorageHostTest, ApplicationHandlersHearThePauseBeforeTheSaveAndInternalOnesAfter) {
    auto builder = AppHost::CreateDefault();
    builder->AddAppLifecycleHandler(Handler("app"));
    auto host = Run(*builder);
    Hosting::Add(*host->AppLifecycleDispatcher(), Handler("pre"), AppHostLayer::PreApplication);
    Hosting::Add(*host->AppLifecycleDispatcher(), Handler("internal"), AppHostLayer::Internal);
    // Shares the storage service's layer but has the lower order, -2000 against -1000. The pause
    // runs from high order to low, so this handler hears it after the saves.
    Hosting::Add(*host->AppLifecycleDispatcher(), Handler("below"), AppHostLayer::PostInternal, -2000);
    host->StorageService()->DataSources()->Add(Journaled("first"));
    host->StorageService()->DataSources()->Add(Journaled("second"));
    // Drops the launch and resume that "app" heard while the host started.
    journal->clear();

    Engine::Player::SetPaused(true);
    // The pause passes through the application layers first, then the storage service, which saves
    // its sources in the order they were added, and reaches the internal layer last.
    EXPECT_EQ(*journal, (std::vector<std::string>{"app.pause", "pre.pause", "first.save", "second.save", "below.pause",
                                                  "internal.pause"}));
    EXPECT_TRUE(ErrorLines().empty());
}

// A failing save does not hide the pause from the handlers after the storage service, and the
// pass's error reaches the engine's log through the host's component.
TEST_F(StorageHostTest, AFailedSaveDuringThePauseIsLoggedAndEveryHandlerHearsThePause) {
    auto builder = AppHost::CreateDefault();
    auto host = Run(*builder);
    Hosting::Add(*host->AppLifecycleDispatcher(), Handler("internal"), AppHostLayer::Internal);
    auto failing = Journaled("failing");
    failing->fail = true;
    host->StorageService()->DataSources()->Add(failing);
    host->StorageService()->DataSources()->Add(Journaled("other"));
    journal->clear();

    Engine::Player::SetPaused(true);
    // "failing.save" is present because the scripted source runs its callback before it throws.
    // The second source is still saved, and the internal handler still hears the pause.
    EXPECT_EQ(*journal, (std::vector<std::string>{"failing.save", "other.save", "internal.pause"}));
    EXPECT_TRUE(log().Contains(Engine::LogType::Exception, "failing cannot save"));
    // The host counts as paused although the pass ended with an error; otherwise the resume below
    // would have nothing to undo.
    EXPECT_TRUE(host->IsPaused());
    journal->clear();
    Engine::Player::SetPaused(false);
    // Resuming saves nothing; only the handler has an entry.
    EXPECT_EQ(*journal, (std::vector<std::string>{"internal.resume"}));
}

TEST_F(StorageHostTest, APauseWithNoSourcesDoesNothing) {
    auto host = RunDefaultHost();
    // Forgets what the start of the host did, so the count below covers the pause alone.
    prefs().ResetCounts();
    host->ProcessAppPause();
    EXPECT_TRUE(host->IsPaused());
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(prefs().SaveCount(), 0);
    // Neither the start nor an empty pause may create the folder.
    EXPECT_FALSE(fs::exists(DataFolder() / "Roaming"));
}

TEST_F(StorageHostTest, TheConfigurationCanReplaceTheFactoryAndRegisterSourcesBeforeTheRun) {
    auto builder = AppHost::CreateDefault();
    auto factory = std::make_shared<MemoryFactory>();
    auto early = Journaled("early");
    // The changes are made on the builder, before the host is built, so the service already starts
    // with this factory and this source.
    Storage::ConfigureStorageService(*builder, [&](StorageServiceConfig& config) {
        config.SetDataSourceFactory(factory);
        config.DataSources()->Add(early);
    });
    auto host = Run(*builder);
    EXPECT_EQ(host->StorageService()->DataSourceFactory(), factory);
    // The conversion selects the overload that looks for a source object; Contains also accepts an
    // identifier.
    EXPECT_TRUE(host->StorageService()->DataSources()->Contains(IDataSourceHub::DataSourcePtr(early)));

    // the singleton's default source comes from the replacement
    Progress::Instance()->level = 4;
    EXPECT_EQ(factory->made, 1);
    auto source = host->StorageService()->DataSources()->GetDataSource("Progress");
    EXPECT_NE(std::dynamic_pointer_cast<KeyValueDataSource<Progress>>(source), nullptr);
    host->ProcessAppPause();
    // The pause saved the singleton's source through the replacement: level 4 went into the memory
    // storage and no file was involved.
    EXPECT_EQ(factory->storage->Get("memory"), R"({"level":4})");
    // The singleton is reached through a static call, so it is closed here rather than left for a
    // later test in the same process.
    Progress::Instance()->Close();
}

TEST_F(StorageHostTest, ConfiguringNeedsTheStoragePlugin) {
    // A bare builder, unlike the one from CreateDefault, has no storage plug-in yet.
    Hosting::CommonAppHostBuilder builder;
    EXPECT_THROW(Storage::ConfigureStorageService(builder, [](StorageServiceConfig&) {}), System::InvalidOperationException);
    Storage::AddStorageService(builder);
    bool configured = false;
    Storage::ConfigureStorageService(builder, [&](StorageServiceConfig&) { configured = true; });
    // No host has been built at this point, so the callback must have run during the configuring
    // call itself.
    EXPECT_TRUE(configured);
}

TEST_F(StorageHostTest, ARegisteredServiceOfAnotherKindIsRefusedByTheRun) {
    Hosting::CommonAppHostBuilder builder;
    auto host = builder.Build();
    // Takes the place of the storage service in the container before the plug-in runs, so the
    // plug-in meets a service that is not of the kind it works with.
    Ioc::AddSingletonService<HostingTests::FakeStorageService, IStorageService>(*host->ServiceContainer());
    StorageServicePlugin plugin(std::make_shared<StorageServiceConfig>());
    // The plug-in is run by hand, without the fixture's Run. The exception has to leave the call
    // directly, since the returned task is not looked at.
    EXPECT_THROW(plugin.RunAsync(host), System::InvalidCastException);
}

TEST_F(StorageHostTest, TheSingletonIsLoadedOnceAndAgainAfterClose) {
    try {
        // The fixture has detached the host, so the singleton has nowhere to get its source from
        // and must say so with the model's name.
        Progress::Instance();
        FAIL() << "no host is active";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Unable to get the instance of data model 'StorageTests.Progress': no application host is active.");
    }
    auto host = RunDefaultHost();
    const std::shared_ptr<Progress> first = Progress::Instance();
    // The second call returns the same object and does not load again.
    EXPECT_EQ(Progress::Instance(), first);
    const auto hub = host->StorageService()->DataSources();
    const auto source = hub->GetDataSource("Progress");
    ASSERT_NE(std::dynamic_pointer_cast<FileSystemDataSource<Progress>>(source), nullptr);
    // Changed in memory only; the value reaches the file through Close.
    first->level = 9;

    first->Close();
    EXPECT_FALSE(hub->Contains("Progress"));
    EXPECT_TRUE(fs::exists(DataFolder() / "Roaming" / "Progress.dat"));
    const std::shared_ptr<Progress> second = Progress::Instance();
    EXPECT_NE(second, first);
    // The value 9 comes back in a different object, so it was read from the file that Close had
    // written.
    EXPECT_EQ(second->level, 9);
    // The old source and model are still held by this test, so new objects cannot reuse their
    // addresses and the inequality proves that they were made anew.
    EXPECT_NE(hub->GetDataSource("Progress"), source);
    EXPECT_EQ(second->DataSource(), hub->GetDataSource("Progress"));
    second->Close();
}

TEST_F(StorageHostTest, TheSingletonWaitsForTheStorageServiceToStart) {
    Hosting::CommonAppHostBuilder builder;
    auto early = std::make_shared<EarlyReader>();
    builder.AddPlugin(early);  // run after the storage plug-in is configured, before it runs
    Storage::AddStorageService(builder);
    Run(builder);
    // A host is already active here, so the message differs from the one given without a host.
    EXPECT_EQ(early->refusal,
              "Unable to get the instance of data model 'StorageTests.Progress': the storage service has not started.");
}

TEST_F(StorageHostTest, TheSingletonTakesARegisteredSourceOrRefusesOneOfAnotherModel) {
    auto host = RunDefaultHost();
    const auto hub = host->StorageService()->DataSources();
    // The identifier "Progress" is what the singleton looks up in the hub; the lower-case
    // "progress" is merely the key inside the storage.
    auto mine = std::make_shared<KeyValueDataSource<Progress>>("Progress", "progress", std::make_shared<InMemoryKeyValueStorage>(),
                                                               std::make_shared<Serialization::StandardJsonSerializer>());
    hub->Add(mine);
    // The registered source is used as it is, and no default file source is made beside it.
    EXPECT_EQ(Progress::Instance()->DataSource(), mine);
    // Closing takes the source out of the hub, which frees the identifier for the next one.
    Progress::Instance()->Close();

    // The identifier matches, but this source holds profiles, so the singleton refuses it instead
    // of replacing it with a default source.
    hub->Add(std::make_shared<ScriptedSource>("Progress"));
    EXPECT_THROW(Progress::Instance(), System::InvalidCastException);
}

}  // namespace
