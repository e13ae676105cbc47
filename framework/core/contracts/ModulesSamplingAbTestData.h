/*
 * Holds separate sampling settings for each analytics adapter, along with a migration flag that
 * starts as false. The constructor puts in entries for the two adapters named here, and callers
 * may then read, alter or replace the map.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/contracts/IAbTestData.h"
#include "runtime/Type.h"
#include "framework/core/contracts/SamplingAbTestData.h"

namespace Modules::General::Abstraction {

// Sampling settings per analytics back-end adapter, keyed by the adapter's full type name.
class ModulesSamplingAbTestData : public virtual IAbTestData {
public:
    using SamplingMap = std::map<std::string, std::shared_ptr<SamplingAbTestData>>;

    // Plain text used as a map key, with no link to a C++ type: the compiler will not notice if it
    // drifts from the adapter's name.
    static constexpr const char* AttributionAdapterTypeName =
        "Modules.Attribution.AttributionAnalyticsServiceImplementor";
    static constexpr const char* AnalyticsPlatformAdapterTypeName =
        "Modules.Insight.InsightAnalyticsServiceImplementor";

    ModulesSamplingAbTestData();

    virtual bool IsSamplingMigrationAllowed() const { return isSamplingMigrationAllowed_; }
    virtual void IsSamplingMigrationAllowed(bool value) { isSamplingMigrationAllowed_ = value; }
    // The map is const but its entries point to mutable settings, so a caller can still change
    // them in place.
    virtual const SamplingMap& SamplingTestDataPerModule() const { return samplingTestDataPerModule_; }
    // Replaces the whole map without merging; default entries missing from the new one are gone.
    virtual void SamplingTestDataPerModule(SamplingMap value) { samplingTestDataPerModule_ = std::move(value); }

private:
    bool isSamplingMigrationAllowed_ = false;
    SamplingMap samplingTestDataPerModule_;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::ModulesSamplingAbTestData);
