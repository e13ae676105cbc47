/*
 * Extends the advertising test data with reward settings, returned by value so that callers hold
 * their own list.
 */
#pragma once

#include <vector>

#include "framework/core/contracts/RvPlacementAbTestData.h"
#include "framework/core/contracts/IAbTestData.h"

namespace Modules::General::Abstraction {

class IAbTestRewardSettingsData : public virtual IAdvertisingAbTestData {
public:
    virtual std::vector<RvPlacementAbTestData> GetRewardsSettings() const = 0;
};

}  // namespace Modules::General::Abstraction
