/*
 * Declares the rule values as pairs of same-named overloads: the const one without arguments
 * reads, the one with an argument writes. The base is inherited virtually, so a class that reaches
 * it by a second path still holds one base object. The contract stores nothing and sets no ranges
 * or defaults; those belong to the implementor.
 */
#pragma once

#include <map>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAbTestData.h"

namespace Modules::Advertising {

// The interstitial and banner rule values that the built-in availability parameters read, at
// the moment of each check. Main thread.
class IInGameAdvertisingAbTestData : public virtual General::Abstraction::IAdvertisingAbTestData {
public:
    using EventInfo = std::map<General::Abstraction::AdModule, float>;

    // Seconds per module.
    virtual EventInfo advertisingAvailabilityEventInfo() const = 0;
    // The map crosses by value both ways: to change one module's seconds, read the map, edit the
    // copy and pass it back here.
    virtual void advertisingAvailabilityEventInfo(EventInfo value) = 0;
    virtual int minLevelForBannerShowing() const = 0;
    // A class that overrides just one overload of a pair hides the other for calls made through
    // that class's own type.
    virtual void minLevelForBannerShowing(int value) = 0;
    virtual int minLevelForInterstitialShowing() const = 0;
    virtual void minLevelForInterstitialShowing(int value) = 0;
    // Seconds.
    virtual float delayBetweenInterstitials() const = 0;
    virtual void delayBetweenInterstitials(float value) = 0;
    virtual bool isNeedShowInterstitialBeforeResult() const = 0;
    // Numbers convert to bool silently, so a delay of 0.5f passed here by mistake would arrive as
    // true.
    virtual void isNeedShowInterstitialBeforeResult(bool value) = 0;
    virtual bool isNeedShowInterstitialAfterResult() const = 0;
    virtual void isNeedShowInterstitialAfterResult(bool value) = 0;
    virtual bool isNeedShowInterstitialAfterBackground() const = 0;
    virtual void isNeedShowInterstitialAfterBackground(bool value) = 0;
    virtual bool isNeedShowInactivityInterstitial() const = 0;
    virtual void isNeedShowInactivityInterstitial(bool value) = 0;
    // Seconds.
    virtual float delayBetweenInactivityInterstitials() const = 0;
    virtual void delayBetweenInactivityInterstitials(float value) = 0;
    virtual bool isNeedShowSettingsOpenInterstitials() const = 0;
    // Open and close are separate values, for settings and gallery alike, so either can be on
    // alone.
    virtual void isNeedShowSettingsOpenInterstitials(bool value) = 0;
    virtual bool isNeedShowSettingsCloseInterstitials() const = 0;
    virtual void isNeedShowSettingsCloseInterstitials(bool value) = 0;
    virtual bool isNeedShowGalleryOpenInterstitials() const = 0;
    virtual void isNeedShowGalleryOpenInterstitials(bool value) = 0;
    virtual bool isNeedShowGalleryCloseInterstitials() const = 0;
    virtual void isNeedShowGalleryCloseInterstitials(bool value) = 0;
    virtual bool isNeedShowInGameRestartInterstitial() const = 0;
    virtual void isNeedShowInGameRestartInterstitial(bool value) = 0;
    virtual bool isNeedShow9ChestInterstitial() const = 0;
    virtual void isNeedShow9ChestInterstitial(bool value) = 0;
    virtual bool isNeedShowInterstitialAfterSegment() const = 0;
    virtual void isNeedShowInterstitialAfterSegment(bool value) = 0;
};

}  // namespace Modules::Advertising
