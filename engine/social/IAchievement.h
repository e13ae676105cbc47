#pragma once

#include <string>

#include "runtime/DateTime.h"
#include "runtime/Delegate.h"

namespace Engine {

// The player's progress on one achievement of the social platform: its id, the percentage done
// (0 to 100), whether it is completed or hidden and when it was last reported. ReportProgress
// sends the percentage to the platform; the callback hears whether it was taken. Implemented by
// the platform in use.
class IAchievement {
public:
    virtual ~IAchievement() = default;

    virtual std::string id() const = 0;
    virtual void id(std::string value) = 0;
    virtual double percentCompleted() const = 0;
    virtual void percentCompleted(double value) = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual System::DateTime lastReportedDate() const = 0;
    virtual void ReportProgress(System::Action<bool> callback) = 0;
};

}  // namespace Engine
