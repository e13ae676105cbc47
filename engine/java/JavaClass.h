#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace Engine {

class JavaClassDefinition;

// A handle to a Java class by its name ("com.example.Clock", nested classes after '$'), for its
// static methods and fields. Made and used only on threads attached to the Java VM (JavaVM);
// elsewhere every operation throws InvalidOperationException. The class is looked up when the
// handle is made (java.lang.ClassNotFoundException when missing) and again at each call, so a
// class registered later under the same name answers.
//
//   JavaClass clock("com.example.Clock");
//   std::int64_t now = clock.CallStatic<std::int64_t>("Now");
//   clock.CallStatic("Set", {std::string("UTC"), 2});
//
// The result type picks the method as Java's signature does: void, bool, std::int32_t,
// std::int64_t, float, std::string (null reads as ""), std::optional<std::string>,
// JavaStringArray, std::vector<std::string>, std::shared_ptr<JavaObject>, or JavaValue for any.
// Java exceptions reach the caller as JavaException.
class JavaClass {
public:
    explicit JavaClass(std::string name);

    const std::string& Name() const noexcept { return name_; }

    template <class R = void>
    R CallStatic(std::string_view method, std::initializer_list<JavaValue> args = {}) const {
        return Detail::FromJava<R>(Call(method, Detail::KindFor<R>(), JavaArgs(args.begin(), args.size())));
    }
    template <class R = void>
    R CallStatic(std::string_view method, const std::vector<JavaValue>& args) const {
        return Detail::FromJava<R>(Call(method, Detail::KindFor<R>(), JavaArgs(args)));
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return Detail::FromJava<R>(GetField(field, Detail::KindFor<R>()));
    }
    void SetStatic(std::string_view field, JavaValue value) const;

    // The untyped forms; `result` none takes the first method of that name the arguments fit.
    JavaValue Call(std::string_view method, std::optional<JavaKind> result, JavaArgs args) const;
    JavaValue GetField(std::string_view field, std::optional<JavaKind> kind) const;

private:
    // The class as found when the handle was made while no class has been registered or removed
    // since; otherwise the class found now, held in `fresh`.
    const JavaClassDefinition& Current(std::shared_ptr<const JavaClassDefinition>& fresh) const;

    std::string name_;
    std::shared_ptr<const JavaClassDefinition> definition_;
    std::uint64_t generation_ = 0;
};

}  // namespace Engine
