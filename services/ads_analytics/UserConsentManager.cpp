/*
 * Runs the publisher's consent window and then the consent platform's flow. Instance builds one
 * manager from two settings assets; HandleGdpr starts a routine that shows the window if no answer
 * is stored, waits for Accept, goes through CMP and then calls back. Platform callbacks write into
 * a shared PlatformAnswer, which the routines poll once a frame until it is done or timed out. The
 * answer is kept in the prefs under kConsentKey and mirrored in hasUserConsent_, while
 * cmpHadError_ carries a platform failure over to NeedShowCMPButton.
 */
#include "services/ads_analytics/UserConsentManager.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "services/ads_analytics/GDPRWindowController.h"
#include "services/ads_analytics/UserConsentLocalization.h"
#include "services/ads_analytics/UserConsentSettings.h"

namespace Modules::Advertising {
namespace {

using Kits::Consent::Completion;
using Kits::Consent::ConsentInformation;
using Kits::Consent::ConsentStatus;
using Kits::Consent::FormError;

constexpr const char* kPrefix = "[Korv User Consent Manager] ";

// Hosts the consent manager's routines.
class ConsentFlowRunner : public Engine::Component {};

// The holder is made on first use and not deleted, so no static destructor tears the manager down
// at program exit.
std::unique_ptr<UserConsentManager>& Held() {
    static auto* held = new std::unique_ptr<UserConsentManager>();
    return *held;
}

// Static initialisation adds the callback once per program, not once per manager made after a
// reset.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { UserConsentManager::ResetInstance(); });
    return true;
}();

// One platform step's answer; a late answer after the time-out is dropped.
struct PlatformAnswer {
    // Set by the platform's callback or by the time-out, whichever comes first; the loser changes
    // nothing.
    bool done = false;
    // Empty once done means the step succeeded.
    std::optional<FormError> error;

    // The callback shares ownership of the answer, so one that arrives after the waiting routine
    // has ended still writes to live memory.
    static Completion Receiver(const std::shared_ptr<PlatformAnswer>& answer) {
        return [answer](const std::optional<FormError>& error) {
            if (answer->done) return;
            answer->done = true;
            answer->error = error;
        };
    }
};

// Takes the answer by value because the coroutine outlives the call expression's temporaries;
// `step` must outlive the wait too, which the callers' string literals do.
Engine::Routine WaitForAnswer(std::shared_ptr<PlatformAnswer> answer, const char* step) {
    // Unscaled time keeps the limit independent of the game's time scale. A wait begun at 100.0
    // fails on the first frame at or after 110.0.
    const double until = Engine::Time::unscaledTime() + UserConsentManager::kPlatformTimeoutSeconds;
    while (!answer->done) {
        if (Engine::Time::unscaledTime() >= until) {
            // Marking it done here is what makes Receiver's callback drop a late answer.
            answer->done = true;
            answer->error = FormError{-1, fmt::format("the {} did not answer within {} seconds", step,
                                                      UserConsentManager::kPlatformTimeoutSeconds)};
            break;
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace

// Nothing is held until both assets are dealt with, so after a throw for missing settings the next
// call tries to load them again. A missing localization is only logged and replaced by an empty
// one.
UserConsentManager& UserConsentManager::Instance() {
    (void)resetHooked;
    if (Held()) return *Held();
    Engine::Debug::Log(std::string(kPrefix) + "CMP flow is enabled in settings.");
    auto settings = Engine::Resources::Load<UserConsentSettings>(UserConsentSettings::kResourcePath);
    if (!settings)
        throw System::InvalidOperationException(std::string(kPrefix) +
                                                "Can't find User Consent Settings under Resources folder!");
    auto localization = Engine::Resources::Load<UserConsentLocalization>(UserConsentLocalization::kResourcePath);
    if (!localization) {
        Engine::Debug::LogError(std::string(kPrefix) + "no UserConsentLocalization asset; the window has no texts");
        localization = std::make_shared<UserConsentLocalization>();
    } else {
        // DetermineLanguage writes the chosen language into the object, so the manager works on
        // its own copy and leaves the loaded asset as it was.
        localization = std::make_shared<UserConsentLocalization>(*localization);
    }
    localization->DetermineLanguage(UserConsentLocalization::DeviceLanguageCode());
    Held() = std::make_unique<UserConsentManager>(std::move(settings), std::move(localization));
    return *Held();
}

void UserConsentManager::ResetInstance() { Held().reset(); }

// `settings` must not be null. networkStatusProvider_ is declared before userConsentSettings_ and
// so reads the URL before `settings` is moved from; swapping the two members in the header would
// make it read through an empty pointer.
UserConsentManager::UserConsentManager(std::shared_ptr<const UserConsentSettings> settings,
                                       std::shared_ptr<UserConsentLocalization> localization)
    : networkStatusProvider_(std::make_unique<NetworkStatusProvider>(settings->reachabilityUrl)),
      userConsentSettings_(std::move(settings)),
      userConsentLocalization_(std::move(localization)) {
    // Tests for the key, not its value: a stored -1 counts as answered, so the start flow does not
    // ask again.
    noAnsweredBefore_ = !Engine::Prefs::HasKey(kConsentKey);
    // With the header's values the version reads "4.0rc14".
    if (kIsRelease)
        Engine::Debug::Log(fmt::format("{}{}.{} version initialized!\nGDPR answer was received: {}.", kPrefix,
                                       kVersionMajor, kVersionMinor, !noAnsweredBefore_));
    else
        Engine::Debug::Log(fmt::format("{}{}.{}rc{} version initialized!\nGDPR answer was received: {}.", kPrefix,
                                       kVersionMajor, kVersionMinor, kVersionCandidate, !noAnsweredBefore_));
}

// The routines on the runner use this manager's members, so their host object is destroyed along
// with it.
UserConsentManager::~UserConsentManager() {
    if (runner_) Engine::Object::Destroy(runner_->gameObject());
}

Engine::Component& UserConsentManager::Runner() {
    if (!runner_) {
        Engine::GameObject* object = Engine::GameObject::Create("UserConsentManager");
        Engine::Object::DontDestroyOnLoad(object);
        runner_ = Engine::Ref<Engine::Component>(object->AddComponent<ConsentFlowRunner>());
    }
    return *runner_;
}

void UserConsentManager::HandleGdpr(std::function<void()> onConfirmed) {
    Runner().StartRoutine(HandleGdprRoutine(std::move(onConfirmed)));
}

// The callback comes last, and it also runs when CMP ends early or with an error, so a platform
// failure does not hold up the start.
Engine::Routine UserConsentManager::HandleGdprRoutine(std::function<void()> onConfirmed) {
    hasUserConsent_ = Engine::Prefs::GetInt(kConsentKey, 0) > 0;
    if (noAnsweredBefore_) {
        // Shared with the button's listener, which can outlive this routine.
        auto accepted = std::make_shared<bool>(false);
        // If the window could not be made there is no wait, and noAnsweredBefore_ stays true.
        if (ShowGdprScreen([accepted] { *accepted = true; }, false)) {
            while (!*accepted) co_await Engine::NextFrame();
            noAnsweredBefore_ = false;
        }
    }
    co_await CMP();
    if (onConfirmed) onConfirmed();
}

// The asset's switch wins over everything else; IgnoreCmpDate only lifts the date. Otherwise the
// device's local clock decides: 15 January 2024 23:59 gives false, 16 January 00:00 gives true.
bool UserConsentManager::IsCMPEnabled() const {
    if (!userConsentSettings_->isCmpEnabled) return false;
    if (userConsentSettings_->IgnoreCmpDate()) {
        Engine::Debug::Log(std::string(kPrefix) + "Settings: CMP date is ignored!");
        return true;
    }
    return System::DateTime::Now() >= System::DateTime(2024, 1, 16, System::DateTimeKind::Local);
}

// Unknown counts as required because CMP returns early on false and would then never request the
// update that can settle the status.
bool UserConsentManager::CMPStatusIsRequired() const {
    const ConsentStatus status = ConsentInformation::Status();
    Engine::Debug::Log(fmt::format("{}CMP consent status = {}", kPrefix, Kits::Consent::ToString(status)));
    return status == ConsentStatus::Required || status == ConsentStatus::Unknown;
}

bool UserConsentManager::NeedShowCmp() const { return IsCMPEnabled() && CMPStatusIsRequired(); }

// Obtained counts, so a player who has answered can still reopen the options; Unknown does not. An
// error hides the button until CMP next gets past its connection check.
bool UserConsentManager::NeedShowCMPButton() const {
    const ConsentStatus status = ConsentInformation::Status();
    return IsCMPEnabled() && !cmpHadError_ && (status == ConsentStatus::Required || status == ConsentStatus::Obtained);
}

void UserConsentManager::PlatformError(const FormError& error) {
    Engine::Debug::LogError(fmt::format("{}CMP flow error! Code {}. Message: {}", kPrefix, error.code, error.message));
    cmpHadError_ = true;
}

// Being offline ends the flow without setting cmpHadError_. The form is requested only after the
// information update has succeeded.
Engine::Routine UserConsentManager::CMP() {
    if (!IsCMPEnabled() || !CMPStatusIsRequired()) co_return;
    co_await networkStatusProvider_->CheckConnection();
    if (networkStatusProvider_->ConnectionStatus() != InternetConnectionStatus::Connected) co_return;
    cmpHadError_ = false;
    auto update = std::make_shared<PlatformAnswer>();
    ConsentInformation::RequestConsentInfoUpdate({userConsentSettings_->IsUnderAgeOfConsent()},
                                                 PlatformAnswer::Receiver(update));
    co_await WaitForAnswer(update, "consent information update");
    if (update->error) {
        PlatformError(*update->error);
        co_return;
    }
    // A fresh answer per step, so a late reply to the update cannot end the wait for the form.
    auto form = std::make_shared<PlatformAnswer>();
    ConsentInformation::LoadAndShowConsentFormIfRequired(PlatformAnswer::Receiver(form));
    co_await WaitForAnswer(form, "consent form");
    if (form->error) PlatformError(*form->error);
}

void UserConsentManager::ShowCMPFromSettings() { Runner().StartRoutine(PrivacyOptions()); }

// Only NotRequired stops it here, unlike in CMP, so a player whose status is Obtained can change
// the choice.
Engine::Routine UserConsentManager::PrivacyOptions() {
    if (!IsCMPEnabled()) co_return;
    co_await networkStatusProvider_->CheckConnection();
    if (networkStatusProvider_->ConnectionStatus() != InternetConnectionStatus::Connected) co_return;
    if (ConsentInformation::Status() == ConsentStatus::NotRequired) {
        Engine::Debug::Log(std::string(kPrefix) + "Settings: CMP does not required!");
        co_return;
    }
    auto options = std::make_shared<PlatformAnswer>();
    ConsentInformation::ShowPrivacyOptionsForm(PlatformAnswer::Receiver(options));
    co_await WaitForAnswer(options, "privacy options form");
    if (options->error) PlatformError(*options->error);
}

// With ignoreConsent true, Accept just closes the window and the stored answer stays as it is.
void UserConsentManager::ShowGdprFromSettings() { ShowGdprScreen(nullptr, true); }

// The language stays selected in the manager's texts, so windows shown later use it too.
void UserConsentManager::ShowGdprWithoutConsentWithLanguage(const std::string& languageIso) {
    userConsentLocalization_->DetermineLanguage(languageIso);
    ShowGdprScreen(nullptr, true);
}

void UserConsentManager::SetConsent() {
    Engine::Prefs::SetInt(kConsentKey, 1);
    Engine::Prefs::Save();
    hasUserConsent_ = true;
}

// Stores -1 instead of deleting the key: HasKey stays true and GetInt > 0 is false, so the next
// start reads a refusal and does not open the window.
void UserConsentManager::RemoveGDPRConsent() {
    Engine::Prefs::SetInt(kConsentKey, -1);
    Engine::Prefs::Save();
    hasUserConsent_ = false;
}

// `onConfirmed` is called on the Accept click, not on return; with ignoreConsent false the click
// also stores the consent.
bool UserConsentManager::ShowGdprScreen(std::function<void()> onConfirmed, bool ignoreConsent) {
    const std::shared_ptr<Engine::Template> windowTemplate = userConsentSettings_->gdprWindowPrefab.Get();
    if (!windowTemplate) {
        Engine::Debug::LogError(std::string(kPrefix) + "no consent window template in the settings");
        return false;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(*windowTemplate);
    GDPRWindowController* controller = made != nullptr ? made->GetComponentInChildren<GDPRWindowController>(true) : nullptr;
    if (controller == nullptr) {
        Engine::Debug::LogError(std::string(kPrefix) + "the consent window template holds no GDPRWindowController");
        if (made != nullptr) Engine::Object::Destroy(made);
        return false;
    }
    window_ = Engine::Ref<Engine::GameObject>(made);
    const UserConsentLocalization& texts = *userConsentLocalization_;
    const UserConsentSettings& settings = *userConsentSettings_;
    GDPRWindowController::Content content;
    // The window can outlive the manager, so `this` is used only while life_ exists; the window
    // closes either way. It holds its own reference because window_ may point to a newer window by
    // then.
    content.onAccept = [life = std::weak_ptr<bool>(life_), this, ignoreConsent, window = window_] {
        if (!life.expired() && !ignoreConsent) SetConsent();
        if (window) Engine::Object::Destroy(window.Get());
    };
    content.header = texts.Header();
    content.mainText = texts.Description(settings.companyName);
    content.terms = texts.TermsText();
    content.privacy = texts.PrivacyText();
    content.termsLink = settings.termsLink;
    content.privacyLink = settings.privacyLink;
    content.accept = texts.AcceptText();
    content.isHindi = texts.IsHindi();
    content.goesOverflow = texts.GoesOverflow();
    content.isThai = texts.IsThai();
    content.companyName = settings.companyName;
    content.logo = settings.companyLogo.Get();
    content.secondLogo = settings.partnerLogo.IsSet() ? settings.partnerLogo.Get() : nullptr;
    controller->Initialize(std::move(content));
    // HandleGdprRoutine passes the listener that ends its wait; the settings paths pass nullptr
    // and add nothing.
    if (onConfirmed && controller->_acceptButton)
        controller->_acceptButton->onClick.AddListener(System::Action<>(std::move(onConfirmed)));
    return true;
}

}  // namespace Modules::Advertising
