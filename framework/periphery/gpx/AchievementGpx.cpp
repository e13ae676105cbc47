/*
 * Holds a snapshot of one achievement and sends its progress to the social platform. A caller sets
 * the id and percent, then calls ReportProgress, which sends those stored values. Setting the
 * percent leaves the state alone, so completed and hidden keep answering from the state given at
 * construction.
 */
#include "framework/periphery/gpx/AchievementGpx.h"

#include <utility>

#include "framework/core/logging/CustomDebug.h"
#include "framework/periphery/gpx/ISocialGpx.h"
#include "runtime/Exceptions.h"

namespace Modules::Gpx {

AchievementGpx::AchievementGpx(std::shared_ptr<ISocialGpx> socialGpx) : socialGpx_(std::move(socialGpx)) {}

// The record has a single description, so the achieved and unachieved texts are the same.
AchievementGpx::AchievementGpx(const NativeAchievement& record, std::shared_ptr<ISocialGpx> socialGpx)
    : state_(record.state),
      type_(record.type),
      currentSteps_(record.currentSteps),
      totalSteps_(record.totalSteps),
      socialGpx_(std::move(socialGpx)),
      id_(record.id),
      title_(record.name),
      lastReportedDate_(record.LastReportedDate()),
      achievedDescription_(record.description),
      unachievedDescription_(record.description),
      points_(static_cast<std::int32_t>(record.xpValue)) {
    // With 3 of 4 steps done the percent is 75; the cast to double comes before the division,
    // which would otherwise cut 3 / 4 to 0.
    if (IsIncremental())
        percentCompleted_ = totalSteps_ > 0 ? static_cast<double>(currentSteps_) / totalSteps_ * 100.0 : 0.0;
    else
        percentCompleted_ = state_ == AchievementState::Unlocked ? 100.0 : 0.0;
}

bool AchievementGpx::IsIncremental() const {
    return type_ == AchievementType::Incremental;
}

std::string AchievementGpx::id() const {
    return id_;
}

void AchievementGpx::id(std::string value) {
    id_ = std::move(value);
}

bool AchievementGpx::hidden() const {
    return state_ == AchievementState::Hidden;
}

std::string AchievementGpx::title() const {
    return title_;
}

double AchievementGpx::percentCompleted() const {
    return percentCompleted_;
}

void AchievementGpx::percentCompleted(double value) {
    percentCompleted_ = value;
}

System::DateTime AchievementGpx::lastReportedDate() const {
    return lastReportedDate_;
}

std::string AchievementGpx::achievedDescription() const {
    return achievedDescription_;
}

std::string AchievementGpx::unachievedDescription() const {
    return unachievedDescription_;
}

std::int32_t AchievementGpx::points() const {
    return points_;
}

std::shared_ptr<Engine::Texture2D> AchievementGpx::image() const {
    // No image is kept, so callers must handle null.
    return nullptr;
}

bool AchievementGpx::completed() const {
    return state_ == AchievementState::Unlocked;
}

void AchievementGpx::ReportProgress(System::Action<bool> callback) {
    // Thrown before the callback is touched, so an incremental achievement never gets an answer
    // through it.
    if (IsIncremental()) throw System::NotImplementedException();
    if (socialGpx_) {
        socialGpx_->ReportProgress(id_, percentCompleted_, std::move(callback));
        return;
    }
    // Without a social platform the caller still gets its answer, false, before this method
    // returns.
    CustomDebug::Log("Can't report progress for achievement!");
    if (callback) callback(false);
}

}  // namespace Modules::Gpx
