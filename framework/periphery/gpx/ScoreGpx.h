#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/periphery/gpx/IScoreGpx.h"
#include "framework/periphery/gpx/NativeScore.h"
#include "runtime/DateTime.h"

namespace Modules::Gpx {

class ISocialGpx;

// A score of a games-platform leaderboard, made from a native record: the value is the raw
// score, the rank cut to 32 bits. Reported through the social platform. Main thread only.
class ScoreGpx : public IScoreGpx {
public:
    ScoreGpx(std::string leaderboardID, const NativeScore& record, std::shared_ptr<ISocialGpx> socialGpx);

    std::string leaderboardID() const override;
    void leaderboardID(std::string value) override;
    std::int64_t value() const override;
    void value(std::int64_t value) override;
    System::DateTime date() const override;
    std::string formattedValue() const override;
    std::string userID() const override;
    std::int32_t rank() const override;
    void ReportScore(System::Action<bool> callback) override;

private:
    std::shared_ptr<ISocialGpx> socialGpx_;
    std::string leaderboardID_;
    std::int64_t value_ = 0;
    System::DateTime date_;
    std::string formattedValue_;
    std::string userID_;
    std::int32_t rank_ = 0;
};

}  // namespace Modules::Gpx
