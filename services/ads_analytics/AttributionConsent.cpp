/*
 * Stores the consent answer and then passes it to the adapter, so Value() already gives the new
 * answer while OnConsent runs.
 */
#include "services/ads_analytics/AttributionConsent.h"

#include "engine/core/Player.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"

namespace Modules::Attribution {
namespace {

std::optional<bool> s_consent;

// Registers the reset callback once, during static initialization, so a reset returns the answer
// to none instead of leaving the old one.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { s_consent.reset(); });
    return true;
}();

void Apply(bool isConsentAvailable) {
    (void)resetHooked;
    s_consent = isConsentAvailable;
    AttributionAnalyticsServiceImplementor::OnConsent(isConsentAvailable);
}

}  // namespace

void AttributionConsent::SetUserConsent(bool isConsentAvailable) {
    if (System::MainThread::IsCurrent())
        Apply(isConsentAvailable);
    else
        System::MainThread::Post([isConsentAvailable] { Apply(isConsentAvailable); });
}

std::optional<bool> AttributionConsent::Value() {
    return s_consent;
}

}  // namespace Modules::Attribution
