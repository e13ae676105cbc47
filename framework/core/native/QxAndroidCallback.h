#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/JavaValue.h"
#include "runtime/Delegate.h"

namespace Modules::General {

// The holder of one managed callback behind a native callback proxy: the callback, untyped, and
// the delay before it runs. A negative delay (or NaN) runs it at once on the calling (Java)
// thread; a delay of 0 or more posts it to the main thread as a one-shot scheduler task on
// unscaled time, owned by the proxies' dummy object. Setup belongs to the thread that makes the
// proxy; DynamicInvoke may come from any thread.
class QxAndroidCallback {
public:
    using Arguments = std::vector<Engine::JavaValue>;
    // A callback of some signature, invoked with an argument list; a list that does not fit its
    // parameters throws ArgumentException.
    using UntypedDelegate = std::function<void(const Arguments&)>;

    void Setup(UntypedDelegate callback, float t);
    const UntypedDelegate& ProxyCallback() const noexcept { return proxyCallback; }
    float Time() const noexcept { return time; }

    void DynamicInvoke(Arguments args) const;

    // The typed callback as an untyped one; an empty action gives an empty one. Parameters are
    // std::string, bool, std::int32_t and std::vector<std::string>.
    template <class... A>
    static UntypedDelegate Untyped(System::Action<A...> callback);

private:
    template <class A>
    static bool Fits(const Engine::JavaValue& value);
    [[noreturn]] static void ThrowMismatch(const Arguments& args, std::string parameters);

    UntypedDelegate proxyCallback;
    float time = -1.0f;
};

template <class A>
bool QxAndroidCallback::Fits(const Engine::JavaValue& value) {
    constexpr Engine::JavaKind kind = *Engine::Detail::KindFor<A>();
    if (value.IsNull()) return kind == Engine::JavaKind::String || kind == Engine::JavaKind::StringArray;
    return value.Kind() == kind;
}

template <class... A>
QxAndroidCallback::UntypedDelegate QxAndroidCallback::Untyped(System::Action<A...> callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](const Arguments& args) {
        bool fits = args.size() == sizeof...(A);
        std::size_t i = 0;
        if (fits) fits = (Fits<A>(args[i++]) && ...);
        (void)i;
        if (!fits) {
            std::string parameters;
            ((parameters += (parameters.empty() ? "" : ", ") +
                            std::string(Engine::ToString(*Engine::Detail::KindFor<A>()))),
             ...);
            ThrowMismatch(args, parameters);
        }
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            callback(args[I].template As<A>()...);
        }
        (std::index_sequence_for<A...>{});
    };
}

}  // namespace Modules::General
