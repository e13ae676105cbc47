/*
 * Starts the mediation kit and turns the result into a consent value for the receivers and an
 * answer for the start-up queue. On success the consent is read from the kit and handed out, and
 * completion follows after a delay; on failure consent is set to false and the error callback runs
 * at once. The popup flag is kept apart in the preferences, and the start-up path here neither
 * reads nor writes it.
 */
#include "services/ads_analytics/MediationPrivacyManager.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/scheduler/Scheduler.h"
#include "kits/mediation/MediationSdk.h"
#include "services/ads_analytics/ConsentReceivers.h"
#include "services/ads_analytics/QxMediationManager.h"
#include "services/ads_analytics/QxMediationSettings.h"

namespace Modules::Advertising {

using General::ServicesInitialization::InitializationStatus;

// Calls back before returning, and still answers true when there is no settings instance; the
// address is then empty.
void MediationPrivacyManager::GetTermsAndPolicyURI(System::Action<bool, std::string> callback) {
    const std::string terms = QxMediationSettings::DoesInstanceExist() ? QxMediationSettings::Instance()->TermsUrl : "";
    if (callback) callback(true, terms);
}

// A key that was never stored reads as 0, so a first run gives false.
bool MediationPrivacyManager::WasPrivacyPopupsShown() const { return Engine::Prefs::GetInt(kPrivacyShownKey, 0) != 0; }

void MediationPrivacyManager::WasPrivacyPopupsShown(bool value) { Engine::Prefs::SetInt(kPrivacyShownKey, value ? 1 : 0); }

void MediationPrivacyManager::SetUserConsent(bool consent) {
    if (QxMediationSettings::DoesInstanceExist())
        ConsentReceivers::SetUserConsent(QxMediationSettings::Instance()->consentApiClassesNamesIncludingAssemblies,
                                         consent);
    else
        ConsentReceivers::SetUserConsent(ConsentReceivers::Names(), consent);
}

void MediationPrivacyManager::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                                CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    // The kit may answer after this component has been destroyed. The reference lets the callback
    // notice that, and then neither the completion nor the error callback runs.
    Engine::Ref<MediationPrivacyManager> self(this);
    QxMediationManager::Initialize(this, [self, onCompleteCallback, onErrorCallback](bool started) {
        if (!self) return;
        if (!started) {
            // The kit is told as well in this branch. On success it is the source of the value, so
            // nothing is written back to it.
            Kits::Mediation::MediationSdk::SetHasUserConsent(false);
            self->SetUserConsent(false);
            Engine::Debug::LogWarning(
                "[MediationPrivacyManager] the mediation kit did not start; consent is false and the game goes on "
                "without ads");
            if (onErrorCallback) onErrorCallback(self.Get(), InitializationStatus::Warning);
            return;
        }
        // Comes before the delayed completion, so the receivers have the consent by the time the
        // queue hears that this step is done.
        self->SetUserConsent(Kits::Mediation::MediationSdk::HasUserConsent());
        // The delayed action captures only the completion callback and so touches no member of
        // this component.
        General::Scheduler::Instance().CallMethodWithDelay(self.Get(), System::Action<>([onCompleteCallback] {
                                                               if (onCompleteCallback) onCompleteCallback();
                                                           }),
                                                           kCompletionDelaySeconds, true);
    });
}

}  // namespace Modules::Advertising

CREAMLINE_TYPE(Modules::Advertising::MediationPrivacyManager, "Modules.Advertising.MediationPrivacyManager") {
    using namespace Modules::General;
    b.Implements<Abstraction::IPrivacyManager>()
        .Implements<InitializationQueue::IInitializableService>()
        .Declare(InitializationQueue::InitQueueService::Bound<Abstraction::IPrivacyManager>(-100));
}
