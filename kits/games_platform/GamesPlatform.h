#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Kits::GamesPlatform {

// The games platform stand-in: sign-in of the player with the player's record, the three
// permissions, achievements, leaderboards with scores, one cloud save document and the
// platform's own screens. The native library's classes "com.qxlibset.QxSocialGPX.QxSocialGPX",
// "...QxLocalUserGPX" and "...QxSavedGamesGPX" on the stand-in phone call these operations,
// named after their native methods. Questions answer at once; operations with an answer give it
// later from the kit's own thread, in call order. Every call and every answer given is a line
// of the outbox "games_platform". How it behaves is set through Simulator. Safe from any thread.
class GamesPlatform {
public:
    using BoolAnswer = std::function<void(bool)>;
    // Text, or none for Java's null.
    using TextAnswer = std::function<void(std::optional<std::string>)>;

    // QxSocialGPX
    static void Init(std::optional<std::string> webClientId);
    static void SignOut();
    // A fresh code while the player is signed in and the platform was given a web client id;
    // otherwise "".
    static std::string ServerAuthCode();
    static bool HasPermission(std::int32_t permission);
    static void RequestPermission(std::int32_t permission, BoolAnswer answer);
    static void ShowAchievements();
    static void ShowLeaderboards();
    static void UnlockAchievement(std::string achievementId, BoolAnswer answer);
    // Keeps the player's best score on the board (made on first use).
    static void SubmitScore(std::int64_t score, std::string board, BoolAnswer answer);
    // A JSON array of achievement records ("" while signed out).
    static void LoadAchievements(TextAnswer answer);
    // Scores best first with their ranks: for `type` 0 (the current player) one JSON object, ""
    // when the player has none; for 1 (centred on the player) and 2 (top) a JSON array of at
    // most `rows` records, 25 when `rows` is 0 or less. "" while signed out. The time span is
    // recorded; every score counts for every span.
    static void LoadScores(std::string board, std::int32_t type, std::int32_t span, std::int32_t rows,
                           TextAnswer answer);

    // QxLocalUserGPX
    static void Authenticate(BoolAnswer answer);
    // The player's record as JSON while signed in, else none.
    static std::optional<std::string> CurrentPlayerJson();
    static bool IsAuthenticated();
    static bool IsUnderage();

    // QxSavedGamesGPX: the answers of saves and loads go to the two callbacks last set.
    static void SavedGamesInit();
    static void SetSavedGamesCallbacks(BoolAnswer onSaved, TextAnswer onLoaded);
    // Answers the saved document, "" when there is none or the player is signed out.
    static void LoadGameProgress();
    static void SaveGameProgress(std::string document);
    static void DeleteGameProgress();
};

}  // namespace Kits::GamesPlatform
