/*
 * Awaits the kit's dependency check, moves to the main thread and records the outcome in
 * available_, which IsAvailable reads; the default app is taken only after a good answer.
 */
#include "services/ads_analytics/InsightInitializationImplementation.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "kits/analytics_platform/AnalyticsPlatform.h"

namespace Modules::Insight {

using Kits::AnalyticsPlatform::DependencyStatus;
using Kit = Kits::AnalyticsPlatform::AnalyticsPlatform;

System::Task<void> InsightInitializationImplementation::Initialize(std::shared_ptr<QxInsightSettings>) {
    const DependencyStatus status = co_await Kit::CheckAndFixDependenciesAsync();
    co_await System::ResumeOnMainThread();
    if (status != DependencyStatus::Available) {
        // Written on failure too, so a repeated check that fails overrides an earlier success.
        available_ = false;
        Engine::Debug::LogError(fmt::format("[Insight] Could not resolve all dependencies: {0}",
                                            Kits::AnalyticsPlatform::ToString(status)));
        co_return;
    }
    available_ = true;
    Kit::TakeDefaultApp();
}

}  // namespace Modules::Insight
