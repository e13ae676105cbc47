#pragma once

#include <memory>

#include "runtime/DateTime.h"

namespace Modules::Advertising {

// The request and response times of one mediation ad module, its delays in whole milliseconds
// and its retry count after failed loads. Main thread only.
class MediationLoadTimes {
public:
    // The longest wait between retries, in seconds.
    static constexpr float kLongestRetryWait = 64.0f;

    MediationLoadTimes();

    System::DateTime requestDate;
    System::DateTime responseDate;
    int retryAttempt = 0;

    // Milliseconds from the request, and from the response, to now; a half rounds to even.
    int ResponseDelay() const;
    int ShowDelay() const;
    // After a failed load: the response is now, one more attempt, and the seconds to wait before
    // the next load: 2 to the power min(6, attempts).
    float FailedLoad();
    void SucceededLoad();
};

}  // namespace Modules::Advertising
