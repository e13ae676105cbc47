/*
 * Creates a Java class handle lazily and shares it between calling threads.
 */
#include "framework/periphery/gpx/NativeClassHandle.h"

#include <utility>

#include "framework/core/scheduler/ThreadDispatcher.h"

namespace Modules::Gpx {

NativeClassHandle::NativeClassHandle(std::string className) : className_(std::move(className)) {}

Engine::JavaValue NativeClassHandle::Call(const std::string& method, std::optional<Engine::JavaKind> result,
                                          const std::vector<Engine::JavaValue>& args) {
    Engine::JavaValue answer;
    General::ThreadDispatcher::CheckThreadAttach([&] {
        std::shared_ptr<Engine::JavaClass> handle;
        {
            std::lock_guard lock(mutex_);
            // If the constructor throws, handle_ stays null and the next call tries again.
            if (!handle_) handle_ = std::make_shared<Engine::JavaClass>(className_);
            // The local copy lets the Java call run after the lock is released, so a slow call
            // does not hold up other threads.
            handle = handle_;
        }
        answer = handle->Call(method, result, args);
    });
    return answer;
}

}  // namespace Modules::Gpx
