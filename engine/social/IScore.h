#pragma once

#include <cstdint>
#include <string>

#include "runtime/DateTime.h"
#include "runtime/Delegate.h"

namespace Engine {

// One score of a leaderboard of the social platform: the board's id, the value, when it was
// made, the value as the platform shows it, whose it is and its rank. ReportScore sends the value
// to the board; the callback hears whether it was taken. Implemented by the platform in use.
class IScore {
public:
    virtual ~IScore() = default;

    virtual std::string leaderboardID() const = 0;
    virtual void leaderboardID(std::string value) = 0;
    virtual std::int64_t value() const = 0;
    virtual void value(std::int64_t value) = 0;
    virtual System::DateTime date() const = 0;
    virtual std::string formattedValue() const = 0;
    virtual std::string userID() const = 0;
    virtual std::int32_t rank() const = 0;
    virtual void ReportScore(System::Action<bool> callback) = 0;
};

}  // namespace Engine
