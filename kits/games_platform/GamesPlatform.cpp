/*
 * Plays a games platform with sign-in, achievements, leaderboards and a saved game, all held in
 * one KitState under its mutex. A call with a later answer records itself, takes any scripted
 * reply or planned failure, and posts a job to the kit's thread; the job reads or changes the
 * state, records an event and then runs the callback. Jobs run in the order asked, so an
 * Authenticate posted first counts for those after it. Recording and callbacks happen outside the
 * lock, so a callback may call these methods again.
 */
#include "kits/games_platform/GamesPlatform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kits/games_platform/GamesPlatformState.h"

namespace Kits::GamesPlatform {
namespace {

using Json = nlohmann::ordered_json;
using Detail::KitState;
using Detail::Record;
using Detail::State;

constexpr std::int32_t kCurrentPlayer = 0;
constexpr std::int32_t kCentered = 1;
constexpr std::int32_t kDefaultRows = 25;

Json Line(const char* kind, const char* method) {
    Json line = Json::object();
    line[kind] = method;
    return line;
}

Json TextOrNull(const std::optional<std::string>& text) {
    // None becomes JSON null, which keeps it apart from an empty text in the outbox.
    return text ? Json(*text) : Json(nullptr);
}

// Runs `work` on the kit's thread, after the answers asked for before.
void Later(std::function<void()> work) {
    Detail::Thread().Post(std::move(work));
}

// Records the answer as an event of the outbox, then gives it.
void Give(const GamesPlatform::BoolAnswer& answer, Json line, bool value) {
    line["answer"] = value;
    // The event is written before the callback runs, so lines the callback causes come after it;
    // without a callback the event is still written.
    Record(std::move(line));
    if (answer) answer(value);
}

void Give(const GamesPlatform::TextAnswer& answer, Json line, std::optional<std::string> value) {
    line["answer"] = TextOrNull(value);
    Record(std::move(line));
    if (answer) answer(std::move(value));
}

bool Granted(const KitState& s, std::int32_t permission) {
    // The caller holds the mutex. The permission is an index into granted, and the range checks
    // turn a negative or too large one into a refusal instead of a read outside it: with three
    // entries, 3 is refused.
    return s.signedIn && permission >= 0 && permission < static_cast<std::int32_t>(s.granted.size()) &&
           s.granted[static_cast<std::size_t>(permission)];
}

// A question the player's state answers at once; the call is recorded with its answer.
bool Ask(const char* method, bool KitState::*fact) {
    bool answer = false;
    {
        // The lock covers only the copy of the flag that `fact` points to; the recording waits
        // until it is released.
        std::lock_guard lock(State().mutex);
        answer = State().*fact;
    }
    Json line = Line("call", method);
    line["answer"] = answer;
    Record(std::move(line));
    return answer;
}

// "1,800".
std::string Grouped(std::int64_t score) {
    // Works on the digits after the sign and puts a comma wherever a multiple of three digits is
    // left: for -1234567 there are 7 digits, commas fall before i = 1 and i = 4, and the result is
    // "-1,234,567".
    const std::string digits = fmt::format("{}", score);
    const std::size_t sign = digits.front() == '-' ? 1 : 0;
    const std::size_t count = digits.size() - sign;
    std::string grouped(digits, 0, sign);
    for (std::size_t i = 0; i < count; ++i) {
        // Without i > 0 a count divisible by three would start with a comma, as in ",123,456".
        if (i > 0 && (count - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[sign + i]);
    }
    return grouped;
}

Json ScoreJson(const ScoreRecord& score, std::int64_t rank) {
    return {{"score", score.score},
            {"timestampMillis", score.timestampMillis},
            {"displayScore", Grouped(score.score)},
            {"playerId", score.playerId},
            {"rank", rank}};
}

std::optional<std::string> ScoresAnswer(const KitState& s, const std::string& board, std::int32_t type,
                                        std::int32_t rows) {
    // The caller holds the mutex. Signed out gives "", while a signed-in player asking for the
    // list of an unknown or empty board gets "[]".
    if (!s.signedIn) return std::string();
    std::vector<ScoreRecord> ranked;
    if (auto it = s.boards.find(board); it != s.boards.end()) ranked = it->second;
    // Sorts a copy, highest score first, so the stored board keeps its order; equal scores stay in
    // the order stored.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const ScoreRecord& a, const ScoreRecord& b) { return a.score > b.score; });
    std::vector<std::int64_t> ranks(ranked.size());
    // Equal scores share a rank and the next lower score skips the places taken: 90, 80, 80, 70
    // get ranks 1, 2, 2, 4.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ranks[i] = i > 0 && ranked[i].score == ranked[i - 1].score ? ranks[i - 1] : static_cast<std::int64_t>(i + 1);
    const auto mine = std::find_if(ranked.begin(), ranked.end(),
                                   [&](const ScoreRecord& r) { return r.playerId == s.player.id; });
    // Equals ranked.size() when the player has no score here, so it is used only after mine has
    // been checked.
    const auto mineIndex = static_cast<std::size_t>(mine - ranked.begin());
    if (type == kCurrentPlayer) {
        if (mine == ranked.end()) return std::string();
        return ScoreJson(*mine, ranks[mineIndex]).dump();
    }
    // Zero or negative rows fall back to the default count.
    const std::size_t count = static_cast<std::size_t>(rows > 0 ? rows : kDefaultRows);
    std::size_t first = 0;
    // Centers the window on the player, then holds it inside the list. With 12 scores and count 5,
    // index 6 starts at 4 and shows 4 to 8, index 1 starts at 0, and index 11 would start at 9 but
    // is held at 7, so five rows still show. The size checks also keep the unsigned subtractions
    // from wrapping.
    if (type == kCentered && mine != ranked.end() && ranked.size() > count)
        first = std::min(mineIndex > count / 2 ? mineIndex - count / 2 : 0, ranked.size() - count);
    Json list = Json::array();
    for (std::size_t i = first; i < ranked.size() && i < first + count; ++i) list.push_back(ScoreJson(ranked[i], ranks[i]));
    return list.dump();
}

}  // namespace

void GamesPlatform::Init(std::optional<std::string> webClientId) {
    Json line = Line("call", "QxSocialGPXInit");
    // Copied into the line first, because the move below empties the id.
    line["webClientId"] = TextOrNull(webClientId);
    Record(std::move(line));
    std::lock_guard lock(State().mutex);
    State().initialized = true;
    State().webClientId = std::move(webClientId);
}

void GamesPlatform::SignOut() {
    Record(Line("call", "QxSocialGPXSignOut"));
    std::lock_guard lock(State().mutex);
    // Takes effect at once, so jobs still queued find the player signed out, but an Authenticate
    // among them signs in again. Achievements, scores and the saved game stay.
    State().signedIn = false;
}

std::string GamesPlatform::ServerAuthCode() {
    std::string code;
    {
        KitState& s = State();
        std::lock_guard lock(s.mutex);
        // Needs a signed-in player and a non-empty client id; otherwise the code is "" and no
        // number is used up. The counter makes successive codes differ.
        if (s.signedIn && s.webClientId && !s.webClientId->empty())
            code = fmt::format("4/stand-in-{}-{}", s.player.id, ++s.authCodes);
    }
    Json line = Line("call", "QxSocialGPXGetServerAuthCode");
    line["serverAuthCode"] = code;
    Record(std::move(line));
    return code;
}

bool GamesPlatform::HasPermission(std::int32_t permission) {
    bool granted = false;
    {
        std::lock_guard lock(State().mutex);
        granted = Granted(State(), permission);
    }
    Json line = Line("call", "QxSocialGPXHasPermission");
    line["permission"] = permission;
    line["answer"] = granted;
    Record(std::move(line));
    return granted;
}

void GamesPlatform::RequestPermission(std::int32_t permission, BoolAnswer answer) {
    Json line = Line("call", "QxSocialGPXRequestPermission");
    line["permission"] = permission;
    Record(std::move(line));
    // Changes no permission: it reports what is granted when the job runs, so a sign-in queued
    // earlier already counts.
    Later([permission, answer = std::move(answer)] {
        bool granted = false;
        {
            std::lock_guard lock(State().mutex);
            granted = Granted(State(), permission);
        }
        Json event = Line("event", "QxSocialGPXRequestPermission");
        event["permission"] = permission;
        Give(answer, std::move(event), granted);
    });
}

void GamesPlatform::ShowAchievements() {
    Record(Line("call", "QxSocialGPXShowAchievementsUI"));
    std::lock_guard lock(State().mutex);
    // Only notes the screen's name, whether or not a player is signed in.
    State().screens.emplace_back("achievements");
}

void GamesPlatform::ShowLeaderboards() {
    Record(Line("call", "QxSocialGPXShowLeaderboardUI"));
    std::lock_guard lock(State().mutex);
    State().screens.emplace_back("leaderboards");
}

void GamesPlatform::UnlockAchievement(std::string achievementId, BoolAnswer answer) {
    Json line = Line("call", "QxSocialGPXUnlockAchievement");
    line["achievementId"] = achievementId;
    Record(std::move(line));
    Later([achievementId = std::move(achievementId), answer = std::move(answer)] {
        bool unlocked = false;
        {
            KitState& s = State();
            std::lock_guard lock(s.mutex);
            auto it = std::find_if(s.achievements.begin(), s.achievements.end(),
                                   [&](const AchievementRecord& a) { return a.id == achievementId; });
            // Signed out or an unknown id answers false and changes nothing. Unlocking again
            // answers true and renews the timestamp.
            if (s.signedIn && it != s.achievements.end()) {
                it->state = AchievementRecord::kUnlocked;
                it->lastUpdatedTimestamp = Detail::NowMillis();
                // Fills the progress, so an unlocked incremental achievement never shows steps
                // left over.
                if (it->type == AchievementRecord::kIncremental) it->currentSteps = it->totalSteps;
                unlocked = true;
            }
        }
        Json event = Line("event", "QxSocialGPXUnlockAchievement");
        event["achievementId"] = achievementId;
        Give(answer, std::move(event), unlocked);
    });
}

void GamesPlatform::SubmitScore(std::int64_t score, std::string board, BoolAnswer answer) {
    Json line = Line("call", "QxSocialGPXSubmitScore");
    line["score"] = score;
    line["leaderboardId"] = board;
    Record(std::move(line));
    Later([score, board = std::move(board), answer = std::move(answer)] {
        bool taken = false;
        {
            KitState& s = State();
            std::lock_guard lock(s.mutex);
            if (s.signedIn) {
                // The first score sent to a board creates it, so boards need no setup.
                std::vector<ScoreRecord>& scores = s.boards[board];
                auto it = std::find_if(scores.begin(), scores.end(),
                                       [&](const ScoreRecord& r) { return r.playerId == s.player.id; });
                // Keeps one entry per player, the best. With 500 stored, sending 400 or 500 leaves
                // the entry and its timestamp alone, and 600 replaces both.
                if (it == scores.end())
                    scores.push_back({s.player.id, score, Detail::NowMillis()});
                else if (score > it->score)
                    *it = {s.player.id, score, Detail::NowMillis()};
                // Answers true for a score that is not better as well: it means the score was
                // taken in, not that it is a new best.
                taken = true;
            }
        }
        Json event = Line("event", "QxSocialGPXSubmitScore");
        event["leaderboardId"] = board;
        Give(answer, std::move(event), taken);
    });
}

void GamesPlatform::LoadAchievements(TextAnswer answer) {
    Record(Line("call", "QxSocialGPXLoadAchievements"));
    // The outer optional tells whether a script exists, the inner one whether the scripted text is
    // none. Both are needed, since a scripted none must still override the real list.
    std::optional<std::optional<std::string>> scripted;
    {
        std::lock_guard lock(State().mutex);
        // Taken at the call rather than in the job, so a script set after this call does not apply
        // to it.
        scripted = Detail::TakeScripted(State(), Simulator::Answer::Achievements);
    }
    Later([scripted = std::move(scripted), answer = std::move(answer)] {
        std::optional<std::string> text;
        if (scripted) {
            text = *scripted;
        } else {
            KitState& s = State();
            std::lock_guard lock(s.mutex);
            if (!s.signedIn) {
                // Signed out answers "", which differs from the "[]" of a signed-in player without
                // achievements.
                text = std::string();
            } else {
                Json list = Json::array();
                for (const AchievementRecord& a : s.achievements) list.push_back(a.ToJson());
                text = list.dump();
            }
        }
        Give(answer, Line("event", "QxSocialGPXLoadAchievements"), std::move(text));
    });
}

void GamesPlatform::LoadScores(std::string board, std::int32_t type, std::int32_t span, std::int32_t rows,
                               TextAnswer answer) {
    Json line = Line("call", "QxSocialGPXLoadScores");
    line["leaderboardId"] = board;
    line["type"] = type;
    line["span"] = span;
    line["rows"] = rows;
    Record(std::move(line));
    std::optional<std::optional<std::string>> scripted;
    {
        std::lock_guard lock(State().mutex);
        scripted = Detail::TakeScripted(State(), Simulator::Answer::Scores);
    }
    Later([board = std::move(board), type, rows, scripted = std::move(scripted), answer = std::move(answer)] {
        std::optional<std::string> text;
        if (scripted) {
            text = *scripted;
        } else {
            std::lock_guard lock(State().mutex);
            // Ranks the board as it stands when the job runs, so a score submitted just before
            // this call is included.
            text = ScoresAnswer(State(), board, type, rows);
        }
        Json event = Line("event", "QxSocialGPXLoadScores");
        event["leaderboardId"] = board;
        Give(answer, std::move(event), std::move(text));
    });
}

void GamesPlatform::Authenticate(BoolAnswer answer) {
    Record(Line("call", "QxLocalUserGPXAuthenticate"));
    bool fails = false;
    {
        KitState& s = State();
        std::lock_guard lock(s.mutex);
        // The planned failure is used up at the call, so failures go to sign-ins in the order they
        // were called.
        if (s.failingSignIns > 0) {
            --s.failingSignIns;
            fails = true;
        }
    }
    Later([fails, answer = std::move(answer)] {
        // The flag is set only in the job, so IsAuthenticated can still answer false right after
        // the call. A failed attempt leaves a player who was already signed in as is.
        if (!fails) {
            std::lock_guard lock(State().mutex);
            State().signedIn = true;
        }
        Give(answer, Line("event", "QxLocalUserGPXAuthenticate"), !fails);
    });
}

std::optional<std::string> GamesPlatform::CurrentPlayerJson() {
    std::optional<std::string> text;
    {
        KitState& s = State();
        std::lock_guard lock(s.mutex);
        // A scripted answer wins even when signed out. Without one, a signed-out player gives
        // none, not the "" used by the loading calls.
        if (auto scripted = Detail::TakeScripted(s, Simulator::Answer::Player))
            text = std::move(*scripted);
        else if (s.signedIn)
            text = s.player.ToJson().dump();
    }
    Json line = Line("call", "QxLocalUserGPXGetCurrentPlayerJSON");
    line["answer"] = TextOrNull(text);
    Record(std::move(line));
    return text;
}

bool GamesPlatform::IsAuthenticated() {
    return Ask("QxLocalUserGPXIsAuthenticated", &KitState::signedIn);
}

bool GamesPlatform::IsUnderage() {
    return Ask("QxLocalUserGPXIsUnderage", &KitState::underage);
}

void GamesPlatform::SavedGamesInit() {
    Record(Line("call", "QxSavedGamesGPXInit"));
    std::lock_guard lock(State().mutex);
    ++State().savedGamesInits;
}

void GamesPlatform::SetSavedGamesCallbacks(BoolAnswer onSaved, TextAnswer onLoaded) {
    // Save and load jobs copy the callback when they run, so a request still queued answers to the
    // callbacks set here.
    Record(Line("call", "QxSavedGamesGPXSetCallbacks"));
    std::lock_guard lock(State().mutex);
    std::swap(State().onSaved, onSaved);  // the ones replaced go after the lock
    std::swap(State().onLoaded, onLoaded);
}

void GamesPlatform::LoadGameProgress() {
    Record(Line("call", "QxSavedGamesGPXLoadGameProgress"));
    std::optional<std::optional<std::string>> scripted;
    {
        std::lock_guard lock(State().mutex);
        scripted = Detail::TakeScripted(State(), Simulator::Answer::SavedGame);
    }
    Later([scripted = std::move(scripted)] {
        std::optional<std::string> text;
        TextAnswer onLoaded;
        {
            KitState& s = State();
            std::lock_guard lock(s.mutex);
            if (scripted)
                text = *scripted;
            else
                text = s.signedIn && s.document ? *s.document : std::string();
            // Copied under the lock and called after it, so replacing the callbacks meanwhile
            // cannot destroy the one being run.
            onLoaded = s.onLoaded;
        }
        Give(onLoaded, Line("event", "QxSavedGamesGPXLoadGameProgress"), std::move(text));
    });
}

void GamesPlatform::SaveGameProgress(std::string document) {
    Json line = Line("call", "QxSavedGamesGPXSaveGameProgress");
    line["document"] = document;
    Record(std::move(line));
    bool fails = false;
    {
        KitState& s = State();
        std::lock_guard lock(s.mutex);
        // Counted down at the call, whether or not the player is signed in.
        if (s.failingSaves > 0) {
            --s.failingSaves;
            fails = true;
        }
    }
    // Must be mutable, because the job moves the captured document into the state.
    Later([fails, document = std::move(document)]() mutable {
        bool saved = false;
        BoolAnswer onSaved;
        {
            KitState& s = State();
            std::lock_guard lock(s.mutex);
            // A planned failure or a signed-out player answers false and leaves the document saved
            // before untouched.
            if (!fails && s.signedIn) {
                s.document = std::move(document);
                saved = true;
            }
            onSaved = s.onSaved;
        }
        Give(onSaved, Line("event", "QxSavedGamesGPXSaveGameProgress"), saved);
    });
}

void GamesPlatform::DeleteGameProgress() {
    Record(Line("call", "QxSavedGamesGPXDeleteGameProgress"));
    std::lock_guard lock(State().mutex);
    // Happens at once, not in the queue, so a save still waiting there can store its document
    // afterwards. Signed out, the document stays.
    if (State().signedIn) State().document.reset();
}

}  // namespace Kits::GamesPlatform
