#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace Engine {

class JavaClassDefinition;

// A C++ object implementing a Java interface by name, handed to Java as an argument
// (std::shared_ptr<JavaProxy> in a JavaValue); the Java side later calls its methods through
// Invoke, on a Java thread (the phone's thread, or any thread attached to the Java VM).
//
// Made on an attached thread, for a registered interface (java.lang.ClassNotFoundException
// otherwise). A subclass answers the calls in OnInvoke; Invoke has already checked that the
// interface declares the method for those arguments. No exception crosses into Java: a call that
// the interface does not declare, or an OnInvoke that throws, is logged as an error and answered
// neutrally (false, 0 or null, by the declared result).
class JavaProxy {
public:
    explicit JavaProxy(std::string javaInterface);
    virtual ~JavaProxy();
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& JavaInterface() const noexcept { return javaInterface_; }
    // JavaInterface() interned (Detail::InternJavaName).
    const std::string* JavaInterfaceId() const noexcept { return interfaceId_; }

    // The Java side's call of one interface method.
    JavaValue Invoke(std::string_view method, JavaArgs args) noexcept;
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) noexcept {
        return Invoke(method, JavaArgs(args));
    }
    JavaValue Invoke(std::string_view method, std::initializer_list<JavaValue> args = {}) noexcept {
        return Invoke(method, JavaArgs(args.begin(), args.size()));
    }

protected:
    virtual JavaValue OnInvoke(std::string_view method, JavaArgs args) = 0;

private:
    std::string javaInterface_;
    const std::string* interfaceId_ = nullptr;
    std::shared_ptr<const JavaClassDefinition> interface_;
};

}  // namespace Engine
