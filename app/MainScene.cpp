/*
 * Builds the main scene in code. Register records the templates of the shell, services, sound and
 * scheduler, then registers a builder under the scene's name; nothing of the scene is created
 * until that builder runs. The builder makes the instantiator's object first and then the starter
 * with its loader screen and camera.
 */
#include "app/MainScene.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "framework/core/scheduler/Scheduler.h"
#include "framework/sound/SoundTemplates.h"
#include "game/shell/ShellTemplates.h"
#include "game/shell/BalanceData.h"
#include "game/shell/CheatController.h"
#include "game/shell/Files.h"
#include "game/shell/Instantiator.h"
#include "game/shell/LoaderScreen.h"
#include "game/shell/Starter.h"
#include "services/ads_analytics/Analytics.h"
#include "services/ads_analytics/BillboardTemplates.h"
#include "services/ads_analytics/WindowPrivacySwirlwell.h"

namespace App {

namespace {

constexpr float kLoaderFadeSeconds = 0.5f;

// A loader image with its layout element, under the loader screen.
Engine::RawImage* MakeImage(Engine::GameObject& parent, const char* name, Engine::LayoutElement*& layout) {
    // The object is returned inactive, switched off before the image is added to it. The layout
    // element goes back through the reference, so the caller can wire both into the loader screen.
    Engine::GameObject* object = Engine::GameObject::Create(name, parent.transform());
    layout = object->AddComponent<Engine::LayoutElement>();
    object->SetActive(false);
    return object->AddComponent<Engine::RawImage>();
}

void BuildStarter(const std::shared_ptr<const Code::BalanceData>& balance,
                  const std::function<void(Code::Starter&)>& onStarter) {
    // The loader screen and the camera hang under this root, so they share the starter's lifetime
    // in the hierarchy.
    Engine::GameObject* root = Engine::GameObject::Create("Starter");
    Engine::GameObject* loaderObject = Engine::GameObject::Create("LoaderScreen", root->transform());
    auto* loader = loaderObject->AddComponent<Code::LoaderScreen>();
    Engine::LayoutElement* backLayout = nullptr;
    Engine::LayoutElement* splashLayout = nullptr;
    loader->backImage = Engine::Ref<Engine::RawImage>(MakeImage(*loaderObject, "Back", backLayout));
    loader->backLayoutElement = Engine::Ref<Engine::LayoutElement>(backLayout);
    loader->loaderImage = Engine::Ref<Engine::RawImage>(MakeImage(*loaderObject, "Splash", splashLayout));
    loader->loaderLayoutElement = Engine::Ref<Engine::LayoutElement>(splashLayout);
    loader->fadeDuration = kLoaderFadeSeconds;

    auto* camera = Engine::GameObject::Create("StarterCamera", root->transform())->AddComponent<Engine::Camera>();
    // The camera starts disabled; the starter gets a reference to it below.
    camera->SetEnabled(false);

    auto* starter = root->AddComponent<Code::Starter>();
    starter->loaderScreen = Engine::Ref<Code::LoaderScreen>(loader);
    starter->starterCamera = Engine::Ref<Engine::Camera>(camera);
    starter->balanceData = balance;
    // Called last, so the callback sees a starter with its loader, camera and balance already set.
    // An empty callback is allowed and skipped.
    if (onStarter) onStarter(*starter);
}

}  // namespace

void MainScene::Register(std::shared_ptr<const Code::BalanceData> balance, std::function<void(Code::Starter&)> onStarter) {
    Tarv::Files::RegisterTemplate();
    Code::ShellTemplates::Register();
    Tarv::Analytics::RegisterTemplate();
    Code::BillboardTemplates::Register();
    Tarv::UI::SWIRLWELL::WindowPrivacySwirlwell::RegisterTemplates();
    Modules::Sound::SoundTemplates::Register();
    Tarv::CONSOLE::CheatController::RegisterTemplates();
    Engine::Templates::Register(kSchedulerTemplate, [](Engine::GameObject& root) {
        root.AddComponent<Modules::General::Scheduler>();
    });
    // The builder owns the balance and the callback, so both outlive this call. It passes them on
    // without moving them out, so each run of the builder gets the same balance and calls the same
    // callback on its new starter.
    Engine::SceneManager::RegisterScene(kName, [balance = std::move(balance), onStarter = std::move(onStarter)](Engine::Scene) {
        Engine::GameObject::Create(kInstantiatorObject)->AddComponent<Tarv::Instantiator>();
        BuildStarter(balance, onStarter);
    });
}

}  // namespace App
