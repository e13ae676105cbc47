/*
 * Follows an application host from start-up through pause, resume and quit, mostly by comparing a
 * journal that plug-ins, handlers and event listeners all write to. RunAsync configures and runs
 * the plug-ins layer by layer, then launches and resumes; the ProcessApp calls or the scene object
 * drive the later transitions. Launch and resume tell the handlers before the host's events, while
 * pause and quit raise the event first. One host at a time can be active, and since AppHost keeps
 * it statically, tests detach it or quit it before they start another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/java/Phone.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/periphery/hosting/AppHost.h"
#include "framework/periphery/hosting/AppHostBuilderExtension.h"
#include "framework/periphery/hosting/CommonAppHost.h"
#include "framework/periphery/hosting/CommonAppHostAndroid.h"
#include "framework/periphery/hosting/CommonAppHostBehaviour.h"
#include "framework/periphery/hosting/CommonAppHostBuilder.h"
#include "framework/periphery/hosting/CommonAppHostDummy.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcherExtensions.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/hosting/SpyPlugin.h"
#include "tests/framework/periphery/lifecycle/RecordingHandler.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Atrium::Hosting;
using namespace HostingTests;
using LifecycleTests::RecordingHandler;

class CommonAppHostTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A host left attached by anything earlier would make RunAsync fail, so each test starts
        // without one.
        AppHost::AttachAppHost(nullptr);
    }
    void TearDown() override {
        AppHost::AttachAppHost(nullptr);
        // Puts back the platform that a test may have changed, so the next one builds its host for
        // the default platform.
        Engine::Application::Reset();
        EngineFixture::TearDown();
    }

    std::shared_ptr<RecordingHandler> Handler(const std::string& name) {
        return std::make_shared<RecordingHandler>(name, journal);
    }
    // A host with the handler "app" and its four events written to the journal.
    std::shared_ptr<CommonAppHost> Build(CommonAppHostBuilder& builder) {
        builder.AddAppLifecycleHandler(Handler("app"));
        // The builder returns the host interface. The cast gives access to the ProcessApp calls
        // and the launch and pause state that the tests use.
        auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
        // The listeners hold their own share of the journal and not the fixture, so it stays valid
        // for as long as the host keeps them.
        Journal events = journal;
        host->AppLaunch.Add([events] { events->push_back("event.launch"); });
        host->AppResume.Add([events] { events->push_back("event.resume"); });
        host->AppPause.Add([events] { events->push_back("event.pause"); });
        host->AppQuit.Add([events] { events->push_back("event.quit"); });
        return host;
    }
    std::shared_ptr<CommonAppHost> BuildAndRun(CommonAppHostBuilder& builder) {
        auto host = Build(builder);
        System::Task<> run = host->RunAsync();
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        // Drops the setup and start-up entries, so a later Heard shows only what the test itself
        // caused.
        journal->clear();
        return host;
    }
    // Returns the entries written since the last call and empties the journal, so each comparison
    // covers just the steps in between.
    std::vector<std::string> Heard() {
        std::vector<std::string> heard = *journal;
        journal->clear();
        return heard;
    }

    Journal journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(CommonAppHostTest, PluginsAreConfiguredAndRunLayerByLayerBeforeLaunch) {
    CommonAppHostBuilder builder;
    builder.AddPlugin(std::make_shared<SpyA>("app1", AppHostLayer::Application, journal));
    builder.AddPlugin(std::make_shared<SpyB>("app2", AppHostLayer::Application, journal));
    builder.AddPlugin(std::make_shared<SpyC>("internal", AppHostLayer::Internal, journal));
    auto host = Build(builder);
    EXPECT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    // Setup follows the order of adding, because it happens in AddPlugin. After that a layer is
    // finished before the next begins: Internal is configured and run first, then both Application
    // plug-ins are configured before either of them runs. Launch comes only after the last plug-in
    // has run.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"app1.setup", "app2.setup", "internal.setup", "internal.configure",
                                                 "internal.run", "app1.configure", "app2.configure", "app1.run",
                                                 "app2.run", "app.launch", "event.launch", "app.resume",
                                                 "event.resume"}));
    EXPECT_TRUE(host->IsLaunched());
    EXPECT_FALSE(host->IsPaused());
    EXPECT_EQ(AppHost::Instance(), host);
    EXPECT_EQ(builder.GetPlugin<SpyC>()->seenHost.lock(), host);
}

TEST_F(CommonAppHostTest, EachStepWaitsForThePluginBeforeIt) {
    CommonAppHostBuilder builder;
    auto slow = std::make_shared<SpyA>("slow", AppHostLayer::Internal, journal);
    // With this set, the plug-in's configure step stays unfinished until SetResult is called,
    // which holds the start-up in the middle.
    slow->pendingConfigure.emplace();
    builder.AddPlugin(slow);
    builder.AddPlugin(std::make_shared<SpyB>("next", AppHostLayer::Application, journal));
    auto host = Build(builder);
    journal->clear();
    System::Task<> run = host->RunAsync();
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"slow.configure"}));
    // Completing the step carries the whole remaining start-up through inside this call, so the
    // task is already complete on the next line.
    slow->pendingConfigure->SetResult();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"slow.run", "next.configure", "next.run", "app.launch", "event.launch",
                                                 "app.resume", "event.resume"}));
}

TEST_F(CommonAppHostTest, AndroidHostCallsTheNativeRunOnceAndTheDummyNever) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    CommonAppHostBuilder android;
    auto host = BuildAndRun(android);
    EXPECT_TRUE(std::dynamic_pointer_cast<CommonAppHostAndroid>(host));
    EXPECT_EQ(Engine::Phone::CallCount("run"), 1);
    // The first host has to quit before the second runs, since a second active host would be
    // refused.
    host->ProcessAppQuit();

    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxEditor);
    CommonAppHostBuilder other;
    auto dummy = BuildAndRun(other);
    EXPECT_TRUE(std::dynamic_pointer_cast<CommonAppHostDummy>(dummy));
    // The count spans both hosts, so a total still at 1 means that the dummy made no native call.
    EXPECT_EQ(Engine::Phone::CallCount("run"), 1);
}

TEST_F(CommonAppHostTest, TransitionsHappenOnlyFromTheStateTheyName) {
    CommonAppHostBuilder builder;
    auto host = Build(builder);
    const std::vector<std::string> none;
    // before launch nothing is reported, and quit does not detach
    AppHost::AttachAppHost(host);
    host->ProcessAppResume();
    host->ProcessAppPause();
    host->ProcessAppQuit();
    EXPECT_EQ(Heard(), none);
    EXPECT_EQ(AppHost::Instance(), host);
    // The manual attachment is undone so that RunAsync can attach the host itself.
    AppHost::DetachAppHost(host);
    EXPECT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    Heard();

    // The steps run in order on one host, and each starts from the state the last one left. The
    // first two do nothing because RunAsync has already launched and resumed. Quitting while
    // active pauses first, a repeated transition is silent, and after a quit only a launch has an
    // effect, which also resumes.
    const struct {
        void (CommonAppHost::*transition)();
        std::vector<std::string> heard;
    } steps[] = {
        {&CommonAppHost::ProcessAppLaunch, none},
        {&CommonAppHost::ProcessAppResume, none},
        {&CommonAppHost::ProcessAppPause, {"event.pause", "app.pause"}},
        {&CommonAppHost::ProcessAppPause, none},
        {&CommonAppHost::ProcessAppResume, {"app.resume", "event.resume"}},
        {&CommonAppHost::ProcessAppQuit, {"event.pause", "app.pause", "event.quit", "app.quit"}},
        {&CommonAppHost::ProcessAppQuit, none},
        {&CommonAppHost::ProcessAppResume, none},
        {&CommonAppHost::ProcessAppLaunch, {"app.launch", "event.launch", "app.resume", "event.resume"}},
    };
    int index = 0;
    for (const auto& step : steps) {
        (host.get()->*step.transition)();
        EXPECT_EQ(Heard(), step.heard) << "step " << index++;
    }
}

TEST_F(CommonAppHostTest, KeptSceneObjectReportsPauseResumeAndQuit) {
    CommonAppHostBuilder builder;
    auto host = BuildAndRun(builder);
    // Running the host creates this object in the persistent scene. Its behaviour turns the
    // engine's pause signal and its own destruction into host transitions.
    Engine::GameObject* object = Engine::GameObject::Find("AtriumAppHost");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->scene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(host->AppHostBehaviour().Get(), object->GetComponent<CommonAppHostBehaviour>());
    Engine::Player::SetPaused(true);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event.pause", "app.pause"}));
    Engine::Player::SetPaused(false);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"app.resume", "event.resume"}));
    // Destroying the object counts as a quit, and the journal is read without stepping a frame.
    // The host was active, so the pause entries come before the quit entries, and the host is
    // detached at the end.
    Engine::Object::Destroy(object);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event.pause", "app.pause", "event.quit", "app.quit"}));
    EXPECT_EQ(AppHost::Instance(), nullptr);
    EXPECT_FALSE(host->IsLaunched());
}

TEST_F(CommonAppHostTest, QuitReachesEveryHandlerWhateverFailsAndDetaches) {
    CommonAppHostBuilder builder;
    auto host = Build(builder);
    auto dispatcher = builder.AppLifecycleDispatcher();
    auto storage = Handler("storage");
    auto service = Handler("service");
    // Pause and quit go through the handlers from the Application layer upwards: app, then storage
    // in PostInternal, then service in Internal.
    Add(*dispatcher, storage, AppHostLayer::PostInternal, -1000);
    Add(*dispatcher, service, AppHostLayer::Internal);
    service->failOn = "quit";
    storage->failOn = "quit";
    // Added after the listener from Build, so "event.quit" is still written before this one
    // throws.
    host->AppQuit.Add([] { throw std::runtime_error("quit event failed"); });
    ASSERT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    Heard();

    try {
        host->ProcessAppQuit();
        FAIL() << "quit reported no failure";
    } catch (const System::AggregateException& error) {
        std::vector<std::string> messages;
        for (const auto& inner : error.InnerExceptions()) messages.push_back(System::ExceptionMessage(inner));
        // Failures are collected in the order they occurred: the event first, then the handlers as
        // they were called. One failure does not keep the rest from being told.
        EXPECT_EQ(messages, (std::vector<std::string>{"quit event failed", "storage failed", "service failed"}));
    }
    // Handlers that fail still write their entry, so the journal proves that each was reached.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event.pause", "app.pause", "storage.pause", "service.pause",
                                                 "event.quit", "app.quit", "storage.quit", "service.quit"}));
    // The host must end unlaunched and detached, with the dispatcher idle, even though the quit
    // threw. A state left half changed would block the next host.
    EXPECT_FALSE(host->IsLaunched());
    EXPECT_EQ(AppHost::Instance(), nullptr);
    EXPECT_FALSE(dispatcher->IsInProgress());
}

TEST_F(CommonAppHostTest, PauseReachesEveryHandlerAndReportsEveryFailure) {
    CommonAppHostBuilder builder;
    auto host = Build(builder);
    auto dispatcher = builder.AppLifecycleDispatcher();
    auto early = Handler("early");
    auto storage = Handler("storage");
    Add(*dispatcher, early, AppHostLayer::PreApplication);
    Add(*dispatcher, storage, AppHostLayer::PostInternal, -1000);
    // The handler fails while storage is still waiting behind it, so "storage.pause" below shows
    // that the round went on.
    early->failOn = "pause";
    ASSERT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    Heard();

    EXPECT_THROW(host->ProcessAppPause(), System::AggregateException);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event.pause", "app.pause", "early.pause", "storage.pause"}));
    // The host counts as paused in spite of the failure. Otherwise the resume that follows would
    // be ignored.
    EXPECT_TRUE(host->IsPaused());
    host->ProcessAppResume();
    // Resume visits the handlers in the reverse order of pause and raises the event last.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"storage.resume", "early.resume", "app.resume", "event.resume"}));

    try {
        host->ProcessAppQuit();
        FAIL() << "quit hid the pause failure";
    } catch (const System::AggregateException& error) {
        // The quit starts with a pause of its own, in which the same handler fails again. That
        // failure is passed on through the quit's exception as a single direct entry, not wrapped
        // in another aggregate.
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[0]), "early failed");
    }
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(CommonAppHostTest, ASecondHostCannotRunWhileOneIsActive) {
    CommonAppHostBuilder firstBuilder;
    CommonAppHostBuilder secondBuilder;
    auto first = BuildAndRun(firstBuilder);
    // Building a second host is allowed, since each builder has its own container; only running it
    // is refused.
    auto second = Build(secondBuilder);
    System::Task<> run = second->RunAsync();
    // The refusal arrives as a faulted task and is not thrown from RunAsync. It comes before any
    // handler is told and before the scene object is made, so the first host is not disturbed.
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(System::ExceptionMessage(run.Exception()), "Another application host is already active.");
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    EXPECT_EQ(AppHost::Instance(), first);
    EXPECT_FALSE(second->AppHostBehaviour());
    // Detaching a host that is not the attached one only logs a warning and leaves the active host
    // in place.
    AppHost::DetachAppHost(second);
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning,
                               "Failed to detach application host because it is not attached."));
    EXPECT_EQ(AppHost::Instance(), first);

    first->ProcessAppQuit();
    // The same host that was refused can be run once the first has quit, so a refused run does not
    // use it up.
    EXPECT_TRUE(second->RunAsync().IsCompletedSuccessfully());
    EXPECT_EQ(AppHost::Instance(), second);
}

TEST_F(CommonAppHostTest, AFailedStartUpLeavesNothingBehind) {
    const char* failingSteps[] = {"configure", "run"};
    for (const char* step : failingSteps) {
        CommonAppHostBuilder builder;
        auto failing = std::make_shared<SpyA>("failing", AppHostLayer::Internal, journal);
        // The plug-in fails in the named step. The message is then, for example, "failing cannot
        // run".
        failing->failOn = step;
        builder.AddPlugin(failing);
        builder.AddPlugin(std::make_shared<SpyB>("later", AppHostLayer::Application, journal));
        auto host = Build(builder);
        journal->clear();
        System::Task<> run = host->RunAsync();
        ASSERT_TRUE(run.IsFaulted()) << step;
        EXPECT_EQ(System::ExceptionMessage(run.Exception()), std::string("failing cannot ") + step);
        // The last entry is the failing step, so neither the plug-in in the lower layer nor any
        // handler was reached.
        EXPECT_EQ(journal->back(), std::string("failing.") + step) << "nothing after the failing step";
        EXPECT_EQ(AppHost::Instance(), nullptr);
        // The scene object and the attachment are both undone on failure. If either stayed, the
        // start at the end of this test could not be relied on to succeed.
        EXPECT_FALSE(host->AppHostBehaviour());
        EXPECT_EQ(Engine::GameObject::Find("AtriumAppHost"), nullptr);
        EXPECT_FALSE(host->IsLaunched());
        StepFrames(1);
    }
    CommonAppHostBuilder working;
    // The returned pointer is a temporary, so the instance found on the next line also shows that
    // a running host is kept alive without the caller's help.
    EXPECT_TRUE(Build(working)->RunAsync().IsCompletedSuccessfully());
    EXPECT_NE(AppHost::Instance(), nullptr);
}

TEST_F(CommonAppHostTest, TheContainerAnswersTheHostWhileItLivesWithoutKeepingIt) {
    CommonAppHostBuilder builder;
    auto container = builder.ServiceContainer();
    std::weak_ptr<IAppHost> weak;
    {
        // The host is built but not run, so this pointer is its only owner.
        std::shared_ptr<IAppHost> host = builder.Build();
        weak = host;
        EXPECT_EQ(Modules::Atrium::Ioc::GetService<IAppHost>(*container), host);
        EXPECT_EQ(host->ServiceContainer(), container);
    }
    // The host dies with the scope although the container still knows it, so the registration
    // cannot be an owning one; host and container would otherwise keep each other alive. A later
    // lookup answers null and does not throw.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Modules::Atrium::Ioc::GetService<IAppHost>(*container), nullptr);
}

TEST_F(CommonAppHostTest, StorageServiceComesFromTheContainer) {
    CommonAppHostBuilder builder;
    auto host = builder.Build();
    try {
        // Build succeeds without a storage service. The lack is reported only when the service is
        // first asked for.
        host->StorageService();
        FAIL() << "no storage service is registered";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "There is no service of type 'Modules.Atrium.Storage.IStorageService'.");
    }
}

TEST_F(CommonAppHostTest, BuildAndRunLogsTheThreadAndAFailure) {
    CommonAppHostBuilder working;
    auto handler = Handler("handler");
    System::Task<> logged = BuildAndRunAsync(working, handler);
    EXPECT_TRUE(logged.IsCompletedSuccessfully());
    EXPECT_TRUE(log().Contains(Engine::LogType::Log, "Thread Id = 1"));
    // No event entries appear here, because this host did not come from the fixture's Build and
    // has no listeners. The handler passed to the call was added before the start.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"handler.launch", "handler.resume"}));

    // The first host must quit, or the next run would fail for being the second active host and
    // not because of the plug-in.
    std::dynamic_pointer_cast<CommonAppHost>(AppHost::Instance())->ProcessAppQuit();
    CommonAppHostBuilder failing;
    auto plugin = std::make_shared<SpyA>("broken", AppHostLayer::Application, journal);
    plugin->failOn = "run";
    failing.AddPlugin(plugin);
    // Cleared so that the thread line and the error below can only stem from the second run.
    log().Clear();
    // A failed start ends up in the log and the returned task still completes successfully, so a
    // caller cannot learn of the failure from the task.
    EXPECT_TRUE(BuildAndRunAsync(failing).IsCompletedSuccessfully());
    EXPECT_TRUE(log().Contains(Engine::LogType::Log, "Thread Id = 1"));
    EXPECT_TRUE(log().ContainsError("broken cannot run"));
}

}  // namespace
