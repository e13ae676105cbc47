#pragma once

#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/container/ObjectRef.h"
#include "framework/core/contracts/InitializationStatus.h"
#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Delegate.h"

namespace Code {
class Starter;
}
namespace Modules::General::InitializationQueue {
class InitializationQueue;
}
namespace Tarv {
class Analytics;
}

namespace App {

// Prints the start-up as it runs, one "creamline: start-up: ..." line per step: the starter's
// steps, the technical events and tech_data the analytics facade took, each queue service with
// its order and status. It tells the host when the start-up is over: handed over to the initial
// room (the starter has gone and a room was asked for) or stopped (with the reason). Made by the
// host before the main scene loads; main thread, except that queue reports may come from any
// thread.
class StartupReport {
public:
    // Follows the services `queue` starts.
    StartupReport(std::ostream& out, Modules::General::InitializationQueue::InitializationQueue& queue);
    ~StartupReport();
    StartupReport(const StartupReport&) = delete;
    StartupReport& operator=(const StartupReport&) = delete;

    // Follows a starter of a newly built main scene.
    void Watch(Code::Starter& starter);

    // Checked after each frame: true once the start-up handed over or stopped.
    bool Finished();
    const std::optional<std::string>& HandedOverTo() const { return handedOverTo_; }
    const std::optional<std::string>& StopReason() const { return stopReason_; }

private:
    void Print(const std::string& line);
    void OnStep(const std::string& step);
    void OnStopped(const std::string& reason);
    void OnEvent(const std::string& name, const Modules::General::Abstraction::ObjectMap& data);
    void OnServiceReported(Modules::Atrium::Ioc::ServiceObject service,
                           Modules::General::ServicesInitialization::InitializationStatus status);
    void FollowAnalytics();

    std::ostream& out_;
    Modules::General::InitializationQueue::InitializationQueue& queue_;
    std::mutex outMutex_;
    Engine::Ref<Code::Starter> starter_;
    Engine::Ref<Tarv::Analytics> analytics_;
    System::Action<const std::string&, const Modules::General::Abstraction::ObjectMap&> eventHandler_;
    System::Action<Modules::Atrium::Ioc::ServiceObject, Modules::General::ServicesInitialization::InitializationStatus>
        serviceHandler_;
    std::optional<std::string> handedOverTo_;
    std::optional<std::string> stopReason_;
};

}  // namespace App
