#include "framework/core/contracts/ModulesSamplingAbTestData.h"

namespace Modules::General::Abstraction {

ModulesSamplingAbTestData::ModulesSamplingAbTestData() {
    samplingTestDataPerModule_[AttributionAdapterTypeName] = std::make_shared<SamplingAbTestData>();
    auto platform = std::make_shared<SamplingAbTestData>();
    platform->SamplingDropPercent(0);
    platform->SamplingDropEvents({});
    samplingTestDataPerModule_[AnalyticsPlatformAdapterTypeName] = std::move(platform);
}

}  // namespace Modules::General::Abstraction
