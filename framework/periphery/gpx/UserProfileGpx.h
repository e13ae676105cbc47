#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/periphery/gpx/IUserProfileGpx.h"
#include "framework/periphery/gpx/NativeUserProfile.h"

namespace Modules::Gpx {

// A user of the games platform: the name is the record's display name, the id the record's id;
// never a friend, always online, no picture. Main thread only.
class UserProfileGpx : public virtual IUserProfileGpx {
public:
    UserProfileGpx() = default;
    explicit UserProfileGpx(const NativeUserProfile& profile);

    std::optional<std::string> userName() const override;
    std::optional<std::string> id() const override;
    bool isFriend() const override;
    Engine::UserState state() const override;
    std::shared_ptr<Engine::Texture2D> image() const override;

protected:
    void SetFrom(const NativeUserProfile& profile);

private:
    std::optional<std::string> userName_;
    std::optional<std::string> id_;
};

}  // namespace Modules::Gpx
