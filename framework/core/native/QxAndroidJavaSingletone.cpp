/*
 * Resolves a wrapper's Java class once and routes static calls through it. CallStatic attaches the
 * thread, gets the handle from Instance, then calls with the mutex already released, so a slow
 * Java call does not hold up others.
 */
#include "framework/core/native/QxAndroidJavaSingletone.h"

#include <fmt/format.h>

#include "engine/resources/Resources.h"
#include "framework/core/scheduler/ThreadDispatcher.h"

namespace Modules::General::Detail {

std::shared_ptr<Engine::JavaClass> JavaSingletonState::Instance() {
    std::lock_guard lock(mutex_);
    if (instance_) return instance_;
    ThreadDispatcher::CheckThreadAttach([this] {
        // The default name is fixed on first use; "QxActivity" gives
        // com.qxlibset.QxActivity.QxActivity. If making the class throws, instance_ stays null and
        // the next call tries again.
        if (className_.empty()) className_ = Engine::ResourcesDetail::ShortClassName(wrapper_);
        instance_ =
            std::make_shared<Engine::JavaClass>(fmt::format("com.qxlibset.{0}.{1}", className_, className_));
    });
    return instance_;
}

void JavaSingletonState::RegisterClassName(std::string name) {
    std::lock_guard lock(mutex_);
    className_ = std::move(name);
}

Engine::JavaValue JavaSingletonState::CallStatic(const std::string& methodName,
                                                 std::optional<Engine::JavaKind> result,
                                                 const std::vector<Engine::JavaValue>& args) {
    Engine::JavaValue answer;
    ThreadDispatcher::CheckThreadAttach([&] { answer = Instance()->Call(methodName, result, args); });
    return answer;
}

}  // namespace Modules::General::Detail
