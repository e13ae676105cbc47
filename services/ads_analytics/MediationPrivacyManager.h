#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/contracts/IPrivacyManager.h"
#include "runtime/Type.h"

namespace Modules::Advertising {

// The start-up queue's privacy step (order -100, registered as IPrivacyManager), a component
// of the privacy template: it starts the mediation kit, whose start runs the consent flow, then
// gives the consent to every receiver the mediation settings name and completes 2 seconds of
// unscaled time later. When the kit cannot start, every receiver hears false and the step
// reports Warning, so the game goes on without ads. Main thread only.
class MediationPrivacyManager : public Engine::Component,
                                public General::Abstraction::IPrivacyManager,
                                public General::InitializationQueue::IInitializableService {
public:
    static constexpr const char* kPrivacyShownKey = "was_mediation_privacy_shown";
    static constexpr const char* kSetUserConsentMethod = "SetUserConsent";
    static constexpr float kCompletionDelaySeconds = 2.0f;

    Engine::Ref<Engine::GameObject> canvas;
    Engine::Ref<Engine::GameObject> eventSystem;

    bool IsPrivacyButtonAvailable() const override { return true; }
    bool WasPersonalDataDeleted() const override { return wasPersonalDataDeleted_; }
    void WasPersonalDataDeleted(bool value) override { wasPersonalDataDeleted_ = value; }
    // Answers true and the mediation settings' terms address.
    void GetTermsAndPolicyURI(System::Action<bool, std::string> callback) override;
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;

    bool WasPrivacyPopupsShown() const;
    void WasPrivacyPopupsShown(bool value);
    // Gives the value to every receiver the mediation settings name (all registered receivers
    // without the settings asset).
    void SetUserConsent(bool consent);

private:
    bool wasPersonalDataDeleted_ = false;
};

}  // namespace Modules::Advertising

CREAMLINE_DECLARE_TYPE(Modules::Advertising::MediationPrivacyManager);
