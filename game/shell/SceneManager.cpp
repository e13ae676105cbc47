/*
 * Reloads the main scene and calls one kept completion when that ends. ReLoad starts the load and
 * a watcher; the new scene's starter then reports to OnMainSceneLoaded, which runs Settle. Settle,
 * the watcher's timeout and the failure paths all end in Finish, which takes the completion, so it
 * runs once.
 */
#include "game/shell/SceneManager.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"
#include "engine/core/SceneManager.h"
#include "game/shell/EngineDispatcher.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/Starter.h"

namespace Code {

void SceneManager::ReLoad(System::Action<> onFinish) {
    onLoadingFinished_ = std::move(onFinish);
    reported_ = false;
    // Numbers each reload, so a watcher left from an earlier one sees that it is stale and does
    // nothing.
    const int reload = ++reload_;
    Env* env = Env::Instance();
    const std::string scene = env != nullptr && env->Config ? env->Config->initialSceneName : std::string();
    std::shared_ptr<Engine::AsyncOperation> load =
        scene.empty() ? nullptr : Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Single);
    if (!load) {
        Engine::Debug::LogError("[SceneManager] the main scene '" + scene +
                                "' cannot be loaded; the reload ends in the scene that is there");
        Step("main scene '" + scene + "' cannot be loaded");
        // The completion runs before ReLoad returns here, so callers must be ready for a
        // synchronous call.
        Finish();
        return;
    }
    Step("main scene '" + scene + "' loading");
    EngineDispatcher::EnsureExists().StartRoutine(WatchReport(weak_from_this(), reload, std::move(load)));
}

Engine::Routine SceneManager::WatchReport(std::weak_ptr<SceneManager> self, int reload,
                                          std::shared_ptr<Engine::AsyncOperation> load) {
    co_await load;
    if (auto manager = self.lock(); manager && manager->reload_ == reload) manager->Step("main scene loaded");
    co_await Engine::WaitSecondsRealtime{kReportSeconds};
    auto manager = self.lock();
    // Once the starter has reported, settling may take longer than the limit; the completion is
    // then left to Settle.
    if (!manager || manager->reload_ != reload || manager->reported_ || !manager->onLoadingFinished_)
        co_return;
    Engine::Debug::LogError(
        "[SceneManager] the reloaded main scene never reported back; the reload ends unsettled");
    manager->Step("no report from the reloaded scene");
    manager->Finish();
}

void SceneManager::OnMainSceneLoaded(Starter& sceneStarter) {
    Engine::Ref<Engine::GameObject> starterObject(sceneStarter.gameObject());
    if (!onLoadingFinished_) {
        Engine::Debug::LogWarning("[SceneManager] a starter reported with no reload under way");
        if (starterObject) Engine::Object::Destroy(starterObject);
        return;
    }
    reported_ = true;
    Step("the new scene's starter reported");
    // If the routine cannot start, the reload ends without the memory cleanup rather than staying
    // pending.
    if (!sceneStarter.StartRoutine(Settle(weak_from_this(), starterObject))) {
        Finish();
        if (starterObject) Engine::Object::Destroy(starterObject);
    }
}

Engine::Routine SceneManager::Settle(std::weak_ptr<SceneManager> self,
                                     Engine::Ref<Engine::GameObject> starterObject) {
    co_await Engine::Memory::UnloadUnusedAssets();
    // The manager is locked anew after the wait and not held across it, so the routine does not
    // prolong its life.
    if (auto manager = self.lock()) manager->Step("unused assets released");
    Engine::GC::Collect();
    Engine::GC::WaitForPendingFinalizers();
    if (auto manager = self.lock()) {
        manager->Step("garbage collected");
        manager->Finish();
    }
    // Destroyed last, because this routine runs on that object's starter.
    if (starterObject) Engine::Object::Destroy(starterObject);
}

void SceneManager::Step(const std::string& step) {
    onStep_.Raise(step);
}

void SceneManager::Finish() {
    // Taken before the call, so the completion may start another reload and a second Finish finds
    // nothing to call.
    System::Action<> finished = std::exchange(onLoadingFinished_, nullptr);
    if (finished) finished();
}

}  // namespace Code
