/*
 * Builds the services the game reaches through one current environment and reports level progress
 * to analytics. Create installs the environment and runs Init; PostInitialize then adds the sound,
 * ContinueLoading enters the initial room, and FullRestart either restarts the application or
 * drops the environment and loads the initial scene again. SendStart keeps a copy of the level's
 * record in the preferences store, SendFinish completes and empties it, and CheckFinish turns a
 * leftover copy into a finish event for a level that got none.
 */
#include "game/shell/Env.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/contracts/IAnalytics.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/shell/ApplicationFlow.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ContentManager.h"
#include "game/shell/EngineDispatcher.h"
#include "game/shell/EnvInventoryHost.h"
#include "game/shell/GameTimer.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/Inventory.h"
#include "game/shell/JsonHelper.h"
#include "game/shell/LevelIndexSource.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SceneManager.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "runtime/Exceptions.h"

namespace Code {

namespace {

using Modules::General::Abstraction::ObjectMap;

// Holds the record of a started level as JSON. A non-empty text here means that no finish has been
// sent for that level.
constexpr const char* kRecordKey = "analytics";
constexpr const char* kCorruptSuffix = ".corrupt";

// A local static is built on first use, so it does not depend on the initialization order of other
// statics.
std::shared_ptr<Env>& CurrentEnv() {
    static std::shared_ptr<Env> current;
    return current;
}

// Lower case, blanks as "_".
std::string ItemId(std::string name) {
    // "Berry Jam" becomes "berry_jam". The cast to unsigned char is needed because tolower is
    // undefined for negative char values other than EOF.
    for (char& c : name) {
        if (c == ' ')
            c = '_';
        else
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

void Send(const std::string& eventName, const ObjectMap& data) {
    if (Tarv::IAnalytics* analytics = Tarv::ComponentBase::Analytics()) {
        analytics->SendEvent(eventName, data);
        return;
    }
    Engine::Debug::LogError(fmt::format("[Env] no analytics facade is registered; the event '{}' is not sent", eventName));
}

// Recurses through arrays and objects, so nesting is kept: {"a":[1,2]} becomes a map with a
// two-item list under "a". Kinds not listed, such as null, become null.
ObjectMap ToObjectMap(const Jotter::JsonValue& value) {
    using Kind = Jotter::JsonValue::Kind;
    switch (value.GetKind()) {
        case Kind::Bool: return value.AsBool();
        case Kind::Int: return value.AsInt();
        case Kind::Long: return value.AsLong();
        case Kind::Float: return value.AsFloat();
        case Kind::Double: return value.AsDouble();
        case Kind::String: return std::string(value.AsString());
        case Kind::Array: {
            ObjectMap list = ObjectMap::array();
            for (const Jotter::JsonValue& item : value.AsArray()) list.push_back(ToObjectMap(item));
            return list;
        }
        case Kind::Object: {
            ObjectMap map = ObjectMap::object();
            for (const auto& [key, item] : value.AsObject()) map[key] = ToObjectMap(item);
            return map;
        }
        default: return nullptr;
    }
}

// Gives an empty text when the record does not convert to a JSON object. Stored under kRecordKey,
// that reads as no record.
std::string RecordText(const ObjectMap& record) {
    std::optional<Jotter::JsonValue> value = Tarv::JsonHelper::ToObject(record);
    if (!value || !value->IsObject()) return {};
    return Tarv::JsonHelper::ToJSON(value->AsObject());
}

}  // namespace

Tarv::DataIntPrefs Env::dataLevelCount("int.level.count", 0);
Tarv::DataIntPrefs Env::dataTechnicalStep("int.technical.step", 0);
int Env::continues = 0;

Env::Env() = default;

Env::~Env() = default;

Env* Env::Instance() {
    return CurrentEnv().get();
}

void Env::Create(std::shared_ptr<GlobalConfig> globalConfig) {
    if (CurrentEnv()) throw System::InvalidOperationException("Trying to create duplicated Env");
    auto env = std::make_shared<Env>();
    // Installed before Init so that code called from Init already finds Instance().
    CurrentEnv() = env;
    try {
        env->Init(std::move(globalConfig));
    } catch (...) {
        // A failed Init must not leave a half-built environment current, or the next Create would
        // be refused as a duplicate. The caller still gets the exception.
        if (CurrentEnv() == env) Clear();
        throw;
    }
}

void Env::Clear() {
    // Instance() returns null from here on, while the local pointer keeps the environment alive
    // until the sources below are detached.
    std::shared_ptr<Env> gone = std::move(CurrentEnv());
    CurrentEnv().reset();
    // Detaches the level source only if it is still this environment's inventory, so one installed
    // by others stays.
    if (gone && gone->Inventory && LevelIndexSource::Current() == gone->Inventory) LevelIndexSource::Install(nullptr);
    InventoryHost::Install(nullptr);
}

bool Env::IsUABuild() {
    return Engine::Application::IsEditor();
}

// The order matters: the inventory's host goes in before the inventory is created, and the
// inventory before it is installed as the level source. A null config is accepted and gives an
// empty content path.
void Env::Init(std::shared_ptr<GlobalConfig> globalConfig) {
    Engine::Application::SetTargetFrameRate(60);
    EngineDispatcher::EnsureExists();
    Config = std::move(globalConfig);
    Rules = std::make_shared<GameplayRules>();
    // The inventory reaches the environment's sound, catalogue and rules through its host.
    InventoryHost::Install(std::make_shared<EnvInventoryHost>());
    Inventory = Inventory::Create();
    LevelIndexSource::Install(Inventory);
    UI = std::make_shared<UIManager>();
    SceneManager = std::make_shared<Code::SceneManager>();
    Rooms = std::make_shared<RoomManager>();
    Content = std::make_shared<ContentManager>(Config ? Config->GetContentLibraryPath() : std::string());
    PassLevel = PassLevelInfo{};
    // Reports a level left over from an earlier run, once the inventory and the level source are
    // in place.
    CheckFinish();
}

void Env::PostInitialize() {
    Sound = std::make_shared<SoundHelper>(Config ? Config->soundManager : Engine::AssetRef<Engine::Template>());
}

void Env::ContinueLoading() {
    // Needs Init to have made Rooms.
    Rooms->SwitchToInitialRoom();
}

// The hard path returns only when the application restart reports success. A false result or a
// std::exception falls through to the soft path.
void Env::FullRestart(bool tryToHardRestart) {
    // The soft path discards this environment; keep it alive until this call returns.
    std::shared_ptr<Env> self = CurrentEnv().get() == this ? CurrentEnv() : nullptr;
    if (tryToHardRestart) {
        // Progress written without forcing storage must reach the disk before the process ends.
        if (!Engine::Prefs::Save()) Engine::Debug::LogError("[Env] saving the preferences before the hard restart failed");
        try {
            if (Utils::Helpers::ApplicationFlow::RestartApplication()) return;
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[Env] the hard restart failed (") + e.what() + "); restarting softly");
        }
    }
    Engine::Debug::Log("Soft restart...");
    // Copied now because Deinitialize resets Config before it runs the callback.
    const std::string scene = Config ? Config->initialSceneName : std::string();
    Deinitialize(System::Action<>([this, scene] {
        // Clears only if this environment is still the current one, so that a newer one is not
        // discarded.
        if (CurrentEnv().get() == this) Clear();
        continues = 0;
        if (scene.empty()) {
            Engine::Debug::LogError("[Env] no main scene is configured; the soft restart loads nothing");
            return;
        }
        Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Single);
    }));
}

// Closes the windows while the config is still there, then drops it. The callback runs last and
// must not rely on Config.
void Env::Deinitialize(System::Action<> onFinish) {
    if (UI) UI->CloseAll();
    Config.reset();
    if (onFinish) onFinish();
}

void Env::SendStart() {
    // A record still stored belongs to a level without a finish; it is sent as "game_closed"
    // before the lines below overwrite it.
    CheckFinish();
    dataLevelCount.Increment(1);
    const std::shared_ptr<LevelsGraph> graph = LevelsGraph::Instance();
    const std::vector<std::string>& creams = Inventory->AvailableCreams();
    const std::string& confiture = Inventory->CurrentConfiture();
    // Indexes count from 0 and the reported numbers from 1, so index 0 is sent as level 1. The
    // level name and loop below are shifted the same way.
    savedAnalytics["level_number"] = Inventory->CurrentLevelIndex() + 1;
    savedAnalytics["level_name"] = fmt::format("{0}_level", graph->CurrentLevelSettingsIndex() + 1);
    savedAnalytics["level_type"] = Inventory->IsNextExtraLevel() ? "bonus" : "normal";
    // The last available cream stands for the level; with none the id is empty, while a missing
    // confiture is sent as "none".
    savedAnalytics["creme_id"] = creams.empty() ? std::string() : ItemId(creams.back());
    savedAnalytics["valve_id"] = ItemId(Inventory->ValveName());
    savedAnalytics["confiture_id"] = confiture.empty() ? std::string("none") : ItemId(confiture);
    savedAnalytics["level_loop"] = graph->CurrentLoopIndex() + 1;
    // The copy stays in the store until SendFinish empties it, which lets CheckFinish find a level
    // that was broken off.
    Engine::Prefs::SetString(kRecordKey, RecordText(savedAnalytics));
    Send("level_start", savedAnalytics);
    timeStart = static_cast<float>(Engine::Time::time());
}

void Env::SendFinish(const std::string& result, int stars, int mistakes, int progress, int reward) {
    // In memory the record is empty after a new launch, so the stored copy supplies the start
    // fields. If that is empty too, the event carries just the fields set below.
    if (savedAnalytics.empty()) savedAnalytics = StoredRecord();
    ObjectMap finish = savedAnalytics;
    finish["result"] = result;
    // The cast drops the fraction: a start at 12.5 and a finish at 75.25 give 62.75, sent as 62.
    finish["time"] = static_cast<std::int64_t>(Engine::Time::time() - static_cast<double>(timeStart));
    finish["soft_reward"] = reward;
    finish["progress"] = progress;
    finish["stars"] = stars;
    finish["mistakes"] = mistakes;
    finish["continue"] = continues;
    finish["level_loop"] = LevelsGraph::Instance()->CurrentLoopIndex() + 1;
    Send("level_finish", finish);
    // The empty text is the mark CheckFinish tests for. It is written after Send returns, so an
    // exception from Send leaves the record stored.
    Engine::Prefs::SetString(kRecordKey, "");
    continues = 0;
    // A second finish must not report this level again.
    savedAnalytics = ObjectMap::object();
}

// Called from Init and from SendStart, the two points where a stored record can no longer get its
// regular finish.
void Env::CheckFinish() {
    if (!Engine::Prefs::GetString(kRecordKey).empty()) SendFinish("game_closed", 0, 0, 0, 0);
}

void Env::SendResultWindow(const std::string& levelResult, const std::string& action, int softReward, int starsReward) {
    (void)starsReward;
    // The keys do not follow the parameter names: action goes out as "result" and levelResult as
    // "level_result".
    Send("result_window", ObjectMap{{"result", action}, {"level_result", levelResult}, {"soft_reward", softReward}});
}

void Env::SendPopup(const std::string& id, const std::string& reason, const std::string& result) {
    Send("pop_up", ObjectMap{{"pop_up_id", id}, {"show_reason", reason}, {"result", result}});
}

void Env::SendSettings(const std::string& action) {
    Send("settings", ObjectMap{{"action", action}});
}

void Env::SendWindow(const std::string& id) {
    Send("open_window", ObjectMap{{"window_id", id}});
}

// Steps below 10 get a leading zero: step 7 with id "menu" is sent as "07_menu", step 12 as
// "12_menu".
void Env::SendTechnical(int step, const std::string& id) {
    const int stored = dataTechnicalStep.Value();
    const std::string stepName = fmt::format("{}{}_{}", step < 10 ? "0" : "", step, id);
    Send("technical", ObjectMap{{"step_name", stepName}, {"first_start", stored < step}});
    // Keeps the highest step reached. With 3 stored, step 7 is sent as a first start and stored;
    // step 5 afterwards is not a first start and changes nothing.
    if (stored < step) dataTechnicalStep.SetValue(step);
}

// Works without an environment, an inventory or a timer: the missing balance or playtime is
// reported as 0.
ObjectMap Env::GetGlobalParameters() {
    Env* env = Instance();
    GameTimer* timer = GameTimer::Instance();
    return ObjectMap{{"level_count", dataLevelCount.Value()},
                     {"soft_balance", env != nullptr && env->Inventory ? env->Inventory->Bucks() : 0},
                     {"playtime", timer != nullptr ? timer->PlayTime : 0}};
}

// Gives an empty map both when nothing is stored and when the text cannot be parsed, so callers
// need no error path.
ObjectMap Env::StoredRecord() {
    const std::string text = Engine::Prefs::GetString(kRecordKey);
    if (text.empty()) return ObjectMap::object();
    if (std::optional<Jotter::JsonObject> read = Tarv::JsonHelper::FromJSON(text)) return ToObjectMap(Jotter::JsonValue(*read));
    Engine::Debug::LogError("[Env] the stored level record 'analytics' cannot be read; it is kept as 'analytics.corrupt'");
    // SendFinish empties the main key afterwards, so this copy is what preserves the unreadable
    // text. A later unreadable record replaces it.
    Engine::Prefs::SetString(std::string(kRecordKey) + kCorruptSuffix, text);
    return ObjectMap::object();
}

}  // namespace Code
