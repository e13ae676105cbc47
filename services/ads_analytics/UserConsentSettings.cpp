/*
 * Lets a debug build, or the asset's own flag, lift the CMP start date.
 */
#include "services/ads_analytics/UserConsentSettings.h"

#include "framework/core/singletons/BuildInfo.h"

namespace Modules::Advertising {

bool UserConsentSettings::IgnoreCmpDate() const { return ignoreCMPDate || General::BuildInfo::IsDebugBuild(); }

}  // namespace Modules::Advertising
