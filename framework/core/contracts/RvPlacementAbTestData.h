/*
 * Ties a placement name to its settings; with no setters, both are given at construction.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/core/contracts/AbTestRvSettings.h"

namespace Modules::General::Abstraction {

// A placement name with its rewarded-video settings.
class RvPlacementAbTestData {
public:
    RvPlacementAbTestData(std::string placementName, std::shared_ptr<AbTestRvSettings> rvSettings)
        : placementName_(std::move(placementName)), rvSettings_(std::move(rvSettings)) {}

    const std::string& PlacementName() const { return placementName_; }
    // The settings are shared, not copied: a change made through one holder's pointer is seen by
    // the others. Null if null was passed in.
    const std::shared_ptr<AbTestRvSettings>& RvSettings() const { return rvSettings_; }

private:
    std::string placementName_;
    std::shared_ptr<AbTestRvSettings> rvSettings_;
};

}  // namespace Modules::General::Abstraction
