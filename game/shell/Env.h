#pragma once

#include <memory>
#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "game/shell/DataIntPrefs.h"
#include "runtime/Delegate.h"

namespace Code {

struct GlobalConfig;
class GameplayRules;
class Inventory;
class ContentManager;
class RoomManager;
class SceneManager;
class SoundHelper;
class UIManager;

// The game's environment hub: one per run, reached through Env::Instance(). It owns the global
// configuration, the gameplay options, the inventory, the UI, the scene and room managers, the
// content catalogue and the sound facade, and it keeps the level analytics: the record of the
// level in progress (in memory and under the preferences string "analytics"), the level start
// and finish events, the start-up's technical steps and the global parameters the analytics
// facade adds to every event. Created by the start-up on the first load of the main scene;
// discarded by a soft restart. Main thread only.
class Env {
public:
    // The level last started; lastLevelIndex is -1 until then.
    struct PassLevelInfo {
        int lastLevelIndex = -1;
    };

    // The current environment, or null (before Create, after a soft restart).
    static Env* Instance();
    // Throws InvalidOperationException "Trying to create duplicated Env" while one exists;
    // otherwise makes one, sets Instance and runs Init. An Init that throws leaves no Instance.
    static void Create(std::shared_ptr<GlobalConfig> globalConfig);
    // Forgets the current environment, with the inventory's host and level source it installed
    // (the soft restart's end, the host's shutdown, tests).
    static void Clear();
    // True inside the engine's editor, false on a device.
    static bool IsUABuild();

    std::shared_ptr<GlobalConfig> Config;
    std::shared_ptr<RoomManager> Rooms;
    std::shared_ptr<Code::SceneManager> SceneManager;
    std::shared_ptr<UIManager> UI;
    std::shared_ptr<SoundHelper> Sound;
    std::shared_ptr<ContentManager> Content;
    std::shared_ptr<GameplayRules> Rules;
    std::shared_ptr<Code::Inventory> Inventory;
    PassLevelInfo PassLevel;

    // Level starts ever ("int.level.count") and the highest technical step sent ("int.technical.step").
    static Tarv::DataIntPrefs dataLevelCount;
    static Tarv::DataIntPrefs dataTechnicalStep;
    // Continues taken in the level in progress.
    static int continues;

    // The level record: the parameters of the level start in progress.
    Modules::General::Abstraction::ObjectMap savedAnalytics = Modules::General::Abstraction::ObjectMap::object();
    // Scaled game time at the last level start.
    float timeStart = 0.0f;

    Env();
    ~Env();
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    // Frame rate 60, the dispatcher object (one per process: a live one is kept), the managers
    // in order, then a level left unfinished by an earlier run is reported.
    void Init(std::shared_ptr<GlobalConfig> globalConfig);
    // The sound facade, once the start-up queue has completed.
    void PostInitialize();
    // Switches to the configured initial room.
    void ContinueLoading();
    // With tryToHardRestart the preferences are saved and the application is started anew; when
    // that fails (or cannot be done here) it is logged and the soft restart runs: the UI is
    // closed, the environment discarded and the main scene loaded again.
    void FullRestart(bool tryToHardRestart);
    // Closes every overlay and box, clears Config and calls onFinish.
    void Deinitialize(System::Action<> onFinish);

    // Reports the start of a level (after finishing one left pending as "game_closed").
    void SendStart();
    // Reports the end of the pending level, then clears the record and the continues.
    void SendFinish(const std::string& result, int stars, int mistakes, int progress, int reward);
    // A level record left in storage is finished as "game_closed".
    void CheckFinish();
    void SendResultWindow(const std::string& levelResult, const std::string& action, int softReward, int starsReward);
    void SendPopup(const std::string& id, const std::string& reason, const std::string& result);
    void SendSettings(const std::string& action);
    void SendWindow(const std::string& id);
    // "technical" with the step name ("03_env_created") and whether the step is sent for the first time.
    static void SendTechnical(int step, const std::string& id);

    // level_count, soft_balance (0 without an environment) and playtime (0 without a timer).
    static Modules::General::Abstraction::ObjectMap GetGlobalParameters();

private:
    // The record stored under "analytics": none when empty; an unreadable one is logged, kept
    // aside under "analytics.corrupt" and answered as an empty record.
    static Modules::General::Abstraction::ObjectMap StoredRecord();
};

}  // namespace Code
