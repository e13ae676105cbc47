#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/java/JavaProxy.h"
#include "framework/core/native/QxAndroidCallback.h"
#include "framework/core/scheduler/ThreadDispatcher.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
}

namespace Modules::General {

// Turns managed callbacks into Java proxies of the native library's callback interface
// "com.qxlibset.QxActivity.IQxLibSetCallback", which the library keeps and calls later through
// OnCallback, on a Java thread. Nineteen callback signatures exist, one per OnCallback form of
// the interface; ProxyCallback accepts exactly those (of std::string, bool, std::int32_t and
// std::vector<std::string>).
//
// The callback runs as QxAndroidCallback says: with a negative delay at once on the Java
// thread, with a delay of 0 or more in a scheduler pass on the main thread. A callback that
// throws on the Java thread is logged at the bridge and Java hears nothing.
class QxAndroidJavaCallback {
public:
    class JavaInterfaceProxy : public Engine::JavaProxy {
    public:
        static constexpr const char* QXLIBSET_INTERFACE_CALLBACK =
            "com.qxlibset.QxActivity.IQxLibSetCallback";

        // Made on an attached thread (ProxyCallback's CheckThreadAttach). On the main thread it
        // also makes the dummy object when none lives.
        JavaInterfaceProxy(QxAndroidCallback::UntypedDelegate callback, float time);

        // The kept, hidden scene object "AndroidCallbacksDummy" that owns the tasks of delayed
        // callbacks; made again when it has been destroyed. Main thread only.
        static Engine::GameObject* DummyObject();

    protected:
        // OnCallback in any of the interface's forms: the arguments, in order, reach the callback.
        Engine::JavaValue OnInvoke(std::string_view method, Engine::JavaArgs args) override;

    private:
        QxAndroidCallback proxyCallback;
    };

    template <class... A>
    static std::shared_ptr<JavaInterfaceProxy> ProxyCallback(System::Action<A...> callback, float time) {
        static_assert(IsSignature<A...>(), "not one of the native library's callback signatures");
        std::shared_ptr<JavaInterfaceProxy> proxy;
        ThreadDispatcher::CheckThreadAttach([&] {
            proxy =
                std::make_shared<JavaInterfaceProxy>(QxAndroidCallback::Untyped(std::move(callback)), time);
        });
        return proxy;
    }

private:
    template <class... A>
    struct Signature {};
    using S = std::string;
    using I = std::int32_t;
    using Signatures =
        std::tuple<Signature<>, Signature<S>, Signature<S, bool>, Signature<S, I>, Signature<S, S>,
                   Signature<S, S, bool, bool>, Signature<bool>, Signature<I>, Signature<S, S, S, I>,
                   Signature<S, S, I>, Signature<S, S, I, I>, Signature<I, bool>, Signature<std::vector<S>>,
                   Signature<I, S, S>, Signature<I, S>, Signature<I, I, S>, Signature<I, I, S, S>,
                   Signature<I, I, I, S>, Signature<I, I, I, S, S>>;

    template <class... A>
    static constexpr bool IsSignature() {
        return []<class... Known>(std::tuple<Known...>*) {
            return (std::is_same_v<Known, Signature<A...>> || ...);
        }(static_cast<Signatures*>(nullptr));
    }
};

}  // namespace Modules::General
