#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"

namespace Modules::Advertising {

class MediationPrivacyManager;

// The start of the ad-mediation kit, run by the privacy manager's start-up step: it checks the
// settings and the SDK key, starts the kit and, once the kit is up, runs the consent flow and
// hands the consent to the kit. The callback hears, once, true when consent is settled and set
// on the kit, false when the kit cannot be started (no settings, no key, no start within
// kSdkStartTimeoutSeconds of unscaled time, no consent settings). Main thread only.
class QxMediationManager {
public:
    static constexpr float kSdkStartTimeoutSeconds = 10.0f;
    static constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";

    static void Initialize(MediationPrivacyManager* privacyManager, std::function<void(bool)> onCompleteCallback);
    static void ShowMediationDebugger();
    // The privacy manager that started the kit, if it still lives.
    static Engine::Ref<MediationPrivacyManager> PrivacyManager();
};

}  // namespace Modules::Advertising
