/*
 * Starts the social kit once two things have met in either order: consent given and a live
 * component. Consent is kept outside the component, so an answer that comes early waits for
 * OnCreate. Consent, creation and resume all lead to Start, which decides from the consent, the
 * kit's state and tryToInit.
 */
#include "services/ads_analytics/SocialAPI.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "kits/social/Social.h"
#include "runtime/MainThread.h"

namespace Tarv {
namespace {

// Main thread.
std::optional<bool> s_consent;
// Set by OnCreate, so that consent arriving later finds the component to start.
Engine::Ref<SocialAPI> s_live;

// Hooks the reset during static initialization; the reset forgets the consent and the component
// together.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        s_consent.reset();
        s_live = nullptr;
    });
    return true;
}();

}  // namespace

void SocialAPI::RegisterTemplate() {
    (void)resetHooked;
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) {
        auto* backEnd = root.AddComponent<SocialAPI>();
        backEnd->appId = "418205937162043";
        backEnd->clientToken = "5e8c2a7f0b9d4e6a1c3f8b2d7e0a9c4f";
    });
}

void SocialAPI::SetUserConsent(bool isConsentAvailable) {
    if (System::MainThread::IsCurrent()) {
        ApplyConsent(isConsentAvailable);
    } else {
        System::MainThread::Post([isConsentAvailable] { ApplyConsent(isConsentAvailable); });
    }
}

void SocialAPI::ApplyConsent(bool isConsentAvailable) {
    s_consent = isConsentAvailable;
    // A refusal only stores the value and does not stop a running kit, but IsStarted turns false
    // because it tests the consent too.
    if (isConsentAvailable && s_live) s_live->Start();
}

bool SocialAPI::IsStarted() {
    return s_consent == true && Kits::Social::Social::IsInitialized();
}

bool SocialAPI::IsConsentRefused() {
    // An unset optional equals neither true nor false, so before an answer both this and IsStarted
    // are false.
    return s_consent == false;
}

// tryToInit keeps its default false, so a start in progress in the source does not block the copy.
SocialAPI::SocialAPI(const SocialAPI& other)
    : AnalyticsBase(other), appId(other.appId), clientToken(other.clientToken) {}

Tarv::StaticType SocialAPI::StaticType() const {
    return StaticType::AnalyticsSocial;
}

void SocialAPI::OnCreate() {
    AnalyticsBase::OnCreate();
    s_live = Engine::Ref<SocialAPI>(this);
    Start();
}

void SocialAPI::OnApplicationPause(bool paused) {
    AnalyticsBase::OnApplicationPause(paused);
    if (!paused) Start();
}

void SocialAPI::Start() {
    if (s_consent != true) return;
    if (Kits::Social::Social::IsInitialized()) {
        Kits::Social::Social::ActivateApp();
        return;
    }
    // A resume while Init is still running would otherwise call Init a second time.
    if (tryToInit) return;
    tryToInit = true;
    Kits::Social::SocialInitOptions options;
    options.appId = appId;
    options.clientToken = clientToken;
    options.cookie = true;
    options.logging = true;
    options.status = true;
    options.xfbml = false;
    options.frictionlessRequests = true;
    options.javascriptSdkLocale = "en_US";
    // The component may be gone when the kit answers, so the reference is tested before the flag
    // is cleared; the activation is reported either way.
    Engine::Ref<SocialAPI> self(this);
    Kits::Social::Social::Init(options, [self] {
        System::RunOnMainThread([self] {
            Kits::Social::Social::ActivateApp();
            if (self) self->tryToInit = false;
        });
    });
}

}  // namespace Tarv
