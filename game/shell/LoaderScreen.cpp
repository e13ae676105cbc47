/*
 * Puts the splash and back images on screen and later fades them away, holding on to the splash
 * texture until the component is destroyed. Show loads the texture through the splash helper and
 * remembers it in splash_. Hide starts the fades, and the end of the front image's fade leads to
 * Complete, where the immediate path ends too. OnDestroy hands the texture back to the helper.
 */
#include "game/shell/LoaderScreen.h"

#include <utility>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Texture2D.h"
#include "framework/core/utilities/SplashHelper.h"

namespace Code {

LoaderScreen::LoaderScreen(const LoaderScreen& other)
    : Component(other),
      loaderImage(other.loaderImage),
      backImage(other.backImage),
      fadeDuration(other.fadeDuration),
      fadeCurve(other.fadeCurve),
      loaderLayoutElement(other.loaderLayoutElement),
      backLayoutElement(other.backLayoutElement) {}

Modules::General::Utilities::ISplashHelper& LoaderScreen::SplashHelper() {
    // OnDestroy tests the field itself instead of calling this, so destroying a screen that was
    // never shown does not make a helper.
    if (!splashHelper_) splashHelper_ = std::make_shared<Modules::General::Utilities::SplashHelper>();
    return *splashHelper_;
}

void LoaderScreen::SetSplashHelper(std::shared_ptr<Modules::General::Utilities::ISplashHelper> helper) {
    splashHelper_ = std::move(helper);
}

void LoaderScreen::Show() {
    if (loaderImage) {
        loaderImage->gameObject()->SetActive(true);
        std::shared_ptr<Engine::Texture2D> splash = SplashHelper().LoadSplash();
        splash_ = splash;
        loaderImage->texture = splash;
        // White also puts back the alpha that an earlier Hide faded to 0; the back image gets the
        // same from black.
        loaderImage->SetColor(Engine::Color::white);
        if (splash && loaderLayoutElement) {
            const Engine::Vector2 size = SplashHelper().SplashSize();
            loaderLayoutElement->preferredWidth = size.x;
            loaderLayoutElement->preferredHeight = size.y;
        }
    }
    if (backImage) {
        backImage->gameObject()->SetActive(true);
        backImage->SetColor(Engine::Color::black);
        if (backLayoutElement) {
            backLayoutElement->preferredWidth = static_cast<float>(Engine::Screen::Width());
            backLayoutElement->preferredHeight = static_cast<float>(Engine::Screen::Height());
        }
    }
}

void LoaderScreen::Hide() {
    if (fadeDuration <= 0.0f || !loaderImage) {
        Complete();
        return;
    }
    // A curve without keys would hold the alpha; the default ease stands in for it.
    auto eased = [this](Engine::Tween::Tween fade) {
        if (fadeCurve.length() > 0) fade.SetEase(fadeCurve);
        return fade;
    };
    // This fade needs no callback: both run for fadeDuration with the same easing, so the front
    // image's end stands for both.
    if (backImage) eased(Engine::Tween::DOFade(backImage.Get(), 0.0f, fadeDuration));
    // The tween may outlast this component, so its callback tests a Ref instead of using this. The
    // easing lambda can capture this because it runs before Hide returns.
    Engine::Ref<LoaderScreen> self(this);
    eased(Engine::Tween::DOFade(loaderImage.Get(), 0.0f, fadeDuration)).OnComplete([self] {
        if (self) self->Complete();
    });
}

void LoaderScreen::Complete() {
    if (loaderImage) loaderImage->gameObject()->SetActive(false);
    if (backImage) backImage->gameObject()->SetActive(false);
    onLoaderHide_.Raise();
}

void LoaderScreen::OnDestroy() {
    Component::OnDestroy();
    if (!splashHelper_) return;
    // The image may be destroyed first, with its object; then the splash it was given goes back.
    std::shared_ptr<Engine::Texture2D> texture =
        loaderImage ? std::dynamic_pointer_cast<Engine::Texture2D>(loaderImage->texture) : splash_;
    // The texture may be null here, for example when the image now holds something that is not a
    // Texture2D.
    splashHelper_->UnloadSplash(texture);
}

}  // namespace Code
