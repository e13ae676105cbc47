#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/gpx/ILocalUserGpx.h"
#include "framework/periphery/gpx/UserProfileGpx.h"

namespace Modules::Gpx {

// The games platform's signed-in player over the native class
// "com.qxlibset.QxSocialGPX.QxLocalUserGPX". Sign-in asks the native side; its answer is taken on
// the native thread and handled on the main thread: after a successful sign-in the player's
// record is read there and the name and id set from it (an empty or unreadable record leaves
// them), then the callback hears the answer. Name and id are none until then. The friends list
// and the other sign-in forms are not implemented (NotImplementedException). Made by GpxManager
// as a shared object; main thread only.
class LocalUserGpx : public UserProfileGpx,
                     public ILocalUserGpx,
                     public std::enable_shared_from_this<LocalUserGpx> {
public:
    static constexpr const char* kNativeClass = "com.qxlibset.QxSocialGPX.QxLocalUserGPX";

    void Authenticate(System::Action<bool> callback) override;
    bool authenticated() const override;
    std::vector<std::shared_ptr<Engine::IUserProfile>> friends() const override;
    bool underage() const override;
    void Authenticate(System::Action<bool, std::string> callback) override;
    void LoadFriends(System::Action<bool> callback) override;

private:
    void OnAuthenticated(bool success, const System::Action<bool>& callback);
    void ReadPlayerRecord();
};

}  // namespace Modules::Gpx
