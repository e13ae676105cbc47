#pragma once

#include "runtime/Delegate.h"

namespace Code {

// A placeholder for downloadable content: nothing to check or load, so every completion is
// called at once. Nothing in the game calls it.
class AssetBundlesManager {
public:
    void Init() {}
    // Calls onFinish (when given) at once.
    void CheckForUpdates(const System::Action<>& onFinish);
    void LoadUpdatesFromServer(const System::Action<>& onFinish);
};

}  // namespace Code
