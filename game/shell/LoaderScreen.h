#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture2D.h"
#include "framework/core/utilities/ISplashHelper.h"
#include "runtime/Event.h"

namespace Code {

// The main scene's loader screen: the platform's splash image in front of a black back image,
// shown by the start-up until the game is ready. Hide fades both images out over fadeDuration
// (fadeCurve as easing), or at once when it is 0, then deactivates them and raises OnLoaderHide.
// When destroyed it gives the splash texture back. Authored fields may be absent; what is absent
// is skipped. Main thread only.
class LoaderScreen : public Engine::Component {
public:
    LoaderScreen() = default;
    // The copy keeps the authored fields; its handlers and splash helper start empty.
    LoaderScreen(const LoaderScreen& other);

    System::Event<>& OnLoaderHide() { return onLoaderHide_; }

    Engine::Ref<Engine::RawImage> loaderImage;
    Engine::Ref<Engine::RawImage> backImage;
    float fadeDuration = 0.0f;
    Engine::AnimationCurve fadeCurve;
    Engine::Ref<Engine::LayoutElement> loaderLayoutElement;
    Engine::Ref<Engine::LayoutElement> backLayoutElement;

    // The splash image in white, sized to the splash when there is one; the back image black,
    // sized to the screen in pixels.
    void Show();
    void Hide();

    // Made on first use as a SplashHelper; tests may set their own before the first use.
    Modules::General::Utilities::ISplashHelper& SplashHelper();
    void SetSplashHelper(std::shared_ptr<Modules::General::Utilities::ISplashHelper> helper);

protected:
    void OnDestroy() override;

private:
    void Complete();

    System::Event<> onLoaderHide_;
    std::shared_ptr<Modules::General::Utilities::ISplashHelper> splashHelper_;
    std::shared_ptr<Engine::Texture2D> splash_;
};

}  // namespace Code
