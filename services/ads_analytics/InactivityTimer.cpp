#include "services/ads_analytics/InactivityTimer.h"

namespace Modules::Advertising {

void InactivityTimer::OnUpdate() { General::SingletonBehaviour<InactivityTimer>::OnUpdate(); }

}  // namespace Modules::Advertising

