#pragma once

#include <functional>
#include <memory>

namespace Code {
struct BalanceData;
class Starter;
}  // namespace Code

namespace App {

// The game's main scene as the host builds it: the statics' instantiator ("SystemInstantiator")
// and the start-up object with its Starter, loader screen (splash and back images) and start-up
// camera, holding the balance data given. Also registers the templates the scene and its
// start-up make: the statics (the file store, the analytics facade) and the scheduler service.
// Register after every engine reset (it clears templates and scenes). Main thread only.
class MainScene {
public:
    static constexpr const char* kName = "Main";
    static constexpr const char* kInstantiatorObject = "SystemInstantiator";
    // The start-up queue configuration names the scheduler's template by this path.
    static constexpr const char* kSchedulerTemplate = "Systems/Scheduler";

    // `onStarter` sees each new Starter as its scene is built (before it runs).
    static void Register(std::shared_ptr<const Code::BalanceData> balance,
                         std::function<void(Code::Starter&)> onStarter);
};

}  // namespace App
