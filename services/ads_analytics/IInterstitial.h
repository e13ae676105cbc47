#pragma once

#include <string>

namespace Modules::Advertising {

// What the interstitial controller asks of an interstitial implementor; main thread.
class IInterstitial {
public:
    virtual ~IInterstitial() = default;

    virtual bool IsInterstitialAvailable() const = 0;
    virtual void IsInterstitialAvailable(bool value) = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
};

}  // namespace Modules::Advertising
