#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/social/IUserProfile.h"
#include "runtime/Delegate.h"

namespace Engine {

// The player signed in on this device: signs in (the callback hears whether it worked, and in the
// second form a message), loads the friends list, and answers whether the player is signed in and
// under age. Implemented by the platform in use; called on the main thread, where the platform
// also answers unless it says otherwise.
class ILocalUser : public virtual IUserProfile {
public:
    virtual void Authenticate(System::Action<bool> callback) = 0;
    virtual void Authenticate(System::Action<bool, std::string> callback) = 0;
    virtual void LoadFriends(System::Action<bool> callback) = 0;
    virtual std::vector<std::shared_ptr<IUserProfile>> friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

}  // namespace Engine
