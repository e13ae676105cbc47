/*
 * Carries the ad services, shared info, test data, availability rules and placements from whoever
 * fills it to readers of the interface. Each part is independent: a setter replaces its part
 * whole, without merging or checking, and an unset part reads as its default.
 */
#pragma once

#include <utility>

#include "framework/core/contracts/IAdvertisingManagerSettings.h"

namespace Modules::Advertising {

// The record the start-up fills and registers as the IAdvertisingManagerSettings service.
class AdvertisingManagerSettings : public General::Abstraction::IAdvertisingManagerSettings {
public:
    using AdAvailabilityParameter = General::Abstraction::AdAvailabilityParameter;
    using AdPlacementModel = General::Abstraction::AdPlacementModel;
    using IAdvertisingNecessaryInfo = General::Abstraction::IAdvertisingNecessaryInfo;

    // The type registration names Constructor<>(), so the record must stay constructible without
    // arguments.
    AdvertisingManagerSettings() = default;

    // This reference and those of the other list getters show the stored list, so a later setter
    // call changes their content and invalidates iterators into it.
    const AdServiceList& AdServices() const override { return adServices_; }
    void AdServices(AdServiceList value) override { adServices_ = std::move(value); }
    // Returned by value, so the caller shares ownership and keeps the info alive after a
    // replacement; null until set.
    std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo() const override { return advertisingInfo_; }
    void AdvertisingInfo(std::shared_ptr<IAdvertisingNecessaryInfo> value) override { advertisingInfo_ = std::move(value); }
    const AbTestDataList& AbTestData() const override { return abTestData_; }
    void AbTestData(AbTestDataList value) override { abTestData_ = std::move(value); }
    const std::vector<AdAvailabilityParameter>& AdAvailabilityParameters() const override {
        return adAvailabilityParameters_;
    }
    // To add one rule, copy the current list, append to it and pass it back.
    void AdAvailabilityParameters(std::vector<AdAvailabilityParameter> value) override {
        adAvailabilityParameters_ = std::move(value);
    }
    const std::vector<AdPlacementModel>& AdvertisingPlacements() const override { return advertisingPlacements_; }
    void AdvertisingPlacements(std::vector<AdPlacementModel> value) override {
        advertisingPlacements_ = std::move(value);
    }

private:
    AdServiceList adServices_;
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo_;
    AbTestDataList abTestData_;
    std::vector<AdAvailabilityParameter> adAvailabilityParameters_;
    std::vector<AdPlacementModel> advertisingPlacements_;
};

}  // namespace Modules::Advertising

CREAMLINE_DECLARE_TYPE(Modules::Advertising::AdvertisingManagerSettings);
