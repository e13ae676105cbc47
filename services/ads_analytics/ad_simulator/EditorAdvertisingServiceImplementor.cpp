#include "services/ads_analytics/EditorAdvertisingServiceImplementor.h"

#include <utility>

#include "engine/app/Application.h"

namespace Modules::Advertising {

EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(std::shared_ptr<AdvertisingEditorSettings> settings)
    : settings_(std::move(settings)) {}

bool EditorAdvertisingServiceImplementor::IsSupportedByCurrentPlatform() const {
    return Engine::Application::IsEditor();
}

}  // namespace Modules::Advertising
