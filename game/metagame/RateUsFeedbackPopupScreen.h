#pragma once

#include "engine/core/Ref.h"
#include "game/shell/UIMessageBox.h"

namespace Engine {
class Transform;
}

namespace Code {

// The box that hosts the rate-us popup. ShowRatePopupIfCan pushes it through UIMessages.ShowRateUs,
// locks interstitials with the reason "RateUs" and puts the popup ("Prefabs/RateUsPopup") under
// rootTransform; the lock is released once, when the box closes or is destroyed any other way.
// Main thread only.
class RateUsFeedbackPopupScreen : public UIMessageBox {
public:
    static constexpr const char* kLockReason = "RateUs";
    static constexpr const char* kPopupPath = "Prefabs/RateUsPopup";

    RateUsFeedbackPopupScreen() = default;
    RateUsFeedbackPopupScreen(const RateUsFeedbackPopupScreen& other);

    // The box with its popup, or none when the box cannot be made.
    static RateUsFeedbackPopupScreen* ShowRatePopupIfCan();
    void CloseSelf();

    Engine::Ref<Engine::Transform> rootTransform;

protected:
    void OnDestroy() override;

private:
    void Unlock();

    bool locked_ = false;
};

}  // namespace Code
