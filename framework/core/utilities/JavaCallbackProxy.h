#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Modules::Atrium::InteropServices::AndroidJni {

// A value crossing the Java bridge: nothing, a boolean, an int or a string.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::string>;

// The part of the engine's Java proxy that the callback wrappers need: an object implementing
// the Java interface named at construction, whose methods the Java side calls through Invoke
// on its own thread. No exception leaves Invoke: it is logged at the bridge boundary.
class JavaCallbackProxy {
public:
    explicit JavaCallbackProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~JavaCallbackProxy() = default;

    const std::string& JavaInterface() const { return javaInterface_; }

    JavaValue Invoke(const std::string& methodName, const std::vector<JavaValue>& args) noexcept;

protected:
    virtual JavaValue OnProxyInvoke(const std::string& methodName, const std::vector<JavaValue>& args) = 0;

private:
    std::string javaInterface_;
};

}  // namespace Modules::Atrium::InteropServices::AndroidJni
