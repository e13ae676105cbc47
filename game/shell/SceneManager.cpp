#include "game/shell/SceneManager.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/Starter.h"

namespace Code {

void SceneManager::ReLoad(System::Action<> onFinish) {
    onLoadingFinished_ = std::move(onFinish);
    Env* env = Env::Instance();
    if (env == nullptr || !env->Config || env->Config->initialSceneName.empty()) {
        Engine::Debug::LogError("[SceneManager] no main scene is configured; the reload cannot start");
        return;
    }
    Engine::SceneManager::LoadSceneAsync(env->Config->initialSceneName, Engine::LoadSceneMode::Single);
}

void SceneManager::OnMainSceneLoaded(Starter& sceneStarter) {
    Engine::Ref<Engine::GameObject> starterObject(sceneStarter.gameObject());
    System::Action<> finished = std::exchange(onLoadingFinished_, nullptr);
    if (finished) finished();
    if (starterObject) Engine::Object::Destroy(starterObject);
}

}  // namespace Code
