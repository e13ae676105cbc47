#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace Engine {

// Release of unused assets and the garbage-collection hooks. Each call is written to an order
// log that tests read: "UnloadUnusedAssets", "UnloadUnusedAssets done", "GC.Collect",
// "GC.WaitForPendingFinalizers".
class Memory {
public:
    // Done in the scene-load phase of the next frame; the release listeners run then.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static void Collect();
    static void WaitForPendingFinalizers();

    // Run when a release completes (the resource store drops what nothing holds). Kept across
    // Player::Reset.
    static int AddReleaseListener(std::function<void()> listener);
    static void RemoveReleaseListener(int id);

    static std::vector<std::string> Log();
    static void ClearLog();

private:
    friend class Player;
    static void FinishDue();
    static void Reset();
};

// The garbage collector's entry points, forwarding to Memory.
class GC {
public:
    static void Collect() { Memory::Collect(); }
    static void WaitForPendingFinalizers() { Memory::WaitForPendingFinalizers(); }
};

}  // namespace Engine
