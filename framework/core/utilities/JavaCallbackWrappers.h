#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/java/JavaProxy.h"
#include "runtime/Delegate.h"

// Callback wrappers over Java proxies that implement the foundation's Java callback interfaces
// (single method onComplete). Made on a thread attached to the Java VM, for a registered
// interface, and handed to Java as std::shared_ptr. They run on the Java thread that calls
// onComplete and do not move the call: an action that touches main-thread state posts itself
// (Scheduler). What an action throws stays at the bridge (logged; Java hears nothing).
namespace Modules::Atrium::InteropServices::AndroidJni {

namespace Detail {
// Checks the call is onComplete with one argument of the kind (none for void); throws
// ArgumentException otherwise.
void CheckOnComplete(const std::string& javaInterface, std::string_view method, Engine::JavaArgs args,
                     bool oneArgument);
}  // namespace Detail

// Base of one kind: dispatches onComplete with its argument (Arg, or no argument for void).
template <class Arg>
class OnCompleteProxy : public Engine::JavaProxy {
public:
    using Engine::JavaProxy::JavaProxy;
    virtual void onComplete(Arg value) = 0;

protected:
    Engine::JavaValue OnInvoke(std::string_view method, Engine::JavaArgs args) override {
        Detail::CheckOnComplete(JavaInterface(), method, args, true);
        onComplete(args[0].As<Arg>());
        return {};
    }
};

template <>
class OnCompleteProxy<void> : public Engine::JavaProxy {
public:
    using Engine::JavaProxy::JavaProxy;
    virtual void onComplete() = 0;

protected:
    Engine::JavaValue OnInvoke(std::string_view method, Engine::JavaArgs args) override {
        Detail::CheckOnComplete(JavaInterface(), method, args, false);
        onComplete();
        return {};
    }
};

class BooleanCallbackWrapper : public OnCompleteProxy<bool> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineBooleanCallback";
    explicit BooleanCallbackWrapper(System::Action<bool> action);
    BooleanCallbackWrapper(std::string javaInterface, System::Action<bool> action);
    void onComplete(bool value) override;

private:
    System::Action<bool> action_;
};

class Int32CallbackWrapper : public OnCompleteProxy<std::int32_t> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineInt32Callback";
    explicit Int32CallbackWrapper(System::Action<std::int32_t> action);
    Int32CallbackWrapper(std::string javaInterface, System::Action<std::int32_t> action);
    void onComplete(std::int32_t value) override;

private:
    System::Action<std::int32_t> action_;
};

// A null Java string arrives as "".
class StringCallbackWrapper : public OnCompleteProxy<std::string> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineStringCallback";
    explicit StringCallbackWrapper(System::Action<std::string> action);
    StringCallbackWrapper(std::string javaInterface, System::Action<std::string> action);
    void onComplete(std::string value) override;

private:
    System::Action<std::string> action_;
};

class VoidCallbackWrapper : public OnCompleteProxy<void> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineVoidCallback";
    explicit VoidCallbackWrapper(System::Action<> action);
    VoidCallbackWrapper(std::string javaInterface, System::Action<> action);
    void onComplete() override;

private:
    System::Action<> action_;
};

// The string argument read as JSON into T (nlohmann's from_json for T) first.
template <class T>
class JsonCallbackWrapper : public OnCompleteProxy<std::string> {
public:
    static constexpr const char* DefaultInterface = "org.atrium.foundation.callbacks.EngineJsonCallback";
    explicit JsonCallbackWrapper(System::Action<T> action)
        : OnCompleteProxy(DefaultInterface), action_(std::move(action)) {}
    void onComplete(std::string value) override {
        T result = nlohmann::json::parse(value).template get<T>();
        if (action_) action_(std::move(result));
    }

private:
    System::Action<T> action_;
};

}  // namespace Modules::Atrium::InteropServices::AndroidJni
