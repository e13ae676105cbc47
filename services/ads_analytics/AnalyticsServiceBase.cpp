/*
 * Raises Success inside Initialize itself, so a handler added afterwards misses it.
 */
#include "services/ads_analytics/AnalyticsServiceBase.h"

namespace Modules::Analytics {

void AnalyticsServiceBase::Initialize() {
    onServiceInitialized_.Raise(this, Status::Success);
}

}  // namespace Modules::Analytics
