#pragma once

#include "runtime/Delegate.h"

namespace Code {

class Starter;

// The game's reloader of the main scene (Env.SceneManager), not the engine's scene management.
// ReLoad loads the global configuration's main scene anew; the new scene's Starter reports back
// through OnMainSceneLoaded, which completes the reload. Main thread only.
class SceneManager {
public:
    // Keeps `onFinish` and loads the main scene asynchronously, replacing the loaded scenes.
    void ReLoad(System::Action<> onFinish);
    // The reloaded scene settled: takes the kept completion, clears it and calls it, then destroys
    // the starter's object.
    void OnMainSceneLoaded(Starter& sceneStarter);

private:
    System::Action<> onLoadingFinished_;
};

}  // namespace Code
