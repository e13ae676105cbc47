#pragma once

#include "framework/core/singletons/AssetSingleton.h"

namespace Modules::Insight {

// The analytics-platform kit's settings asset, loaded by its class name ("QxInsightSettings"); a
// missing asset gives the defaults. Its fields come with the kit. Main thread only.
class QxInsightSettings : public General::AssetSingleton<QxInsightSettings> {};

}  // namespace Modules::Insight
