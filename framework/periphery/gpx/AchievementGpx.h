#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/periphery/gpx/AchievementState.h"
#include "framework/periphery/gpx/AchievementType.h"
#include "framework/periphery/gpx/IAchievementGpx.h"
#include "framework/periphery/gpx/NativeAchievement.h"
#include "runtime/DateTime.h"

namespace Modules::Gpx {

class ISocialGpx;

// An achievement of the games platform with the player's progress, made empty over a social
// platform or from a native record. Progress is reported through the social platform, which
// unlocks only at 100 percent; incremental achievements cannot be reported
// (NotImplementedException). Main thread only.
class AchievementGpx : public IAchievementGpx {
public:
    // Every field zero: unlocked, standard.
    explicit AchievementGpx(std::shared_ptr<ISocialGpx> socialGpx);
    // Percent done: steps done of the steps needed for an incremental one (0 with no steps
    // needed), else 100 when unlocked and 0 otherwise. Points are the experience cut to 32 bits.
    AchievementGpx(const NativeAchievement& record, std::shared_ptr<ISocialGpx> socialGpx);

    bool IsIncremental() const override;
    std::string id() const override;
    void id(std::string value) override;
    bool hidden() const override;
    std::string title() const override;
    double percentCompleted() const override;
    void percentCompleted(double value) override;
    System::DateTime lastReportedDate() const override;
    std::string achievedDescription() const override;
    std::string unachievedDescription() const override;
    std::int32_t points() const override;
    std::shared_ptr<Engine::Texture2D> image() const override;
    bool completed() const override;
    void ReportProgress(System::Action<bool> callback) override;

    AchievementState state() const { return state_; }
    AchievementType type() const { return type_; }
    std::int32_t currentSteps() const { return currentSteps_; }
    std::int32_t totalSteps() const { return totalSteps_; }

private:
    AchievementState state_ = AchievementState::Unlocked;
    AchievementType type_ = AchievementType::Standart;
    std::int32_t currentSteps_ = 0;
    std::int32_t totalSteps_ = 0;
    std::shared_ptr<ISocialGpx> socialGpx_;
    std::string id_;
    std::string title_;
    double percentCompleted_ = 0.0;
    System::DateTime lastReportedDate_;
    std::string achievedDescription_;
    std::string unachievedDescription_;
    std::int32_t points_ = 0;
};

}  // namespace Modules::Gpx
