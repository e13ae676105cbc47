/*
 * Runs a Java call through the subclass's OnProxyInvoke and turns anything thrown there into a log
 * entry.
 */
#include "framework/core/utilities/JavaCallbackProxy.h"

#include <exception>

#include "engine/Debug.h"

namespace Modules::Atrium::InteropServices::AndroidJni {

JavaValue JavaCallbackProxy::Invoke(const std::string& methodName, const std::vector<JavaValue>& args) noexcept {
    try {
        return OnProxyInvoke(methodName, args);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    // Reached only after a throw: Java gets the empty value.
    return {};
}

}  // namespace Modules::Atrium::InteropServices::AndroidJni
