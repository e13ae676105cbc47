#pragma once

#include <memory>
#include <string>

namespace Code {

// Where the ad widgets send their ad-availability analytics event ("video_ads_available" with
// the placement, a result and an ad type). The advertising rules install the sender that goes to
// their analytics; until one is installed the events go nowhere. Main thread only.
class IAdAvailabilitySender {
public:
    virtual ~IAdAvailabilitySender() = default;

    virtual void SendAvailability(const std::string& eventName, const std::string& placement,
                                  const std::string& result, const std::string& adType) = 0;

    // The installed sender, or a neutral one.
    static IAdAvailabilitySender& Current();
    // None restores the neutral sender.
    static void Install(std::shared_ptr<IAdAvailabilitySender> sender);
};

}  // namespace Code
