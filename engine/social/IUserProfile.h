#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/social/UserState.h"

namespace Engine {

class Texture2D;

// A user of the social platform as a profile: name and id (none while unknown), whether the user
// is a friend of the local user, what the user is doing and the user's picture (none when the
// platform gave none). Implemented by the platform in use; read on the main thread.
class IUserProfile {
public:
    virtual ~IUserProfile() = default;

    virtual std::optional<std::string> userName() const = 0;
    virtual std::optional<std::string> id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
    virtual std::shared_ptr<Texture2D> image() const = 0;
};

}  // namespace Engine
