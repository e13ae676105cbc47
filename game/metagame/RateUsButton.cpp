/*
 * Reads the stored rating at every enable, then either hides the object or binds the click that
 * opens the rating prompt and reports it.
 */
#include "game/metagame/RateUsButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RateUsPopup.h"
#include "game/shell/Env.h"

namespace Code {

void RateUsButton::OnEnable() {
    Engine::Component::OnEnable();
    _currentRateUsResult = Modules::General::HelperClasses::CustomPrefs::GetInt(RateUsPopup::kResultKey, 0);
    if (_currentRateUsResult > 4) {
        gameObject()->SetActive(false);
        return;
    }
    if (_button) _button->onClick.AddListener(System::Action<>::Bind<&RateUsButton::OnClick>(Engine::Ref<RateUsButton>(this)));
}

void RateUsButton::OnDisable() {
    // Undoes the binding made in OnEnable; otherwise every re-enable would add one more OnClick
    // call per press. It also drops listeners added by other code.
    if (_button) _button->onClick.RemoveAllListeners();
    Engine::Component::OnDisable();
}

void RateUsButton::OnClick() {
    RateUsFeedbackPopupScreen::ShowRatePopupIfCan();
    if (Env* env = Env::Instance()) env->SendSettings("rate_us");
}

}  // namespace Code
