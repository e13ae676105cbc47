/*
 * Sets and reads the kit's shared state from outside, so that tests can steer what the platform
 * answers. Setters and getters lock the state's mutex for the length of one call, and getters
 * return copies, which later changes do not touch. Two calls in a row are therefore not one atomic
 * step. The methods for holding, releasing and flushing answers go straight to the kit's thread
 * without taking that mutex.
 */
#include "kits/games_platform/Simulator.h"

#include <utility>

#include "kits/games_platform/GamesPlatformState.h"

namespace Kits::GamesPlatform {

using Detail::State;

void Simulator::SetPlayer(PlayerRecord player) {
    std::lock_guard lock(State().mutex);
    State().player = std::move(player);
}

PlayerRecord Simulator::Player() {
    std::lock_guard lock(State().mutex);
    return State().player;
}

void Simulator::FailSignIns(int count) {
    std::lock_guard lock(State().mutex);
    // A negative count is stored as 0, so no sign-in fails.
    State().failingSignIns = count < 0 ? 0 : count;
}

void Simulator::SetSignedIn(bool signedIn) {
    std::lock_guard lock(State().mutex);
    State().signedIn = signedIn;
}

bool Simulator::SignedIn() {
    std::lock_guard lock(State().mutex);
    return State().signedIn;
}

void Simulator::SetUnderage(bool underage) {
    std::lock_guard lock(State().mutex);
    State().underage = underage;
}

void Simulator::SetPermission(Permission permission, bool granted) {
    const auto index = static_cast<std::size_t>(permission);
    std::lock_guard lock(State().mutex);
    // One test covers both ends: the index is unsigned, so a cast -1 becomes a huge number and is
    // ignored just like 3.
    if (index < State().granted.size()) State().granted[index] = granted;
}

void Simulator::SetAchievements(std::vector<AchievementRecord> achievements) {
    std::lock_guard lock(State().mutex);
    State().achievements = std::move(achievements);
}

std::vector<AchievementRecord> Simulator::Achievements() {
    std::lock_guard lock(State().mutex);
    return State().achievements;
}

void Simulator::SetScores(std::string board, std::vector<ScoreRecord> scores) {
    std::lock_guard lock(State().mutex);
    // Replaces the whole list, or makes the board if it is new. The scores are stored in the order
    // given, without sorting.
    State().boards[std::move(board)] = std::move(scores);
}

std::vector<ScoreRecord> Simulator::Scores(std::string_view board) {
    std::lock_guard lock(State().mutex);
    // Uses find instead of the index operator, so asking for an unknown board gives an empty list
    // and does not create it.
    auto it = State().boards.find(board);
    return it == State().boards.end() ? std::vector<ScoreRecord>{} : it->second;
}

void Simulator::ScriptAnswer(Answer kind, std::optional<std::string> text) {
    std::lock_guard lock(State().mutex);
    // The index operator makes the queue on first use. A text of none is queued too, as it stands
    // for a null answer.
    State().scripted[kind].push_back(std::move(text));
}

void Simulator::FailSaves(int count) {
    std::lock_guard lock(State().mutex);
    State().failingSaves = count < 0 ? 0 : count;
}

void Simulator::SetSavedDocument(std::optional<std::string> document) {
    std::lock_guard lock(State().mutex);
    State().document = std::move(document);
}

std::optional<std::string> Simulator::SavedDocument() {
    std::lock_guard lock(State().mutex);
    return State().document;
}

int Simulator::SavedGamesInits() {
    std::lock_guard lock(State().mutex);
    return State().savedGamesInits;
}

std::vector<std::string> Simulator::ScreensShown() {
    std::lock_guard lock(State().mutex);
    return State().screens;
}

bool Simulator::Initialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

std::optional<std::string> Simulator::WebClientId() {
    std::lock_guard lock(State().mutex);
    return State().webClientId;
}

void Simulator::HoldAnswers() {
    Detail::Thread().Hold();
}

void Simulator::ReleaseAnswers() {
    Detail::Thread().Release();
}

std::size_t Simulator::HeldAnswers() {
    return Detail::Thread().Held();
}

void Simulator::Flush() {
    // Waits without holding the state's mutex, so an answer that needs the mutex can still finish.
    Detail::Thread().Flush();
}

bool Simulator::IsKitThread() {
    return Detail::Thread().IsCurrent();
}

void Simulator::Reset() {
    Detail::ResetState();
}

}  // namespace Kits::GamesPlatform
