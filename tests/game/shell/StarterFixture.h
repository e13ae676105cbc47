#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "framework/core/contracts/ObjectMap.h"
#include "framework/core/locator/InitializationQueue.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/Starter.h"
#include "services/ads_analytics/Analytics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingStartupServiceFactory.h"

namespace Testing {

// A preferences store that notes each save in a shared journal.
class JournalPrefsStore : public Engine::MemoryPrefsStore {
public:
    explicit JournalPrefsStore(std::vector<std::string>& journal) : journal_(journal) {}
    bool Save() override;

private:
    std::vector<std::string>& journal_;
};

// The start-up's surroundings: a fresh service container with a queue of its own, a recording
// factory of the advertising and analytics objects, the authored-like global configuration
// (main scene "Main", initial room "PreloadRoom") with its UI configuration and an empty content
// library in the resource store, and a journal of the analytics events the facade takes
// ("technical 01_starter_awake_begin first", "technical 03_env_created again", "tech_data",
// "level_finish game_closed", others by name) and of the preferences saves ("save").
class StarterFixture : public EngineFixture {
public:
    static constexpr const char* kMainScene = "Main";

protected:
    void SetUp() override;
    void TearDown() override;

    // The start-up queue configuration lists these classes (registered names).
    void ListServices(const std::vector<std::string>& classes);
    // The game's analytics facade, whose events go to the journal.
    Tarv::Analytics* MakeFacade();
    // A main-scene start-up object (with a loader screen whose images are the given fade's).
    Code::Starter* MakeStarter(float loaderFade = 0.0f);
    // Registers the main scene so reloads and soft restarts build a starter.
    void RegisterMainScene();
    // The facade's events and the saves, in order, from now on.
    std::vector<std::string> TakeJournal();

    std::shared_ptr<Code::GlobalConfig> config;
    std::shared_ptr<RecordingStartupServiceFactory> factory;
    std::unique_ptr<Modules::General::InitializationQueue::InitializationQueue> queue;
    std::shared_ptr<JournalPrefsStore> store;
    std::vector<std::string> journal;
    std::vector<std::string> stepsSeen;
};

}  // namespace Testing
