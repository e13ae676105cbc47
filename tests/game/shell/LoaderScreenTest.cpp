/*
 * Checks that a loader screen shows its splash over a black background, gives the splash texture
 * back when destroyed, and hides either inside the call or after a fade. Each test builds the
 * screen with Make, which wires two child images, a fake splash helper and a hide counter, and
 * then calls Show and Hide directly. Time moves on through StepFrames, so a fade can be looked at
 * half-way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture2D.h"
#include "framework/core/utilities/ISplashHelper.h"
#include "game/shell/LoaderScreen.h"
#include "tests/support/EngineFixture.h"

namespace {

// A splash of a fixed size; counts what it is given back.
class FixedSplash : public Modules::General::Utilities::ISplashHelper {
public:
    std::shared_ptr<Engine::Texture2D> texture = std::make_shared<Engine::Texture2D>(300, 200);
    std::shared_ptr<Engine::Texture2D> unloaded;
    int unloads = 0;

    // Deliberately unequal to the 300 by 200 texture: a layout sized from the texture instead of
    // from this answer would fail the 600 by 400 checks.
    Engine::Vector2 SplashSize() const override { return {600.0f, 400.0f}; }
    std::shared_ptr<Engine::Texture2D> LoadSplash() override { return texture; }
    void UnloadSplash(const std::shared_ptr<Engine::Texture2D>& given) override {
        unloaded = given;
        ++unloads;
    }
};

class LoaderScreenTest : public Testing::EngineFixture {
protected:
    Code::LoaderScreen* Make(float fade) {
        Engine::GameObject* root = Engine::GameObject::Create("LoaderScreen");
        auto* loader = root->AddComponent<Code::LoaderScreen>();
        // The tuples carry the addresses of the loader's own fields, so one loop body can create
        // and assign both image and layout pairs.
        for (auto [image, layout, name] : {std::tuple{&loader->loaderImage, &loader->loaderLayoutElement, "Splash"},
                                           std::tuple{&loader->backImage, &loader->backLayoutElement, "Back"}}) {
            Engine::GameObject* object = Engine::GameObject::Create(name, root->transform());
            *layout = Engine::Ref<Engine::LayoutElement>(object->AddComponent<Engine::LayoutElement>());
            *image = Engine::Ref<Engine::RawImage>(object->AddComponent<Engine::RawImage>());
            // Both children start inactive, so the activeSelf checks after Show prove that Show
            // switched them on.
            object->SetActive(false);
        }
        loader->fadeDuration = fade;
        loader->SetSplashHelper(splash);
        loader->OnLoaderHide().Add(System::Action<>([this] { ++hidden; }));
        return loader;
    }
    std::shared_ptr<FixedSplash> splash = std::make_shared<FixedSplash>();
    int hidden = 0;
};

TEST_F(LoaderScreenTest, ShowPutsTheSplashInWhiteAtItsSizeOverABlackScreen) {
    Code::LoaderScreen* loader = Make(0.0f);
    loader->Show();
    EXPECT_TRUE(loader->loaderImage->gameObject()->activeSelf());
    EXPECT_EQ(loader->loaderImage->texture, splash->texture);
    EXPECT_EQ(loader->loaderImage->color(), Engine::Color::white);
    EXPECT_EQ(loader->loaderLayoutElement->preferredWidth, 600.0f);
    EXPECT_EQ(loader->loaderLayoutElement->preferredHeight, 400.0f);
    EXPECT_TRUE(loader->backImage->gameObject()->activeSelf());
    EXPECT_EQ(loader->backImage->color(), Engine::Color::black);
    EXPECT_EQ(loader->backLayoutElement->preferredWidth, static_cast<float>(Engine::Screen::Width()));
    EXPECT_EQ(loader->backLayoutElement->preferredHeight, static_cast<float>(Engine::Screen::Height()));

    // The destruction runs inside this call, so the returned texture can be checked on the next
    // lines without stepping a frame.
    Engine::Object::DestroyImmediate(loader->gameObject());
    EXPECT_EQ(splash->unloads, 1);
    EXPECT_EQ(splash->unloaded, splash->texture) << "the splash texture is given back";
}

TEST_F(LoaderScreenTest, WithoutAFadeHideEndsAtOnceInsideTheCall) {
    Code::LoaderScreen* loader = Make(0.0f);
    loader->Show();
    // No frame is stepped after this call, so the hide event and both deactivations must have
    // happened by the time Hide returns.
    loader->Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(loader->loaderImage->gameObject()->activeSelf());
    EXPECT_FALSE(loader->backImage->gameObject()->activeSelf());
}

TEST_F(LoaderScreenTest, AFadedHideEndsWhenTheSplashHasFaded) {
    Code::LoaderScreen* loader = Make(0.5f);
    loader->Show();
    loader->Hide();
    EXPECT_EQ(hidden, 0);
    // Taking 15 frames as half of the 0.5 second fade, the whole fade needs about 30. The 20
    // further frames below bring the total to 35, which leaves a margin past the end.
    StepFrames(15);
    EXPECT_EQ(hidden, 0) << "half-way";
    EXPECT_LT(loader->loaderImage->color().a, 1.0f);
    EXPECT_TRUE(loader->loaderImage->gameObject()->activeSelf());
    StepFrames(20);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(loader->loaderImage->gameObject()->activeSelf());
    EXPECT_FALSE(loader->backImage->gameObject()->activeSelf());
    // The background keeps its zero alpha after the fade, so the next Show has to set the colour
    // again for the black to be seen.
    EXPECT_EQ(loader->backImage->color().a, 0.0f);
}

}  // namespace
