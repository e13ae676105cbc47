/*
 * Runs the settings window: it shows the vibration, sound and music switches, flips and stores
 * them, and reports the choices. Creation binds the clicks and hides the panel; Show refreshes the
 * icons and takes a close callback, which the close click later runs. The vibration switch is a
 * static cache shared between panels and backed by prefs, while sound and music live in the sound
 * helper. Opened over a level in play, the panel sets gameplay active again on closing.
 */
#include "game/metagame/OptionsPanel.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/contracts/IPrivacyManager.h"
#include "framework/core/locator/Services.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/Env.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SoundHelper.h"
#include "runtime/Exceptions.h"
#include "services/ads_analytics/UserConsentManager.h"

namespace Code {

namespace {

// The stored choice is found by this key; changing it would put existing players back on the
// default.
constexpr const char* kVibroKey = "vibro";

// Null when there is no environment or it has no sound helper, so callers check before use.
SoundHelper* TheSound() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Sound.get() : nullptr;
}

// R selects which room type GetCurrentRoom is asked for; the room itself is dropped and just the
// answer kept.
template <class R>
bool IsCurrentRoom() {
    Env* env = Env::Instance();
    R* room = nullptr;
    return env != nullptr && env->Rooms && env->Rooms->GetCurrentRoom(room);
}

// The level of the current gameplay room when it is in play: neither ended nor waiting on a box.
GameplayController* LevelInPlay() {
    Env* env = Env::Instance();
    GameplayRoom* room = nullptr;
    if (env == nullptr || !env->Rooms || !env->Rooms->GetCurrentRoom(room)) return nullptr;
    GameplayController* controller = room->Controller.Get();
    return controller != nullptr && !controller->IsLevelStopped() ? controller : nullptr;
}

// Does nothing without an environment, so the switches still work when there is nowhere to report.
void SendSettings(const std::string& action) {
    if (Env* env = Env::Instance()) env->SendSettings(action);
}

void SendPopup(const std::string& result) {
    if (Env* env = Env::Instance()) env->SendPopup("settings", "click_button", result);
}

// The consent manager, or none (logged) when it cannot be made.
Modules::Advertising::UserConsentManager* Consent() {
    try {
        return &Modules::Advertising::UserConsentManager::Instance();
    } catch (const System::Exception& error) {
        Engine::Debug::LogError(std::string("[OptionsPanel] no consent manager: ") + error.what());
        return nullptr;
    }
}

// An absent button is skipped, so a layout may omit one. Nothing is removed first: binding the
// same handler twice would run it twice per click.
void Bind(const Engine::Ref<Engine::Button>& button, System::Action<> handler) {
    if (button) button->onClick.AddListener(std::move(handler));
}

}  // namespace

// Empty means not read yet, which is distinct from a stored false.
std::optional<bool> OptionsPanel::isVibroEnabled_;

namespace {

// The cached switch belongs to one launch: an engine reset (a new launch in this process) forgets it.
void ForgetVibroOnReset() {
    // The static initialiser runs once per process, so calling this from both accessors still
    // installs a single reset callback.
    static const bool installed = [] {
        Engine::Player::AddResetCallback([] { OptionsPanel::ResetVibroCache(); });
        return true;
    }();
    (void)installed;
}

}  // namespace

// Prefs are read on the first call alone. With nothing stored the answer is true, so vibration
// starts switched on.
bool OptionsPanel::IsVibroEnabled() {
    ForgetVibroOnReset();
    if (!isVibroEnabled_) isVibroEnabled_ = Modules::General::HelperClasses::CustomPrefs::GetBool(kVibroKey, true);
    return *isVibroEnabled_;
}

// Updates the cache and the prefs together, so the next read agrees with what was stored.
void OptionsPanel::IsVibroEnabled(bool value) {
    ForgetVibroOnReset();
    isVibroEnabled_ = value;
    Modules::General::HelperClasses::CustomPrefs::SetBool(kVibroKey, value, true);
}

void OptionsPanel::ResetVibroCache() {
    isVibroEnabled_.reset();
}

// The close callback is left out on purpose of state: a copy starts with nobody waiting for it to
// close. A new linked field must be added to this list, or panels copied from the template will
// lack it.
OptionsPanel::OptionsPanel(const OptionsPanel& other)
    : Engine::Component(other),
      Close(other.Close),
      _onColor(other._onColor),
      _offColor(other._offColor),
      _vibro(other._vibro),
      _vibroIcon(other._vibroIcon),
      _sound(other._sound),
      _soundIcon(other._soundIcon),
      _musicButton(other._musicButton),
      _musicButtonIcon(other._musicButtonIcon),
      _termsAndPrivacy(other._termsAndPrivacy),
      _cmpButton(other._cmpButton),
      _backgroundImage(other._backgroundImage),
      buttonsLayoutGroup(other.buttonsLayoutGroup) {}

// The terms button is bound during layout, and the consent button on each Show, because both
// depend on availability; the other four are bound here once.
void OptionsPanel::OnCreate() {
    Engine::Component::OnCreate();
    LayOutTermsButton();
    const Engine::Ref<OptionsPanel> self(this);
    Bind(Close, System::Action<>::Bind<&OptionsPanel::OnCloseClick>(self));
    Bind(_vibro, System::Action<>::Bind<&OptionsPanel::OnVibroClick>(self));
    Bind(_sound, System::Action<>::Bind<&OptionsPanel::OnSoundClick>(self));
    Bind(_musicButton, System::Action<>::Bind<&OptionsPanel::OnMusicClick>(self));
    // Closed until a screen shows it.
    gameObject()->SetActive(false);
}

// Decided once, at creation. With the terms button the background is 1400 high, the top padding
// -110 and the spacing 100; without it they are 1200, 0 and 150. A missing privacy manager counts
// as unavailable.
void OptionsPanel::LayOutTermsButton() {
    const auto privacy = Modules::General::Services::PrivacyManager();
    const bool withTerms = _termsAndPrivacy && privacy && privacy->IsPrivacyButtonAvailable();
    if (_termsAndPrivacy) {
        _termsAndPrivacy->gameObject()->SetActive(withTerms);
        if (withTerms) Bind(_termsAndPrivacy, System::Action<>::Bind<&OptionsPanel::OnTermsClick>(Engine::Ref<OptionsPanel>(this)));
    }
    if (_backgroundImage)
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(_backgroundImage->transform())) {
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, withTerms ? 1400.0f : 1200.0f);
            rect->SetLocalPosition({0.0f, -43.76f, 0.0f});
        }
    if (buttonsLayoutGroup) {
        buttonsLayoutGroup->padding.top = withTerms ? -110 : 0;
        buttonsLayoutGroup->spacing = withTerms ? 100.0f : 150.0f;
        buttonsLayoutGroup->transform()->SetLocalPosition({0.0f, -100.0f, 0.0f});
    }
}

// Reads the panel's own switch, so it can be true while a hidden parent keeps the panel off
// screen.
bool OptionsPanel::IsShown() const {
    return gameObject()->activeSelf();
}

void OptionsPanel::Paint(const Engine::Ref<Engine::Image>& icon, bool on) const {
    if (icon) icon->SetColor(on ? _onColor : _offColor);
}

void OptionsPanel::Show() {
    Show({});
}

// The new callback replaces any earlier one, which is then dropped without being run.
void OptionsPanel::Show(System::Action<> onClose) {
    onClose_ = std::move(onClose);
    SoundHelper* sound = TheSound();
    Paint(_soundIcon, sound != nullptr && sound->IsSoundEnabled());
    Paint(_vibroIcon, IsVibroEnabled());
    // Passes the current state back in, so opening the panel also sends a music event and, in the
    // metagame room, plays or stops the track.
    ApplyMusicState(sound != nullptr && sound->isMusicEnabled());
    gameObject()->SetActive(true);
    if (_cmpButton) {
        Modules::Advertising::UserConsentManager* consent = Consent();
        const bool needed = consent != nullptr && consent->NeedShowCMPButton();
        _cmpButton->gameObject()->SetActive(needed);
        const auto handler = System::Action<>::Bind<&OptionsPanel::OnCmpClick>(Engine::Ref<OptionsPanel>(this));
        // Removing the handler before adding it keeps repeated shows from stacking it, which would
        // open the consent form several times on one click.
        _cmpButton->onClick.RemoveListener(handler);
        if (needed) _cmpButton->onClick.AddListener(handler);
    }
    SendPopup("show");
}

void OptionsPanel::OnCloseClick() {
    Engine::Prefs::Save();
    RewardBoxSupport::PlaySound("ClickButtons");
    RewardBoxSupport::LightPulse();
    gameObject()->SetActive(false);
    // Outside a level in play, gameplay and music are left as they are. Inside one,
    // ApplyMusicState does not touch the track, so it is started here.
    if (LevelInPlay() != nullptr) {
        GameplayController::SetIsGameplayActive(true);
        if (SoundHelper* sound = TheSound()) sound->PlayMusic("musicIngame");
    }
    SendPopup("close");
    if (_cmpButton) _cmpButton->onClick.RemoveAllListeners();
    // The field is emptied before the call, so the callback runs once and may show the panel again
    // with a new callback that is not wiped afterwards.
    System::Action<> callback = std::move(onClose_);
    onClose_ = {};
    if (callback) callback();
}

// From on, a click stores false, paints the icon in the off colour and reports "vibro_off".
void OptionsPanel::OnVibroClick() {
    const bool enabled = !IsVibroEnabled();
    IsVibroEnabled(enabled);
    Paint(_vibroIcon, enabled);
    RewardBoxSupport::LightPulse();
    RewardBoxSupport::PlaySound("ClickButtons");
    SendSettings(enabled ? "vibro_on" : "vibro_off");
}

// The switch is changed before the click sound is requested, so that request comes under the new
// setting. With no helper the icon shows off and "sound_off" is sent.
void OptionsPanel::OnSoundClick() {
    SoundHelper* sound = TheSound();
    const bool enabled = sound != nullptr && !sound->IsSoundEnabled();
    if (sound != nullptr) sound->IsSoundEnabled(enabled);
    Paint(_soundIcon, enabled);
    RewardBoxSupport::PlaySound("ClickButtons");
    RewardBoxSupport::LightPulse();
    SendSettings(enabled ? "sound_on" : "sound_off");
}

// Sends no event itself, since ApplyMusicState already reports the result.
void OptionsPanel::OnMusicClick() {
    SoundHelper* sound = TheSound();
    ApplyMusicState(sound != nullptr && !sound->isMusicEnabled());
    RewardBoxSupport::PlaySound("ClickButtons");
    RewardBoxSupport::LightPulse();
}

// The track is played or stopped in the metagame room alone; elsewhere the choice is stored,
// painted and reported.
void OptionsPanel::ApplyMusicState(bool enabled) {
    SoundHelper* sound = TheSound();
    if (sound != nullptr) sound->isMusicEnabled(enabled);
    Paint(_musicButtonIcon, enabled);
    if (sound != nullptr && IsCurrentRoom<MetagameRoom>()) {
        if (enabled)
            sound->PlayMusic("music01");
        else
            sound->StopMusic();
    }
    // Reports what the helper holds after the change, not the argument; no helper counts as off.
    SendSettings(sound != nullptr && sound->isMusicEnabled() ? "music_on" : "music_off");
}

// The click is reported even when no consent manager could be had.
void OptionsPanel::OnTermsClick() {
    if (auto* consent = Consent()) consent->ShowGdprFromSettings();
    SendSettings("click_terms");
}

void OptionsPanel::OnCmpClick() {
    if (auto* consent = Consent()) consent->ShowCMPFromSettings();
}

}  // namespace Code
