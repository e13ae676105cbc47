#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Engine {
class AsyncOperation;
class GameObject;
}  // namespace Engine

namespace Code {

class Starter;

// The game's reloader of the main scene (Env.SceneManager), not the engine's scene management.
// ReLoad loads the global configuration's main scene anew, replacing the loaded scenes; the new
// scene's Starter reports back through OnMainSceneLoaded, whose settling routine (on that
// starter) waits for the release of unused assets, collects garbage, then calls the kept
// completion and destroys the starter's object. Used by the room manager; main thread only.
//
// A reload that cannot start (no main scene configured or registered) calls its completion at
// once, in the scene that is there; one whose scene loaded but never reported back within
// kReportSeconds of real time calls it then. Both are logged.
class SceneManager : public std::enable_shared_from_this<SceneManager> {
public:
    static constexpr float kReportSeconds = 10.0f;

    // Keeps `onFinish` and loads the main scene asynchronously, replacing the loaded scenes.
    void ReLoad(System::Action<> onFinish);
    // The reloaded scene's starter reports; settles on it (see above). With no reload under way
    // it only destroys the starter's object.
    void OnMainSceneLoaded(Starter& sceneStarter);

    // True from ReLoad until its completion is taken.
    bool IsReloading() const { return static_cast<bool>(onLoadingFinished_); }
    // Each step of a reload, in words (the host prints them).
    System::Event<const std::string&>& OnStep() { return onStep_; }

private:
    static Engine::Routine WatchReport(std::weak_ptr<SceneManager> self, int reload,
                                       std::shared_ptr<Engine::AsyncOperation> load);
    static Engine::Routine Settle(std::weak_ptr<SceneManager> self,
                                  Engine::Ref<Engine::GameObject> starterObject);
    void Step(const std::string& step);
    void Finish();

    System::Action<> onLoadingFinished_;
    System::Event<const std::string&> onStep_;
    int reload_ = 0;
    bool reported_ = false;
};

}  // namespace Code
