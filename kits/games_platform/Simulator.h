#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/games_platform/AchievementRecord.h"
#include "kits/games_platform/Permission.h"
#include "kits/games_platform/PlayerRecord.h"
#include "kits/games_platform/ScoreRecord.h"

namespace Kits::GamesPlatform {

// The control of the games platform stand-in, for tests and the host. By default the platform is
// healthy: a known player (PlayerRecord's defaults), not yet signed in, whose sign-in succeeds;
// every permission granted; two authored achievements and the board "leaderboard_best_cake"
// with three rivals; no saved game. Scripts change one answer or the next few; every engine
// reset (Player::Reset) brings the defaults back and drops the answers not yet delivered.
//
// Answers the platform gives through a callback come from the kit's own thread; Flush waits for
// them. Every call is safe from any thread.
class Simulator {
public:
    // The answers a script can replace with any text: the player record after sign-in, the
    // achievements list, a scores load, a saved-game load.
    enum class Answer { Player, Achievements, Scores, SavedGame };

    static void SetPlayer(PlayerRecord player);
    static PlayerRecord Player();
    // The next `count` sign-ins answer false.
    static void FailSignIns(int count);
    // Signs the player in or out at once (a returning player is signed in from the start).
    static void SetSignedIn(bool signedIn);
    static bool SignedIn();
    static void SetUnderage(bool underage);
    // A permission not granted answers false to questions and requests.
    static void SetPermission(Permission permission, bool granted);

    static void SetAchievements(std::vector<AchievementRecord> achievements);
    static std::vector<AchievementRecord> Achievements();
    static void SetScores(std::string board, std::vector<ScoreRecord> scores);
    static std::vector<ScoreRecord> Scores(std::string_view board);

    // The next answer of that kind is this text instead ("" empty, "[]", malformed JSON, ...);
    // none answers Java's null. Scripts of one kind are used in the order given.
    static void ScriptAnswer(Answer kind, std::optional<std::string> text);
    // The next `count` saves answer false and keep the saved game as it was.
    static void FailSaves(int count);
    static void SetSavedDocument(std::optional<std::string> document);
    static std::optional<std::string> SavedDocument();
    // How often the saved games were made ready (their Init).
    static int SavedGamesInits();

    // The platform's own screens shown, in order: "achievements", "leaderboards".
    static std::vector<std::string> ScreensShown();
    // Whether the platform was made ready, and the web client id it was given then.
    static bool Initialized();
    static std::optional<std::string> WebClientId();

    // Answers wait, in order, until ReleaseAnswers.
    static void HoldAnswers();
    static void ReleaseAnswers();
    static std::size_t HeldAnswers();
    // Waits until the kit's thread has delivered every answer not held.
    static void Flush();
    static bool IsKitThread();

    static void Reset();
};

}  // namespace Kits::GamesPlatform
