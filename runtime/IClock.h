#pragma once

#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

namespace System {

// A source of time. Implementations must be callable from any thread.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;       // kind Utc
    virtual TimeSpan LocalOffset() const = 0;  // local time minus UTC
    virtual TimeSpan Monotonic() const = 0;    // since an arbitrary start; never goes back
};

}  // namespace System
