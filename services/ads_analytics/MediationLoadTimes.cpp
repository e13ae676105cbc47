/*
 * Holds the two times behind both ad modules' delays and the failure count behind their retry
 * wait. The modules set requestDate themselves when they load; FailedLoad and SucceededLoad set
 * responseDate.
 */
#include "services/ads_analytics/MediationLoadTimes.h"

#include <algorithm>
#include <cmath>

namespace Modules::Advertising {
namespace {

int MillisecondsSince(System::DateTime since) {
    // nearbyint rounds a half to the even neighbour under the default rounding mode.
    return static_cast<int>(std::nearbyint((System::DateTime::Now() - since).TotalMilliseconds()));
}

}  // namespace

// Copying requestDate relies on its being declared before responseDate, as members are initialised
// in declaration order.
MediationLoadTimes::MediationLoadTimes() : requestDate(System::DateTime::Now()), responseDate(requestDate) {}

int MediationLoadTimes::ResponseDelay() const { return MillisecondsSince(requestDate); }
int MediationLoadTimes::ShowDelay() const { return MillisecondsSince(responseDate); }

float MediationLoadTimes::FailedLoad() {
    responseDate = System::DateTime::Now();
    ++retryAttempt;
    // ldexp(1, n) is 2 to the power n: failures 1, 2 and 3 give 2, 4 and 8 seconds, and from the
    // sixth on it stays at 64.
    return std::ldexp(1.0f, std::min(6, retryAttempt));
}

void MediationLoadTimes::SucceededLoad() {
    responseDate = System::DateTime::Now();
    retryAttempt = 0;
}

}  // namespace Modules::Advertising
