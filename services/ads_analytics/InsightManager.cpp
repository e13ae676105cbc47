/*
 * Keeps one process-wide table from interface type to module and forwards the public calls to the
 * module found there. The first lookup or replacement fills the table; an engine reset empties it
 * together with the consent and the waiting events. One mutex guards this state and is released
 * before a module's own methods are called. SetUserConsent has to come first: it stores the
 * answer, gets the table filled and hands on the waiting events. Initialize then copies the table,
 * starts the modules by priority and ends by raising the initialize event.
 */
#include "services/ads_analytics/InsightManager.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "runtime/MainThread.h"
#include "runtime/WhenAll.h"
#include "services/ads_analytics/InsightAnalyticsAttribution.h"
#include "services/ads_analytics/InsightAnalyticsImplementation.h"
#include "services/ads_analytics/InsightCrashReportsImplementation.h"
#include "services/ads_analytics/InsightDummies.h"
#include "services/ads_analytics/InsightInitializationImplementation.h"

namespace Modules::Insight {
namespace {

using General::Abstraction::ObjectMap;
using ModulePtr = std::shared_ptr<IInsightModule>;

struct Entry {
    // The interface type the module is looked up by, not its concrete class; a replacement keeps
    // the same key.
    std::type_index key;
    ModulePtr module;
};

struct WaitingEvent {
    std::string name;
    ObjectMap parameters;
};

struct ManagerState {
    std::mutex mutex;
    bool filled = false;
    std::vector<Entry> modules;  // in the table's order
    // Three states: empty makes LogEvent queue, true lets events through, false drops them. Events
    // are queued only while this is empty, and setting it empties the queue.
    std::optional<bool> consent;
    std::vector<WaitingEvent> waiting;
};

// Built at first use, so it is ready even during static initialization, and never deleted, so a
// late call at exit still finds a live mutex.
ManagerState& State() {
    static ManagerState* state = new ManagerState();
    return *state;
}

System::Event<>& InitializeEvent() {
    static System::Event<>* event = new System::Event<>();
    return *event;
}

// The initializer registers the reset callback during static initialization. With filled back to
// false, the next lookup builds new module objects, while a caller still holding an old shared
// pointer keeps that old module alive.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        ManagerState& s = State();
        std::lock_guard lock(s.mutex);
        s.filled = false;
        s.modules.clear();
        s.consent.reset();
        s.waiting.clear();
        InitializeEvent().Clear();
    });
    return true;
}();

// Under the lock.
void FillModules(ManagerState& s) {
    (void)resetHooked;
    // The assignment below replaces the whole list, so running it twice would discard modules put
    // in by SetModule.
    if (s.filled) return;
    s.filled = true;
    s.modules = {{typeid(IInsightAnalytics), std::make_shared<InsightAnalyticsImplementation>()},
                 {typeid(IInsightAuthentication), std::make_shared<InsightAuthenticationDummy>()},
                 {typeid(IInsightCrashReports), std::make_shared<InsightCrashReportsImplementation>()},
                 {typeid(IInsightDatabase), std::make_shared<InsightDatabaseDummy>()},
                 {typeid(IInsightInitialization), std::make_shared<InsightInitializationImplementation>()},
                 {typeid(IInsightRemoteConfig), std::make_shared<InsightRemoteConfigDummy>()},
                 {typeid(IInsightInstallations), std::make_shared<InsightInstallationsDummy>()}};
}

// Sorts by priority, highest first, and cuts the list wherever the priority changes. For example,
// priorities 0, 100, 0 become the groups {100} and {0, 0}. The sort is stable, so modules of equal
// priority keep the table's order. It reads each priority through the pointer, so no entry may
// hold null.
std::vector<std::vector<ModulePtr>> Groups(std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.module->InitializationPriority() > b.module->InitializationPriority();
    });
    std::vector<std::vector<ModulePtr>> groups;
    for (const Entry& e : entries) {
        // Reading back().back() is valid because a new group receives its first module straight
        // away and is never left empty.
        if (groups.empty() || groups.back().back()->InitializationPriority() != e.module->InitializationPriority())
            groups.emplace_back();
        groups.back().push_back(e.module);
    }
    return groups;
}

// Both parameters are taken by value so that the coroutine owns them: Initialize returns without
// waiting, and its own variables are gone while later groups still run.
System::Task<void> StartGroups(std::vector<std::vector<ModulePtr>> groups, std::shared_ptr<QxInsightSettings> settings) {
    for (const std::vector<ModulePtr>& group : groups) {
        std::vector<System::Task<void>> tasks;
        for (const ModulePtr& module : group) {
            // Catches a throw that comes out of the Initialize call itself, so the rest of the
            // group still starts.
            try {
                tasks.push_back(module->Initialize(settings));
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
        // A failure that surfaces while waiting for the group is logged, and the loop goes on to
        // the next priority.
        try {
            co_await System::WhenAll(std::move(tasks));
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        // Placed after the try block so that the return to the main thread happens whether the
        // group succeeded or failed.
        co_await System::ResumeOnMainThread();
    }
    InitializeEvent().Raise();
}

std::shared_ptr<IInsightAnalytics> Analytics() {
    return InsightManager::GetModule<IInsightAnalytics>();
}

}  // namespace

// Returns a shared pointer copied under the lock, so the module stays alive for the caller even if
// it is replaced or reset right afterwards. An unknown key gives null, which the forwarding
// methods check for.
std::shared_ptr<IInsightModule> InsightManager::Module(std::type_index key) {
    ManagerState& s = State();
    std::lock_guard lock(s.mutex);
    FillModules(s);
    for (const Entry& e : s.modules)
        if (e.key == key) return e.module;
    return nullptr;
}

void InsightManager::PutModule(std::type_index key, std::shared_ptr<IInsightModule> module) {
    ManagerState& s = State();
    std::lock_guard lock(s.mutex);
    // Filling first matters: otherwise the first later lookup would fill the table and overwrite
    // the module stored here.
    FillModules(s);
    for (Entry& e : s.modules)
        if (e.key == key) {
            // Keeps the entry's position, and with it the module's place among those of equal
            // priority; an unknown key is appended at the end.
            e.module = std::move(module);
            return;
        }
    s.modules.push_back({key, std::move(module)});
}

System::Event<>& InsightManager::OnInitialize() {
    return InitializeEvent();
}

void InsightManager::SetUserConsent(bool isConsentAvailable) {
    std::vector<WaitingEvent> waiting;
    {
        ManagerState& s = State();
        std::lock_guard lock(s.mutex);
        s.consent = isConsentAvailable;
        // The queue is taken out under the lock but delivered after it is released, because
        // Analytics() locks the same non-recursive mutex and would deadlock inside this block.
        waiting = std::move(s.waiting);
        s.waiting.clear();
    }
    std::shared_ptr<IInsightAnalytics> analytics = Analytics();
    if (!analytics) return;
    // The module learns the consent before it gets the queued events. With two events waiting,
    // true sends the first and then the second; false lets both go with the local vector.
    analytics->SetUserConsent(isConsentAvailable);
    if (isConsentAvailable)
        for (const WaitingEvent& e : waiting) analytics->LogEvent(e.name, e.parameters);
}

bool InsightManager::IsConsentSpecified() {
    std::lock_guard lock(State().mutex);
    return State().consent.has_value();
}

bool InsightManager::Initialize(std::shared_ptr<QxInsightSettings> settings) {
    if (!IsConsentSpecified()) {
        Engine::Debug::LogError("You should call SetUserConsent method before Initialize!");
        return false;
    }
    // Missing settings count as analytics switched off. The swap comes before the table is copied,
    // so the replacement is the module that gets started.
    if (!settings || !settings->ShouldSendGameAnalytics())
        SetModule<IInsightAnalytics>(std::make_shared<InsightAnalyticsAttribution>());
    std::vector<Entry> entries;
    {
        std::lock_guard lock(State().mutex);
        // The table is read without filling it here: the consent check above passes only after
        // SetUserConsent, whose module lookup fills it.
        entries = State().modules;
    }
    StartGroups(Groups(std::move(entries)), std::move(settings));
    return true;
}

// Only the built-in check can answer false, which it does until a check succeeds. With a module of
// another class, or none, the kit counts as available.
bool InsightManager::IsAvailable() {
    auto check = std::dynamic_pointer_cast<InsightInitializationImplementation>(GetModule<IInsightInitialization>());
    return check ? check->IsAvailable() : true;
}

void InsightManager::LogEvent(const std::string& eventName, const ObjectMap& parameters) {
    {
        ManagerState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.consent.has_value()) {
            // Name and parameters are copied, since the caller's references may not outlive the
            // wait for consent.
            s.waiting.push_back({eventName, parameters});
            return;
        }
        if (!*s.consent) return;
    }
    if (auto analytics = Analytics()) analytics->LogEvent(eventName, parameters);
}

// Unlike LogEvent, this and the next two setters do not look at the consent; the value goes to the
// module at once.
void InsightManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (auto analytics = Analytics()) analytics->SetUserProperty(name, value);
}

void InsightManager::SetScreenName(const std::string& screenName, const std::string& screenClass) {
    if (auto analytics = Analytics()) analytics->SetScreenName(screenName, screenClass);
}

void InsightManager::SetUserId(const std::string& userId) {
    if (auto analytics = Analytics()) analytics->SetUserId(userId);
}

// Without a module, the four remote getters answer 0, 0, false and an empty string.
float InsightManager::GetRemoteSettingsFloat(const std::string& key) {
    auto module = GetModule<IInsightRemoteConfig>();
    return module ? module->GetRemoteSettingsFloat(key) : 0.0f;
}

int InsightManager::GetRemoteSettingsInt(const std::string& key) {
    auto module = GetModule<IInsightRemoteConfig>();
    return module ? module->GetRemoteSettingsInt(key) : 0;
}

bool InsightManager::GetRemoteSettingsBool(const std::string& key) {
    auto module = GetModule<IInsightRemoteConfig>();
    return module ? module->GetRemoteSettingsBool(key) : false;
}

std::string InsightManager::GetRemoteSettingsString(const std::string& key) {
    auto module = GetModule<IInsightRemoteConfig>();
    return module ? module->GetRemoteSettingsString(key) : std::string();
}

bool InsightManager::IsLoggedIn() {
    auto module = GetModule<IInsightAuthentication>();
    return module ? module->IsLoggedIn() : false;
}

// The callback is handed to the module; if none is registered it is dropped without being called.
void InsightManager::SignIn(const std::string& token, std::function<void(bool)> callback) {
    if (auto module = GetModule<IInsightAuthentication>()) module->SignIn(token, std::move(callback));
}

void InsightManager::SetUserData(const std::string& data, std::function<void(bool)> callback) {
    if (auto module = GetModule<IInsightDatabase>()) module->SetUserData(data, std::move(callback));
}

void InsightManager::GetUserData(std::function<void(std::string)> callback) {
    if (auto module = GetModule<IInsightDatabase>()) module->GetUserData(std::move(callback));
}

void InsightManager::SetCrashReportsUserMetadata(const std::string& key, const std::string& value) {
    if (auto module = GetModule<IInsightCrashReports>()) module->SetUserMetadata(key, value);
}

void InsightManager::SetCrashReportsUserId(const std::string& userId) {
    if (auto module = GetModule<IInsightCrashReports>()) module->SetUserId(userId);
}

void InsightManager::LogException(const std::exception_ptr& error) {
    if (auto module = GetModule<IInsightCrashReports>()) module->LogException(error);
}

void InsightManager::FetchInstanceId(std::function<void(std::string)> callback) {
    if (auto module = GetModule<IInsightInstallations>()) module->FetchInstanceId(std::move(callback));
}

}  // namespace Modules::Insight
