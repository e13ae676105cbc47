/*
 * Fills the sampling map with a default entry for each of two adapters and registers the class
 * together with its required A/B data marker.
 */
#include "framework/core/contracts/ModulesSamplingAbTestData.h"

#include "framework/core/datastate/RequiredAbData.h"

namespace Modules::General::Abstraction {

ModulesSamplingAbTestData::ModulesSamplingAbTestData() {
    samplingTestDataPerModule_[AttributionAdapterTypeName] = std::make_shared<SamplingAbTestData>();
    auto platform = std::make_shared<SamplingAbTestData>();
    // A new SamplingAbTestData starts at 95 percent with the full default list, so both are reset
    // here; the attribution entry above keeps those defaults.
    platform->SamplingDropPercent(0);
    platform->SamplingDropEvents({});
    samplingTestDataPerModule_[AnalyticsPlatformAdapterTypeName] = std::move(platform);
}

}  // namespace Modules::General::Abstraction

CREAMLINE_TYPE(Modules::General::Abstraction::ModulesSamplingAbTestData, "Modules.General.Abstraction.ModulesSamplingAbTestData") {
    b.Implements<Modules::General::Abstraction::IAbTestData>().Constructor<>().Declare(Modules::General::RequiredAbData{});
}
