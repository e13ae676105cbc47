/*
 * Extends the advertising A/B test record with three integer settings, each read and written
 * through overloads of one name. The virtual base keeps a single base record in a class that
 * implements several such extensions.
 */
#pragma once

#include "framework/core/contracts/IAbTestData.h"

namespace Modules::General::Abstraction {

// Cross-promotion interstitial settings; this game supplies no such record.
class ICrossPromoAdvertisingAbTestData : public virtual IAdvertisingAbTestData {
public:
    virtual int xPromoIntersititalPresentationOffset() const = 0;
    virtual void xPromoIntersititalPresentationOffset(int value) = 0;
    virtual int xPromoInterstitialMaxPerDay() const = 0;
    virtual void xPromoInterstitialMaxPerDay(int value) = 0;
    virtual int xPromoFirstInterstitialShowNumber() const = 0;
    virtual void xPromoFirstInterstitialShowNumber(int value) = 0;
};

}  // namespace Modules::General::Abstraction
