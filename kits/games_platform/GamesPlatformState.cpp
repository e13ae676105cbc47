/*
 * Holds the one shared state of the kit, its answering thread and the helpers that work on them.
 * State and Thread create their object on first use, and the state starts with the authored
 * achievements and boards. ResetState puts the same defaults back, and a hook registered at load
 * runs it on every engine reset. Callers lock the state's mutex themselves before they touch its
 * fields or call TakeScripted.
 */
#include "kits/games_platform/GamesPlatformState.h"

#include <utility>

#include "engine/core/Player.h"
#include "kits/common/Outbox.h"
#include "runtime/Clock.h"
#include "runtime/DateTime.h"

namespace Kits::GamesPlatform::Detail {
namespace {

std::vector<AchievementRecord> AuthoredAchievements() {
    AchievementRecord first;
    first.id = "achievement_first_cake";
    first.name = "First Cake";
    first.description = "Decorate your first cake.";
    first.xpValue = 100;
    first.revealedImageUri = "content://games/achievements/first_cake/revealed";
    first.unlockedImageUri = "content://games/achievements/first_cake/unlocked";
    // Starts as a copy, so a field not overwritten below keeps the first achievement's value.
    AchievementRecord ten = first;
    ten.id = "achievement_ten_cakes";
    ten.name = "Busy Bakery";
    ten.description = "Decorate ten cakes.";
    ten.xpValue = 250;
    ten.type = AchievementRecord::kIncremental;
    ten.totalSteps = 10;
    ten.revealedImageUri = "content://games/achievements/ten_cakes/revealed";
    ten.unlockedImageUri = "content://games/achievements/ten_cakes/unlocked";
    return {first, ten};
}

std::map<std::string, std::vector<ScoreRecord>, std::less<>> AuthoredBoards() {
    return {{"leaderboard_best_cake", {{"p-0102", 1800, 0}, {"p-0103", 1250, 0}, {"p-0104", 900, 0}}}};
}

const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { ResetState(); });
    return true;
}();

}  // namespace

KitState& State() {
    (void)resetHooked;
    // Never deleted, so it stays valid for code that still runs while the program exits.
    static KitState* state = [] {
        auto* made = new KitState();
        made->achievements = AuthoredAchievements();
        made->boards = AuthoredBoards();
        return made;
    }();
    return *state;
}

KitThread& Thread() {
    static KitThread* thread = new KitThread();
    return *thread;
}

void ResetState() {
    // Stopped before the mutex is taken, so this never waits for the thread while holding the
    // lock.
    Thread().Stop();
    KitState& s = State();
    BoolAnswer onSaved;
    TextAnswer onLoaded;  // let go outside the lock
    std::lock_guard lock(s.mutex);
    s.player = PlayerRecord();
    s.signedIn = false;
    s.failingSignIns = 0;
    s.underage = false;
    s.granted = {true, true, true};
    s.initialized = false;
    s.webClientId.reset();
    s.authCodes = 0;
    s.achievements = AuthoredAchievements();
    s.boards = AuthoredBoards();
    s.screens.clear();
    s.scripted.clear();
    s.failingSaves = 0;
    s.document.reset();
    s.savedGamesInits = 0;
    // Locals are destroyed in reverse order, so the lock is released before the old callbacks and
    // whatever they own.
    onSaved = std::exchange(s.onSaved, nullptr);
    onLoaded = std::exchange(s.onLoaded, nullptr);
}

void Record(nlohmann::ordered_json line) {
    Outbox::Write("games_platform", std::move(line), {"serverAuthCode"});
}

std::int64_t NowMillis() {
    const System::DateTime epoch(1970, 1, 1, System::DateTimeKind::Utc);
    // Whole-number division drops the fraction: 1.9 ms after the epoch gives 1.
    return (System::Clock::UtcNow() - epoch).Ticks() / System::TimeSpan::TicksPerMillisecond;
}

// The outer none means that nothing is scripted; an inner none is a scripted null answer.
std::optional<std::optional<std::string>> TakeScripted(KitState& state, Simulator::Answer kind) {
    auto it = state.scripted.find(kind);
    if (it == state.scripted.end() || it->second.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(it->second.front());
    it->second.pop_front();
    return answer;
}

}  // namespace Kits::GamesPlatform::Detail
