/*
 * Follows start-up through three sources, the starter's steps, the initialization queue's service
 * reports and the analytics facade's events, and prints them all through Print. The queue is
 * subscribed to at construction, the starter in Watch, and the facade at the first starter step
 * that finds it. Finished is polled to learn whether start-up has stopped or handed over to a
 * room, and stores the answer in stopReason_ or handedOverTo_.
 */
#include "app/StartupReport.h"

#include <ostream>

#include <fmt/format.h>

#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/InitializationQueue.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/RoomManager.h"
#include "game/shell/Starter.h"
#include "services/ads_analytics/Analytics.h"

namespace App {

namespace {

using Modules::General::Abstraction::ObjectMap;
using Modules::General::InitializationQueue::InitializationQueue;
using Modules::General::InitializationQueue::InitQueueService;

// Strings are returned bare, because dump() would put quotes around them; a number such as 4096
// becomes "4096". A missing key gives "?", so the line is still printed.
std::string Text(const ObjectMap& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end()) return "?";
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

// The two handlers are kept as members so the destructor can remove the same actions it added. The
// queue is held by reference and must outlive this report.
StartupReport::StartupReport(std::ostream& out, InitializationQueue& queue) : out_(out), queue_(queue) {
    eventHandler_ = System::Action<const std::string&, const ObjectMap&>::Bind<&StartupReport::OnEvent>(this);
    serviceHandler_ = System::Action<Modules::Atrium::Ioc::ServiceObject,
                                     Modules::General::ServicesInitialization::InitializationStatus>::
        Bind<&StartupReport::OnServiceReported>(this);
    queue_.OnServiceReported().Add(serviceHandler_);
}

StartupReport::~StartupReport() {
    queue_.OnServiceReported().Remove(serviceHandler_);
    // The facade may not have been found before the report ends, in which case there is no handler
    // to remove.
    if (analytics_) analytics_->OnEventSent().Remove(eventHandler_);
}

void StartupReport::Watch(Code::Starter& starter) {
    starter_ = Engine::Ref<Code::Starter>(&starter);
    starter.OnStep().Add(System::Action<const std::string&>::Bind<&StartupReport::OnStep>(this));
    starter.OnStopped().Add(System::Action<const std::string&>::Bind<&StartupReport::OnStopped>(this));
}

// A stored stop or hand-over settles the answer for later calls. Until then it stays false while
// starter_ tests true, or while the room manager is absent or has no requested room.
bool StartupReport::Finished() {
    if (stopReason_) return true;
    if (handedOverTo_) return true;
    Code::Env* env = Code::Env::Instance();
    if (starter_ || env == nullptr || !env->Rooms || env->Rooms->RequestedRoom().empty()) return false;
    // The start-up hands over to the configured initial room, which may already have sent the
    // game on by the time this is asked.
    handedOverTo_ = env->Config && !env->Config->initialRoomName.empty() ? env->Config->initialRoomName
                                                                         : env->Rooms->RequestedRoom();
    return true;
}

void StartupReport::Print(const std::string& line) {
    // The lock covers the whole line, so handlers printing from different threads can't mix their
    // text.
    std::lock_guard lock(outMutex_);
    out_ << "creamline: start-up: " << line << "\n";
}

void StartupReport::OnStep(const std::string& step) {
    // The facade is made in the scene's first frame, before the starter's first step.
    FollowAnalytics();
    Print(step);
}

void StartupReport::OnStopped(const std::string& reason) {
    // Storing the reason is what makes Finished return true after a stop.
    stopReason_ = reason;
    Print("stopped: " + reason);
}

// Called on each step and does nothing once the facade is held, so the handler is added a single
// time. The cast gives null for a missing component or one of another type, and the next step
// tries again.
void StartupReport::FollowAnalytics() {
    if (analytics_) return;
    auto* facade = dynamic_cast<Tarv::Analytics*>(Tarv::ComponentBase::Analytics());
    if (facade == nullptr) return;
    analytics_ = Engine::Ref<Tarv::Analytics>(facade);
    facade->OnEventSent().Add(eventHandler_);
}

// Two event names get a readable layout and the rest are printed with their raw data. A tech_data
// event without "gpu_name" prints "gpu ?".
void StartupReport::OnEvent(const std::string& name, const ObjectMap& data) {
    if (name == "technical") {
        Print(fmt::format("step {}, first_start {}", Text(data, "step_name"), Text(data, "first_start")));
    } else if (name == "tech_data") {
        Print(fmt::format("tech_data: ram {} MB, gpu {}, cpu {} ({} cores, {} MHz), screen {} at {} dpi",
                          Text(data, "ram"), Text(data, "gpu_name"), Text(data, "cpu_name"), Text(data, "cpu_cores"),
                          Text(data, "cpu_freq"), Text(data, "resolution"), Text(data, "density")));
    } else {
        Print("analytics event " + name + " " + data.dump());
    }
}

void StartupReport::OnServiceReported(Modules::Atrium::Ioc::ServiceObject service,
                                      Modules::General::ServicesInitialization::InitializationStatus status) {
    // The order comes from the InitQueueService declaration on the service's type. A type without
    // one prints order 0, the same as a declared 0, and a service without a type prints "?".
    const System::Type* type = service.Type;
    const InitQueueService* declaration = type != nullptr ? type->GetDeclaration<InitQueueService>() : nullptr;
    Print(fmt::format("queue service {} (order {}): {}", type != nullptr ? type->FullName() : std::string("?"),
                      declaration != nullptr ? declaration->Order() : 0, ToString(status)));
}

}  // namespace App
