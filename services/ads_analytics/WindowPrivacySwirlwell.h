#pragma once

#include "services/ads_analytics/MediationPrivacyManager.h"

namespace Tarv::UI::SWIRLWELL {

// The game's privacy manager: the framework's, carried by the game's privacy template
// "Systems/WindowPrivacy", which RegisterTemplates registers with the consent window's.
// Main thread only.
class WindowPrivacySwirlwell : public Modules::Advertising::MediationPrivacyManager {
public:
    static constexpr const char* kTemplatePath = "Systems/WindowPrivacy";

    static void RegisterTemplates();
};

}  // namespace Tarv::UI::SWIRLWELL

CREAMLINE_DECLARE_TYPE(Tarv::UI::SWIRLWELL::WindowPrivacySwirlwell);
