#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/DateTime.h"

namespace Modules::Gpx {

// One score of a leaderboard as the native library writes it: a JSON object whose keys are the
// field names, the time in milliseconds since 1970-01-01 00:00:00 UTC.
struct NativeScore {
    std::int64_t score = 0;
    std::int64_t timestampMillis = 0;
    std::string displayScore;
    std::string playerId;
    std::int64_t rank = 0;

    // Members missing, null or of another kind read as zero values.
    static NativeScore FromJson(const nlohmann::ordered_json& record);
    System::DateTime Date() const;
    // "[NativeScore] score=..., timestampMillis=..., displayScore=..., playerId=..., rank=...."
    std::string ToString() const;
};

}  // namespace Modules::Gpx
