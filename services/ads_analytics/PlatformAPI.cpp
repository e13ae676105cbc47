/*
 * RegisterTemplate ties the template path to a builder that adds this component to the root
 * object; SendEvent converts the event's map on each call and hands the result straight to the
 * kit, keeping nothing between calls.
 */
#include "services/ads_analytics/PlatformAPI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "kits/analytics_platform/AnalyticsPlatform.h"
#include "services/ads_analytics/PlatformParameters.h"

namespace Tarv {

using Modules::General::Abstraction::ObjectMap;

void PlatformAPI::RegisterTemplate() {
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) { root.AddComponent<PlatformAPI>(); });
}

Tarv::StaticType PlatformAPI::StaticType() const {
    return StaticType::AnalyticsPlatform;
}

void PlatformAPI::SendEvent(const std::string& eventName, const ObjectMap& data) {
    Kits::AnalyticsPlatform::AnalyticsPlatform::LogEvent(eventName, Modules::Insight::ToPlatformParameters(data));
}

}  // namespace Tarv
