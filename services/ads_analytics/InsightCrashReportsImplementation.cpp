/*
 * Forwards crash details to the kit, with metadata also copied to the engine's own crash reports
 * so that both carry the same keys.
 */
#include "services/ads_analytics/InsightCrashReportsImplementation.h"

#include "engine/app/CrashReportHandler.h"
#include "kits/analytics_platform/AnalyticsPlatform.h"
#include "runtime/Exceptions.h"

namespace Modules::Insight {

using Kit = Kits::AnalyticsPlatform::AnalyticsPlatform;

System::Task<void> InsightCrashReportsImplementation::Initialize(std::shared_ptr<QxInsightSettings>) {
    return System::Task<void>::CompletedTask();
}

void InsightCrashReportsImplementation::SetUserMetadata(const std::string& key, const std::string& value) {
    Kit::SetCrashCustomKey(key, value);
    Engine::CrashReportHandler::SetUserMetadata(key, value);
}

void InsightCrashReportsImplementation::SetUserId(const std::string& userId) {
    Kit::SetCrashUserId(userId);
}

void InsightCrashReportsImplementation::LogException(const std::exception_ptr& error) {
    // A null pointer holds no exception to read and is dropped. The kit receives the message text,
    // not the exception object.
    if (error) Kit::LogCrashException(System::ExceptionMessage(error));
}

}  // namespace Modules::Insight
