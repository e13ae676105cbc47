/*
 * Answers with constants, without state or native calls, so code written against the player
 * interface needs no special case.
 */
#include "framework/periphery/gpx/LocalUserGpxDummy.h"

namespace Modules::Gpx {

// An empty string rather than nullopt, so has_value() is true here.
std::optional<std::string> LocalUserGpxDummy::userName() const {
    return std::string();
}

std::optional<std::string> LocalUserGpxDummy::id() const {
    return std::string();
}

bool LocalUserGpxDummy::isFriend() const {
    return false;
}

Engine::UserState LocalUserGpxDummy::state() const {
    return Engine::UserState::Offline;
}

std::shared_ptr<Engine::Texture2D> LocalUserGpxDummy::image() const {
    return nullptr;
}

// The callback runs before this returns, while LocalUserGpx answers in a later main-thread pass;
// callers must cope with both orders.
void LocalUserGpxDummy::Authenticate(System::Action<bool> callback) {
    if (callback) callback(false);
}

void LocalUserGpxDummy::Authenticate(System::Action<bool, std::string> callback) {
    if (callback) callback(false, std::string());
}

void LocalUserGpxDummy::LoadFriends(System::Action<bool> callback) {
    if (callback) callback(false);
}

std::vector<std::shared_ptr<Engine::IUserProfile>> LocalUserGpxDummy::friends() const {
    return {};
}

bool LocalUserGpxDummy::authenticated() const {
    return false;
}

bool LocalUserGpxDummy::underage() const {
    return false;
}

}  // namespace Modules::Gpx
