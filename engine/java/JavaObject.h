#pragma once

#include <any>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace Engine {

class JavaClassDefinition;

// A Java object of a class implemented in C++: its class, and the C++ state the class keeps for
// it. Instance calls work as JavaClass's static calls do (result types, exceptions, attached
// threads only); the object keeps the class it was made with.
//
//   auto clock = JavaObject::New("com.example.Clock", {2});
//   int offset = clock->Call<std::int32_t>("Offset");
class JavaObject {
public:
    // `new <className>(args)`: runs the class's constructor.
    static std::shared_ptr<JavaObject> New(std::string_view className,
                                           std::initializer_list<JavaValue> args = {});
    // An object holding `state`, for class implementations that answer objects.
    static std::shared_ptr<JavaObject> Make(std::string_view className, std::any state);

    JavaObject(std::shared_ptr<const JavaClassDefinition> definition, std::any state);

    const std::string& ClassName() const noexcept;
    // Of the class itself or implementing the interface.
    bool IsInstanceOf(std::string_view name) const;

    template <class R = void>
    R Call(std::string_view method, std::initializer_list<JavaValue> args = {}) {
        return Detail::FromJava<R>(
            CallMethod(method, Detail::KindFor<R>(), JavaArgs(args.begin(), args.size())));
    }
    template <class R = void>
    R Call(std::string_view method, const std::vector<JavaValue>& args) {
        return Detail::FromJava<R>(CallMethod(method, Detail::KindFor<R>(), JavaArgs(args)));
    }
    JavaValue CallMethod(std::string_view method, std::optional<JavaKind> result, JavaArgs args);

    // The C++ state; another type throws InvalidCastException.
    template <class T>
    T& State() {
        if (T* state = std::any_cast<T>(&state_)) return *state;
        ThrowStateType();
    }

private:
    [[noreturn]] void ThrowStateType() const;

    std::shared_ptr<const JavaClassDefinition> definition_;
    std::any state_;
};

}  // namespace Engine
