/*
 * Carries the engine's social calls over to the native games class and turns its answers into
 * engine objects. Requests go out as static calls with a callback proxy; lists come back as JSON
 * text, which ParseAnswer reads and ReadScores or ReadAchievements turns into score and
 * achievement objects. The object must be owned by a shared_ptr, because handlers and the objects
 * made here take shared_from_this. Operations with no native counterpart answer their callback at
 * once with a fixed result.
 */
#include "framework/periphery/gpx/SocialGpx.h"

#include <optional>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/social/Social.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/native/QxAndroidJavaSingletone.h"
#include "framework/periphery/gpx/AchievementGpx.h"
#include "framework/periphery/gpx/LeaderboardGpx.h"
#include "framework/periphery/gpx/LeaderboardTimeSpan.h"
#include "framework/periphery/gpx/NativeAchievement.h"
#include "framework/periphery/gpx/NativeAnswer.h"
#include "framework/periphery/gpx/NativeScore.h"
#include "framework/periphery/gpx/ScoreGpx.h"

namespace Modules::Gpx {
namespace {

using Native = General::QxAndroidJavaSingletone<SocialGpx::QxSocialGPX>;
using Json = nlohmann::ordered_json;

// The JSON of a native answer; none (logged when it is not JSON) for empty or unreadable text.
std::optional<Json> ParseAnswer(const std::string& text, const char* what) {
    if (text.empty()) return std::nullopt;
    try {
        // The text null parses without error and comes back as a JSON null, so callers still have
        // to check for an object or array.
        return Json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Engine::Debug::LogError(fmt::format("Gpx: the {} answered by the native side are not JSON; answered as no list. {}",
                                            what, error.what()));
        return std::nullopt;
    }
}

// The proxy is made even when the callback is empty, so the native method gets its argument and
// the answer is simply dropped.
std::shared_ptr<NativeCallbackProxy> BoolProxy(System::Action<bool> callback) {
    return AnswerOnMainThread<bool>([callback = std::move(callback)](bool answer) {
        if (callback) callback(answer);
    });
}

}  // namespace

SocialGpx::SocialGpx(std::shared_ptr<ILocalUserGpx> localUser, std::shared_ptr<IGpxSettings> settings)
    : localUser_(std::move(localUser)) {
    if (settings) {
        std::string id = settings->WebClientId();
        // An empty id is kept as none, so Activate does not pass an empty text as if it were a
        // client id.
        if (!id.empty()) webClientId_ = std::move(id);
    }
}

bool SocialGpx::IsRequestedAuthCode() const {
    return webClientId_ && !webClientId_->empty();
}

Gpx::LeaderboardConfiguration SocialGpx::LeaderboardConfiguration() const {
    return leaderboardConfiguration_;
}

void SocialGpx::LeaderboardConfiguration(Gpx::LeaderboardConfiguration value) {
    leaderboardConfiguration_ = value;
}

void SocialGpx::Activate() {
    // Needs shared ownership already in place, so this cannot be done in the constructor.
    Engine::Social::Active(shared_from_this());
    CustomDebug::Log("Activate social for Android");
    Native::CallStatic("QxSocialGPXInit", {webClientId_ ? Engine::JavaValue(*webClientId_) : Engine::JavaValue()});
}

void SocialGpx::SignOut() {
    Native::CallStatic("QxSocialGPXSignOut");
}

std::string SocialGpx::GetServerAuthCode() {
    // Without a web client id the native side is not asked, and the caller gets empty text.
    if (!IsRequestedAuthCode()) return {};
    return Native::CallStatic<std::string>("QxSocialGPXGetServerAuthCode");
}

bool SocialGpx::HasPermission(GpxPermission permission) {
    // The permission crosses as its number, so renumbering GpxPermission would change what the
    // native side is asked.
    return Native::CallStatic<bool>("QxSocialGPXHasPermission", {static_cast<std::int32_t>(permission)});
}

void SocialGpx::RequestPermission(GpxPermission permission, System::Action<bool> callback) {
    Native::CallStatic("QxSocialGPXRequestPermission",
                       {static_cast<std::int32_t>(permission), BoolProxy(std::move(callback))});
}

void SocialGpx::LoadScores(std::string leaderboardID, Gpx::LeaderboardType type, Engine::TimeScope timeScope,
                           std::int32_t rowCount, System::Action<Engine::SocialArray<Engine::IScore>> callback) {
    // The scores serve only the callback, so without one no request is made.
    if (!callback) return;
    // The handler holds a strong pointer, which keeps this object alive until the answer has been
    // read and the handler released.
    std::shared_ptr<SocialGpx> self = shared_from_this();
    auto handler = AnswerOnMainThread<std::string>([self, leaderboardID, type, callback](const std::string& json) {
        callback(self->ReadScores(json, leaderboardID, type));
    });
    // The arguments are matched by position: leaderboard, type, time span, row count, handler. The
    // engine's time scope is first converted to the platform's own time span.
    Native::CallStatic("QxSocialGPXLoadScores",
                       {leaderboardID, static_cast<std::int32_t>(type),
                        static_cast<std::int32_t>(FromTimeScope(timeScope)), rowCount, handler});
}

Engine::SocialArray<Engine::IScore> SocialGpx::ReadScores(const std::string& json, const std::string& leaderboardID,
                                                          Gpx::LeaderboardType type) {
    std::optional<Json> answer = ParseAnswer(json, "scores");
    if (!answer) return std::nullopt;
    std::vector<Json> records;
    // The current player's answer is one score object, the others are an array; both end up in
    // records so that one loop builds the scores. The wrong shape answers none, while an empty
    // array answers an empty list.
    if (type == Gpx::LeaderboardType::CurrentPlayer) {
        if (!answer->is_object()) return std::nullopt;
        records.push_back(std::move(*answer));
    } else {
        if (!answer->is_array()) return std::nullopt;
        for (Json& record : *answer) records.push_back(std::move(record));
    }
    std::vector<std::shared_ptr<Engine::IScore>> scores;
    for (const Json& record : records)
        scores.push_back(std::make_shared<ScoreGpx>(leaderboardID, NativeScore::FromJson(record), shared_from_this()));
    return scores;
}

std::shared_ptr<Engine::ILocalUser> SocialGpx::localUser() const {
    return localUser_;
}

void SocialGpx::ReportProgress(std::string achievementID, double progress, System::Action<bool> callback) {
    // Only a progress of exactly 100.0 reaches the native side, as an unlock; 50.0, for example,
    // answers false at once and nothing is stored.
    if (progress != 100.0) {
        if (callback) callback(false);
        return;
    }
    Native::CallStatic("QxSocialGPXUnlockAchievement", {std::move(achievementID), BoolProxy(std::move(callback))});
}

void SocialGpx::ReportScore(std::int64_t score, std::string board, System::Action<bool> callback) {
    Native::CallStatic("QxSocialGPXSubmitScore", {score, std::move(board), BoolProxy(std::move(callback))});
}

std::shared_ptr<Engine::IAchievement> SocialGpx::CreateAchievement() {
    return std::make_shared<AchievementGpx>(shared_from_this());
}

void SocialGpx::LoadAchievementDescriptions(
    System::Action<Engine::SocialArray<Engine::IAchievementDescription>> callback) {
    if (!callback) return;
    // Descriptions come from the same native request as achievements, and each entry is the same
    // object seen through its other interface. A none list stays none.
    LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>>(
        [callback](Engine::SocialArray<Engine::IAchievement> achievements) {
            Engine::SocialArray<Engine::IAchievementDescription> descriptions;
            if (achievements) {
                descriptions.emplace();
                for (const auto& achievement : *achievements)
                    descriptions->push_back(std::dynamic_pointer_cast<Engine::IAchievementDescription>(achievement));
            }
            callback(std::move(descriptions));
        }));
}

void SocialGpx::LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>> callback) {
    if (!callback) return;
    std::shared_ptr<SocialGpx> self = shared_from_this();
    Native::CallStatic("QxSocialGPXLoadAchievements",
                       {AnswerOnMainThread<std::string>(
                           [self, callback](const std::string& json) { callback(self->ReadAchievements(json)); })});
}

Engine::SocialArray<Engine::IAchievement> SocialGpx::ReadAchievements(const std::string& json) {
    std::optional<Json> answer = ParseAnswer(json, "achievements");
    // Unlike the scores, an empty array is answered as none here, so a caller cannot tell no
    // achievements from an unreadable answer.
    if (!answer || !answer->is_array() || answer->empty()) return std::nullopt;
    std::vector<std::shared_ptr<Engine::IAchievement>> achievements;
    for (const Json& record : *answer)
        achievements.push_back(std::make_shared<AchievementGpx>(NativeAchievement::FromJson(record), shared_from_this()));
    return achievements;
}

void SocialGpx::ShowAchievementsUI() {
    Native::CallStatic("QxSocialGPXShowAchievementsUI");
}

std::shared_ptr<Engine::ILeaderboard> SocialGpx::CreateLeaderboard() {
    // Takes the type and time scope configured at this moment; the configured row count is not
    // passed to the board.
    return std::make_shared<LeaderboardGpx>(leaderboardConfiguration_.leaderboardType,
                                            leaderboardConfiguration_.timeScope, shared_from_this());
}

void SocialGpx::LoadScores(std::string leaderboardID, System::Action<Engine::SocialArray<Engine::IScore>> callback) {
    // The configuration is read when the request is made, so changing it later does not affect a
    // request already sent.
    LoadScores(std::move(leaderboardID), leaderboardConfiguration_.leaderboardType,
               leaderboardConfiguration_.timeScope, leaderboardConfiguration_.rowCount, std::move(callback));
}

void SocialGpx::LoadScores(std::shared_ptr<Engine::ILeaderboard> board, System::Action<bool> callback) {
    if (!board) {
        Engine::Debug::LogError("Gpx: scores asked for no leaderboard; answered false.");
        if (callback) callback(false);
        return;
    }
    // The board runs its own load and answers the callback; this class keeps no loading state,
    // which is why GetLoading asks the board too.
    board->LoadScores(std::move(callback));
}

bool SocialGpx::GetLoading(std::shared_ptr<Engine::ILeaderboard> board) const {
    return board && board->loading();
}

void SocialGpx::ShowLeaderboardUI() {
    Native::CallStatic("QxSocialGPXShowLeaderboardUI");
}

void SocialGpx::LoadUsers(std::vector<std::string>, System::Action<Engine::SocialArray<Engine::IUserProfile>> callback) {
    // Users are not looked up: the ids are ignored and the answer is an empty list, not none,
    // given before this method returns.
    if (callback) callback(std::vector<std::shared_ptr<Engine::IUserProfile>>());
}

// Starts no sign-in: both overloads ignore the user and answer false at once, the second with
// empty error text.
void SocialGpx::Authenticate(std::shared_ptr<Engine::ILocalUser>, System::Action<bool> callback) {
    if (callback) callback(false);
}

void SocialGpx::Authenticate(std::shared_ptr<Engine::ILocalUser>, System::Action<bool, std::string> callback) {
    if (callback) callback(false, std::string());
}

void SocialGpx::LoadFriends(std::shared_ptr<Engine::ILocalUser>, System::Action<bool> callback) {
    if (callback) callback(false);
}

}  // namespace Modules::Gpx
