#include "framework/core/native/QxAndroidCallback.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "framework/core/native/QxAndroidJavaCallback.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace Modules::General {

void QxAndroidCallback::Setup(UntypedDelegate callback, float t) {
    proxyCallback = std::move(callback);
    time = t;
}

void QxAndroidCallback::DynamicInvoke(Arguments args) const {
    if (!proxyCallback) return;
    if (!(time >= 0.0f)) {
        proxyCallback(args);
        return;
    }
    // The owner and the scheduler are main-thread objects, so the posting itself is made there;
    // it lands before the next pass, as a post from this thread would.
    System::RunOnMainThread([callback = proxyCallback, args = std::move(args), delay = time] {
        Engine::GameObject* owner = QxAndroidJavaCallback::JavaInterfaceProxy::DummyObject();
        Scheduler::Instance().CallMethodWithDelay(
            owner, System::Action<>([callback, args] { callback(args); }), delay, true);
    });
}

void QxAndroidCallback::ThrowMismatch(const Arguments& args, std::string parameters) {
    throw System::ArgumentException(fmt::format("The arguments {} do not fit the callback's parameters ({}).",
                                                Engine::DescribeKinds(args), parameters));
}

}  // namespace Modules::General
