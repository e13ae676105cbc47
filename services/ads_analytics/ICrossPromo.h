#pragma once

namespace Modules::Advertising {

// What the cross-promotion controller asks of a cross-promotion implementor; main thread. The
// interstitial is shown without a placement.
class ICrossPromo {
public:
    virtual ~ICrossPromo() = default;

    virtual bool IsInterstitialAvailable() const = 0;
    virtual void IsInterstitialAvailable(bool value) = 0;
    virtual void ShowInterstitial() = 0;
};

}  // namespace Modules::Advertising
