#include "services/ads_analytics/PreBidServiceImplementor.h"

namespace Modules::Advertising {

void PreBidServiceImplementor::Initialize() {
    if (!onServiceInitialized_.Empty()) onServiceInitialized_.Raise(this, Status::Success);
}

}  // namespace Modules::Advertising
