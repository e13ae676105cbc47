#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Image;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Code {

// The settings window: vibration, sound and music toggles, the consent flow's terms-and-privacy
// and privacy-options buttons, a rate-us button and a close button. It is a hidden child of the
// main screen and of the gameplay screen, which open it with Show. Closing it during a level
// resumes only a level in play (not one waiting on the fail box or ended) and starts "musicIngame"
// only then; the close callback given to Show runs once, after that.
//
// It also owns the player's vibration switch, which every haptic pulse asks first: the
// preferences bool "vibro" (default true), read on first use and cached; a set caches the value
// and writes it with an immediate save. Main thread only.
class OptionsPanel : public Engine::Component {
public:
    OptionsPanel() = default;
    OptionsPanel(const OptionsPanel& other);

    static bool IsVibroEnabled();
    static void IsVibroEnabled(bool value);
    // Forgets the cached switch, so the next read goes to the store (tests).
    static void ResetVibroCache();

    void Show();
    // Opens the panel; `onClose` runs once when it closes.
    void Show(System::Action<> onClose);
    bool IsShown() const;

    void OnCloseClick();
    void OnVibroClick();
    void OnSoundClick();
    void OnMusicClick();
    void OnTermsClick();
    void OnCmpClick();

    Engine::Ref<Engine::Button> Close;
    Engine::Color _onColor = Engine::Color::white;
    Engine::Color _offColor = Engine::Color::gray;
    Engine::Ref<Engine::Button> _vibro;
    Engine::Ref<Engine::Image> _vibroIcon;
    Engine::Ref<Engine::Button> _sound;
    Engine::Ref<Engine::Image> _soundIcon;
    Engine::Ref<Engine::Button> _musicButton;
    Engine::Ref<Engine::Image> _musicButtonIcon;
    Engine::Ref<Engine::Button> _termsAndPrivacy;
    Engine::Ref<Engine::Button> _cmpButton;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::VerticalLayoutGroup> buttonsLayoutGroup;

protected:
    void OnCreate() override;

private:
    void ApplyMusicState(bool enabled);
    void Paint(const Engine::Ref<Engine::Image>& icon, bool on) const;
    void LayOutTermsButton();

    System::Action<> onClose_;
    static std::optional<bool> isVibroEnabled_;
};

}  // namespace Code
