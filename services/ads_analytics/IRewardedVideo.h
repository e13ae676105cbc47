#pragma once

#include <string>

namespace Modules::Advertising {

// What the rewarded-video controller asks of a rewarded-video implementor; main thread.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;

    virtual bool IsVideoAvailable() const = 0;
    virtual void IsVideoAvailable(bool value) = 0;
    virtual void ShowVideo(const std::string& placementName) = 0;
};

}  // namespace Modules::Advertising
