/*
 * Answers every ISocialGpx call without a games platform behind it. Operations with a callback
 * pass it straight to Answer or AnswerNoArray, except the Authenticate overload that also reports
 * a text and so calls back by itself. The callback has finished by the time the method returns, so
 * a caller must have its own state ready before making the call. The only state is the leaderboard
 * configuration, which no other operation reads.
 */
#include "framework/periphery/gpx/SocialGpxDummy.h"

namespace Modules::Gpx {
namespace {

// An empty callback is skipped, so callers may pass none. Whatever the callback throws reaches the
// caller of the operation, because nothing here catches it.
void Answer(const System::Action<bool>& callback) {
    if (callback) callback(false);
}

// T is deduced from the callback's own type, which is why the call sites name no element type. The
// answer is std::nullopt, meaning no array at all, not an array of length zero.
template <class T>
void AnswerNoArray(const System::Action<Engine::SocialArray<T>>& callback) {
    if (callback) callback(std::nullopt);
}

}  // namespace

bool SocialGpxDummy::IsRequestedAuthCode() const {
    return false;
}

Gpx::LeaderboardConfiguration SocialGpxDummy::LeaderboardConfiguration() const {
    return leaderboardConfiguration_;
}

void SocialGpxDummy::LeaderboardConfiguration(Gpx::LeaderboardConfiguration value) {
    leaderboardConfiguration_ = value;
}

void SocialGpxDummy::Activate() {}

void SocialGpxDummy::SignOut() {}

// The result is an empty string, so a caller has to test for emptiness before using it as a code.
std::string SocialGpxDummy::GetServerAuthCode() {
    return {};
}

bool SocialGpxDummy::HasPermission(GpxPermission) {
    return false;
}

void SocialGpxDummy::RequestPermission(GpxPermission, System::Action<bool> callback) {
    Answer(callback);
}

void SocialGpxDummy::LoadScores(std::string, Gpx::LeaderboardType, Engine::TimeScope, std::int32_t,
                                System::Action<Engine::SocialArray<Engine::IScore>> callback) {
    AnswerNoArray(callback);
}

std::shared_ptr<Engine::ILocalUser> SocialGpxDummy::localUser() const {
    return nullptr;
}

void SocialGpxDummy::ReportProgress(std::string, double, System::Action<bool> callback) {
    Answer(callback);
}

void SocialGpxDummy::ReportScore(std::int64_t, std::string, System::Action<bool> callback) {
    Answer(callback);
}

// Null here and in CreateLeaderboard means that nothing was made; callers must check before
// setting fields on the result.
std::shared_ptr<Engine::IAchievement> SocialGpxDummy::CreateAchievement() {
    return nullptr;
}

void SocialGpxDummy::LoadAchievementDescriptions(
    System::Action<Engine::SocialArray<Engine::IAchievementDescription>> callback) {
    AnswerNoArray(callback);
}

void SocialGpxDummy::LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>> callback) {
    AnswerNoArray(callback);
}

void SocialGpxDummy::ShowAchievementsUI() {}

std::shared_ptr<Engine::ILeaderboard> SocialGpxDummy::CreateLeaderboard() {
    return nullptr;
}

void SocialGpxDummy::LoadScores(std::string, System::Action<Engine::SocialArray<Engine::IScore>> callback) {
    AnswerNoArray(callback);
}

void SocialGpxDummy::LoadScores(std::shared_ptr<Engine::ILeaderboard>, System::Action<bool> callback) {
    Answer(callback);
}

bool SocialGpxDummy::GetLoading(std::shared_ptr<Engine::ILeaderboard>) const {
    return false;
}

void SocialGpxDummy::ShowLeaderboardUI() {}

void SocialGpxDummy::LoadUsers(std::vector<std::string>,
                               System::Action<Engine::SocialArray<Engine::IUserProfile>> callback) {
    AnswerNoArray(callback);
}

void SocialGpxDummy::Authenticate(std::shared_ptr<Engine::ILocalUser>, System::Action<bool> callback) {
    Answer(callback);
}

// The second argument carries no reason for the refusal; it is just an empty string.
void SocialGpxDummy::Authenticate(std::shared_ptr<Engine::ILocalUser>, System::Action<bool, std::string> callback) {
    if (callback) callback(false, std::string());
}

void SocialGpxDummy::LoadFriends(std::shared_ptr<Engine::ILocalUser>, System::Action<bool> callback) {
    Answer(callback);
}

}  // namespace Modules::Gpx
