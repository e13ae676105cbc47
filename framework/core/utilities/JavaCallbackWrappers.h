#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/core/utilities/JavaCallbackProxy.h"
#include "runtime/Delegate.h"
#include "runtime/Exceptions.h"

// Callback wrappers over Java proxies that implement the foundation's Java callback interfaces
// (single method onComplete). They run on the Java thread that calls onComplete and do not move
// the call: an action that touches main-thread state posts itself (Scheduler).
namespace Modules::Atrium::InteropServices::AndroidJni {

namespace Detail {

template <class Arg>
Arg Read(const std::vector<JavaValue>& args) {
    if (args.size() != 1 || !std::holds_alternative<Arg>(args[0]))
        throw System::ArgumentException("onComplete expects one argument of the callback's kind");
    return std::get<Arg>(args[0]);
}

}  // namespace Detail

// Base of one kind: dispatches onComplete with its argument (Arg, or no argument for void).
template <class Arg>
class OnCompleteProxy : public JavaCallbackProxy {
public:
    using JavaCallbackProxy::JavaCallbackProxy;
    virtual void onComplete(Arg value) = 0;

protected:
    JavaValue OnProxyInvoke(const std::string& methodName, const std::vector<JavaValue>& args) override {
        if (methodName != "onComplete")
            throw System::ArgumentException(fmt::format("No such proxy method: {0}.{1}", JavaInterface(), methodName));
        onComplete(Detail::Read<Arg>(args));
        return {};
    }
};

template <>
class OnCompleteProxy<void> : public JavaCallbackProxy {
public:
    using JavaCallbackProxy::JavaCallbackProxy;
    virtual void onComplete() = 0;

protected:
    JavaValue OnProxyInvoke(const std::string& methodName, const std::vector<JavaValue>& args) override {
        if (methodName != "onComplete")
            throw System::ArgumentException(fmt::format("No such proxy method: {0}.{1}", JavaInterface(), methodName));
        if (!args.empty()) throw System::ArgumentException("onComplete expects no argument");
        onComplete();
        return {};
    }
};

class BooleanCallbackWrapper : public OnCompleteProxy<bool> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineBooleanCallback";
    explicit BooleanCallbackWrapper(System::Action<bool> action) : BooleanCallbackWrapper(DefaultInterface, std::move(action)) {}
    BooleanCallbackWrapper(std::string javaInterface, System::Action<bool> action)
        : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
    void onComplete(bool value) override {
        if (action_) action_(value);
    }

private:
    System::Action<bool> action_;
};

class Int32CallbackWrapper : public OnCompleteProxy<std::int32_t> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineInt32Callback";
    explicit Int32CallbackWrapper(System::Action<std::int32_t> action)
        : Int32CallbackWrapper(DefaultInterface, std::move(action)) {}
    Int32CallbackWrapper(std::string javaInterface, System::Action<std::int32_t> action)
        : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
    void onComplete(std::int32_t value) override {
        if (action_) action_(value);
    }

private:
    System::Action<std::int32_t> action_;
};

class StringCallbackWrapper : public OnCompleteProxy<std::string> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineStringCallback";
    explicit StringCallbackWrapper(System::Action<std::string> action)
        : StringCallbackWrapper(DefaultInterface, std::move(action)) {}
    StringCallbackWrapper(std::string javaInterface, System::Action<std::string> action)
        : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
    void onComplete(std::string value) override {
        if (action_) action_(std::move(value));
    }

private:
    System::Action<std::string> action_;
};

class VoidCallbackWrapper : public OnCompleteProxy<void> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineVoidCallback";
    explicit VoidCallbackWrapper(System::Action<> action) : VoidCallbackWrapper(DefaultInterface, std::move(action)) {}
    VoidCallbackWrapper(std::string javaInterface, System::Action<> action)
        : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
    void onComplete() override {
        if (action_) action_();
    }

private:
    System::Action<> action_;
};

// The string argument read as JSON into T (nlohmann's from_json for T) first.
template <class T>
class JsonCallbackWrapper : public OnCompleteProxy<std::string> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineJsonCallback";
    explicit JsonCallbackWrapper(System::Action<T> action) : OnCompleteProxy(DefaultInterface), action_(std::move(action)) {}
    void onComplete(std::string value) override {
        T result = nlohmann::json::parse(value).template get<T>();
        if (action_) action_(std::move(result));
    }

private:
    System::Action<T> action_;
};

}  // namespace Modules::Atrium::InteropServices::AndroidJni
