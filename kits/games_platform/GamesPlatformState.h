#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/common/KitThread.h"
#include "kits/games_platform/AchievementRecord.h"
#include "kits/games_platform/PlayerRecord.h"
#include "kits/games_platform/ScoreRecord.h"
#include "kits/games_platform/Simulator.h"

// What the games platform kit keeps, shared by its operations and its simulator. Internal to the kit.
namespace Kits::GamesPlatform::Detail {

using BoolAnswer = std::function<void(bool)>;
using TextAnswer = std::function<void(std::optional<std::string>)>;

struct KitState {
    std::mutex mutex;
    PlayerRecord player;
    bool signedIn = false;
    int failingSignIns = 0;
    bool underage = false;
    std::array<bool, 3> granted{true, true, true};
    bool initialized = false;
    std::optional<std::string> webClientId;
    int authCodes = 0;
    std::vector<AchievementRecord> achievements;
    std::map<std::string, std::vector<ScoreRecord>, std::less<>> boards;
    std::vector<std::string> screens;
    std::map<Simulator::Answer, std::deque<std::optional<std::string>>> scripted;
    int failingSaves = 0;
    std::optional<std::string> document;
    int savedGamesInits = 0;
    BoolAnswer onSaved;
    TextAnswer onLoaded;
};

// Locked by its mutex.
KitState& State();
// The kit's answering thread.
KitThread& Thread();
// Back to a healthy platform: a known player not yet signed in, every permission granted, the
// authored achievements and boards, no saved game, no scripts; the thread stopped.
void ResetState();
// One line of the kit's outbox (the server authorization code masked).
void Record(nlohmann::ordered_json line);
// Now, in milliseconds since 1970-01-01 UTC (the engine's clock).
std::int64_t NowMillis();
// The next scripted answer of that kind, if any (taken). Under the state's lock.
std::optional<std::optional<std::string>> TakeScripted(KitState& state, Simulator::Answer kind);

}  // namespace Kits::GamesPlatform::Detail
