/*
 * Initialize raises the initialized event with Success before it returns.
 */
#include "services/ads_analytics/AdvertisingServiceBase.h"

namespace Modules::Advertising {

void AdvertisingServiceBase::Initialize() {
    onServiceInitialized_.Raise(this, Status::Success);
}

}  // namespace Modules::Advertising
