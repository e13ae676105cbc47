#include "services/ads_analytics/WindowWarningInterstitial.h"

#include <utility>

namespace Tarv::UI::SWIRLWELL {

void WindowWarningInterstitial::Init(std::string placementValue, System::Action<bool> onCloseValue) {
    placement = std::move(placementValue);
    onClose = std::move(onCloseValue);
}

}  // namespace Tarv::UI::SWIRLWELL
