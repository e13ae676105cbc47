/*
 * Keeps a user's name and id as taken from a native record; a default-made profile has neither
 * until a derived class calls SetFrom.
 */
#include "framework/periphery/gpx/UserProfileGpx.h"

namespace Modules::Gpx {

UserProfileGpx::UserProfileGpx(const NativeUserProfile& profile) {
    SetFrom(profile);
}

std::optional<std::string> UserProfileGpx::userName() const {
    return userName_;
}

std::optional<std::string> UserProfileGpx::id() const {
    return id_;
}

bool UserProfileGpx::isFriend() const {
    return false;
}

Engine::UserState UserProfileGpx::state() const {
    return Engine::UserState::Online;
}

std::shared_ptr<Engine::Texture2D> UserProfileGpx::image() const {
    return nullptr;
}

// Replaces both fields together, so a repeated call leaves nothing of the earlier record.
void UserProfileGpx::SetFrom(const NativeUserProfile& profile) {
    userName_ = profile.displayName;
    id_ = profile.id;
}

}  // namespace Modules::Gpx
