/*
 * Bundles the inputs of the advertising manager behind one abstract type: ad network services, the
 * game's information source, A/B test records, availability parameters and placements. A value is
 * a pair of overloads under one name, a const getter and a setter. The list getters answer
 * references, so a reader that needs a list beyond a later set, or beyond the life of the settings
 * object, must copy it.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/core/contracts/AdAvailabilityParameter.h"
#include "framework/core/contracts/AdPlacementModel.h"
#include "framework/core/contracts/IAbTestData.h"
#include "framework/core/contracts/IAdvertisingNecessaryInfo.h"
#include "framework/core/contracts/IAdvertisingService.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// What the advertising manager is started with; registered by the start-up as a service.
class IAdvertisingManagerSettings {
public:
    using AdServiceList = std::vector<std::shared_ptr<IAdvertisingService>>;
    using AbTestDataList = std::vector<std::shared_ptr<IAdvertisingAbTestData>>;

    virtual ~IAdvertisingManagerSettings() = default;

    virtual const AdServiceList& AdServices() const = 0;
    // Takes the list by value, so a caller can move it in and avoid copying the vector; the
    // services themselves stay shared either way.
    virtual void AdServices(AdServiceList value) = 0;
    virtual std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo() const = 0;
    virtual void AdvertisingInfo(std::shared_ptr<IAdvertisingNecessaryInfo> value) = 0;
    virtual const AbTestDataList& AbTestData() const = 0;
    virtual void AbTestData(AbTestDataList value) = 0;
    virtual const std::vector<AdAvailabilityParameter>& AdAvailabilityParameters() const = 0;
    virtual void AdAvailabilityParameters(std::vector<AdAvailabilityParameter> value) = 0;
    virtual const std::vector<AdPlacementModel>& AdvertisingPlacements() const = 0;
    virtual void AdvertisingPlacements(std::vector<AdPlacementModel> value) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAdvertisingManagerSettings);
