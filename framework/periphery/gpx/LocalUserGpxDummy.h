#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/periphery/gpx/ILocalUserGpx.h"

namespace Modules::Gpx {

// The games platform's player on a build for another store: empty name and id, offline, no
// friends, never signed in, not under age; sign-in and the friends load answer false (and "") at
// once.
class LocalUserGpxDummy : public ILocalUserGpx {
public:
    std::optional<std::string> userName() const override;
    std::optional<std::string> id() const override;
    bool isFriend() const override;
    Engine::UserState state() const override;
    std::shared_ptr<Engine::Texture2D> image() const override;
    void Authenticate(System::Action<bool> callback) override;
    void Authenticate(System::Action<bool, std::string> callback) override;
    void LoadFriends(System::Action<bool> callback) override;
    std::vector<std::shared_ptr<Engine::IUserProfile>> friends() const override;
    bool authenticated() const override;
    bool underage() const override;
};

}  // namespace Modules::Gpx
