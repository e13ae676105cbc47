/*
 * Carries a call from native code back into a managed action. GetCallback on a wrapper pairs the
 * value of ToIntPtr with the static Invoke of its base. Native code later calls that function with
 * the value, Detail::InvokeFromNative turns it back into the wrapper through
 * CallbackWrapper::FromIntPtr, and the virtual OnInvoke runs the action. The value is the only
 * link between the native call and the wrapper, so it has to come back unchanged.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "framework/core/utilities/CallbackWrapper.h"
#include "runtime/Delegate.h"
#include "runtime/Exceptions.h"

// Callback wrappers over plain native function pointers: per kind a value record handed to native
// code (the handle value and the static function it calls), an abstract base and a concrete
// wrapper holding a managed action. Errors raised by an action are logged at the native boundary.
namespace Modules::Atrium::InteropServices::PInvoke {

namespace Detail {
// Base selects which OnInvoke is called, so it has to be the class whose Invoke was handed out
// with the handle. The catch-all together with noexcept keeps exceptions from unwinding into
// native frames.
template <class Base, class... A>
void InvokeFromNative(std::intptr_t ptr, A&&... args) noexcept {
    try {
        // A handle that yields no wrapper makes the call do nothing. What FromIntPtr returned
        // stays in scope until OnInvoke is done.
        if (auto wrapper = CallbackWrapper::FromIntPtr<Base>(ptr)) wrapper->OnInvoke(std::forward<A>(args)...);
    } catch (...) {
        // std::current_exception has to be read inside the handler; it also captures thrown values
        // that don't derive from std::exception.
        Engine::Debug::LogException(std::current_exception());
    }
}
}  // namespace Detail

struct BooleanCallback {
    std::intptr_t ptr = 0;
    // The records are filled by position, as in {ToIntPtr(), &Invoke}, so the handle must stay the
    // first member and the function the second.
    void (*callback)(std::intptr_t, bool) = nullptr;
    // Leaves the handle at 0: no wrapper stands behind such a record, so the function given must
    // not count on finding one through its first argument.
    static BooleanCallback ForStaticMethod(void (*staticMethod)(std::intptr_t, bool)) { return {0, staticMethod}; }
};

struct Int32Callback {
    std::intptr_t ptr = 0;
    void (*callback)(std::intptr_t, std::int32_t) = nullptr;
    static Int32Callback ForStaticMethod(void (*staticMethod)(std::intptr_t, std::int32_t)) { return {0, staticMethod}; }
};

struct StringCallback {
    std::intptr_t ptr = 0;
    void (*callback)(std::intptr_t, const char*) = nullptr;
    static StringCallback ForStaticMethod(void (*staticMethod)(std::intptr_t, const char*)) { return {0, staticMethod}; }
};

struct VoidCallback {
    std::intptr_t ptr = 0;
    void (*callback)(std::intptr_t) = nullptr;
    static VoidCallback ForStaticMethod(void (*staticMethod)(std::intptr_t)) { return {0, staticMethod}; }
};

// The record of a wrapper; ArgumentNullException on "wrapper" for a null one.
template <class Record, class Wrapper>
Record ToCallback(const std::shared_ptr<Wrapper>& wrapper) {
    if (!wrapper) throw System::ArgumentNullException("wrapper");
    // Record can't be deduced from the argument, so the caller names it, as in
    // ToCallback<Int32Callback>(wrapper). A wrapper of another kind then fails to compile, because
    // the records don't convert into one another.
    return wrapper->GetCallback();
}

class BooleanCallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    // Both halves belong together: Invoke resolves the handle as a BooleanCallbackWrapperBase,
    // which is what ToIntPtr was called on here.
    BooleanCallback GetCallback() { return {ToIntPtr(), &Invoke}; }
    static void Invoke(std::intptr_t ptr, bool value) { Detail::InvokeFromNative<BooleanCallbackWrapperBase>(ptr, value); }
    // Public because the free function in Detail calls it from outside the class hierarchy.
    virtual void OnInvoke(bool value) = 0;
};

class Int32CallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    Int32Callback GetCallback() { return {ToIntPtr(), &Invoke}; }
    static void Invoke(std::intptr_t ptr, std::int32_t value) {
        Detail::InvokeFromNative<Int32CallbackWrapperBase>(ptr, value);
    }
    virtual void OnInvoke(std::int32_t value) = 0;
};

class StringCallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    StringCallback GetCallback() { return {ToIntPtr(), &Invoke}; }
    // A null text arrives as the empty text.
    static void Invoke(std::intptr_t ptr, const char* value) {
        // The text is copied before the action runs, so the action never sees the native buffer,
        // and that buffer need only stay valid until Invoke returns. The null test is needed
        // because building a std::string from a null pointer is undefined.
        Detail::InvokeFromNative<StringCallbackWrapperBase>(ptr, std::string(value != nullptr ? value : ""));
    }
    virtual void OnInvoke(const std::string& value) = 0;
};

class VoidCallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    VoidCallback GetCallback() { return {ToIntPtr(), &Invoke}; }
    static void Invoke(std::intptr_t ptr) { Detail::InvokeFromNative<VoidCallbackWrapperBase>(ptr); }
    virtual void OnInvoke() = 0;
};

class BooleanCallbackWrapper : public BooleanCallbackWrapperBase {
public:
    explicit BooleanCallbackWrapper(System::Action<bool> action,
                                    CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : BooleanCallbackWrapperBase(options), action_(std::move(action)) {}
    void OnInvoke(bool value) override {
        // An unset action is skipped, so a wrapper built without one still accepts native calls
        // and ignores them.
        if (action_) action_(value);
    }

private:
    System::Action<bool> action_;
};

class Int32CallbackWrapper : public Int32CallbackWrapperBase {
public:
    explicit Int32CallbackWrapper(System::Action<std::int32_t> action,
                                  CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : Int32CallbackWrapperBase(options), action_(std::move(action)) {}
    void OnInvoke(std::int32_t value) override {
        if (action_) action_(value);
    }

private:
    System::Action<std::int32_t> action_;
};

class StringCallbackWrapper : public StringCallbackWrapperBase {
public:
    explicit StringCallbackWrapper(System::Action<std::string> action,
                                   CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), action_(std::move(action)) {}
    void OnInvoke(const std::string& value) override {
        if (action_) action_(value);
    }

private:
    System::Action<std::string> action_;
};

class VoidCallbackWrapper : public VoidCallbackWrapperBase {
public:
    explicit VoidCallbackWrapper(System::Action<> action, CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : VoidCallbackWrapperBase(options), action_(std::move(action)) {}
    void OnInvoke() override {
        if (action_) action_();
    }

private:
    System::Action<> action_;
};

// The text read as JSON into T (nlohmann's from_json for T) before the action runs.
template <class T>
class JsonCallbackWrapper : public StringCallbackWrapperBase {
public:
    // Building on the text kind means native code receives an ordinary StringCallback and needs no
    // knowledge of T.
    explicit JsonCallbackWrapper(System::Action<T> action, CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), action_(std::move(action)) {}
    void OnInvoke(const std::string& value) override {
        // Text that isn't valid JSON, or doesn't fit T, throws before the action is entered; on a
        // native call InvokeFromNative logs that and the action is not run. This includes a null
        // text, which arrives empty and so fails to parse. With T as int, "5" calls the action
        // with 5. Without an action nothing is parsed.
        if (action_) action_(nlohmann::json::parse(value).template get<T>());
    }

private:
    System::Action<T> action_;
};

}  // namespace Modules::Atrium::InteropServices::PInvoke
