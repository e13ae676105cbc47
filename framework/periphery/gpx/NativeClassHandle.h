#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaValue.h"

namespace Modules::Gpx {

// A handle of one class of the makers' native library by its full name, made on first use and
// kept. Static calls run inside ThreadDispatcher::CheckThreadAttach, so a thread other than the
// main thread is attached to the Java VM for the call. Java exceptions, a missing class among
// them, reach the caller as Engine::JavaException. Safe from any thread.
class NativeClassHandle {
public:
    explicit NativeClassHandle(std::string className);

    template <class R = void>
    R CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args = {}) {
        return Engine::Detail::FromJava<R>(Call(method, Engine::Detail::KindFor<R>(), args));
    }
    Engine::JavaValue Call(const std::string& method, std::optional<Engine::JavaKind> result,
                           const std::vector<Engine::JavaValue>& args);

private:
    std::string className_;
    std::mutex mutex_;
    std::shared_ptr<Engine::JavaClass> handle_;
};

}  // namespace Modules::Gpx
