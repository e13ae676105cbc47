#pragma once

#include "framework/core/contracts/IAbTestData.h"

// The game's advertising AB-test data, one record handed to the advertising manager by the
// start-up. Its rules (interstitial values from the ad-balance asset, rewarded sequences per
// placement) come with the advertising rules.
class AdvertisingAbTestData : public Modules::General::Abstraction::IAdvertisingAbTestData {
public:
    AdvertisingAbTestData() = default;
};
