#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/utilities/ReflectedMembers.h"
#include "runtime/Delegate.h"
#include "runtime/Exceptions.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Reflection {

// Which members a method lookup finds, with the managed runtime's values. Every described member
// is public, so NonPublic alone finds nothing; Instance and Static choose the kind.
enum class BindingFlags : int { Default = 0, Instance = 4, Static = 8, Public = 16, NonPublic = 32 };
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// A call of a described static method over erased values, with the method's parameters (types and
// names); empty when it could not be made.
struct CompiledMethod {
    std::vector<ParameterInfo> parameters;
    const System::Type* returnType = nullptr;
    // Throws ArgumentException when the number of arguments differs.
    System::Delegate<Erased(std::span<const Erased>)> DynamicInvoke;

    explicit operator bool() const noexcept { return !DynamicInvoke.IsEmpty(); }
};

namespace detail {

// A member found by name, and the object's part of the type that declares it (null for a static
// member or without an object).
template <class M>
struct Found {
    const M* member = nullptr;
    void* part = nullptr;
};

template <class D>
struct DelegateSignature;
template <class R, class... A>
struct DelegateSignature<System::Delegate<R(A...)>> {
    using Result = R;
    template <class Info>
    static bool Matches(const Info& method) {
        if (method.returnType != &System::TypeOf<R>() || method.parameters.size() != sizeof...(A))
            return false;
        const std::array<const System::Type*, sizeof...(A)> wanted{&System::TypeOf<A>()...};
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (method.parameters[i].type != wanted[i]) return false;
        return true;
    }
    // A delegate calling an erased invoker with erased arguments.
    template <class Invoke>
    static System::Delegate<R(A...)> Over(Invoke invoke) {
        static_assert(!std::is_reference_v<R>, "a delegate made by name answers a value");
        return System::Delegate<R(A...)>([invoke = std::move(invoke)](A... args) -> R {
            const std::array<Erased, sizeof...(A)> arguments{System::Erase(args)...};
            Erased result = invoke(std::span<const Erased>(arguments));
            if constexpr (!std::is_void_v<R>) return System::Unerase<R>(result);
        });
    }
};

}  // namespace detail

// Access to members by name, through the type registry (fields) and the members a type declares
// (properties and methods, ReflectedMembers.h). Lookup searches the type, then its bases; an
// object (pointing at its part of `type`) finds instance fields and properties, a null object the
// static ones; a null type finds nothing. Main thread or any thread, as the object allows.
class ReflectionHelper {
public:
    static constexpr const char* BindFailureText =
        "Cannot bind to the target method because its signature is not compatible with that of the delegate "
        "type.";

    static const System::Type::FieldInfo* GetFieldInfo(const System::Type* type, const void* obj,
                                                       std::string_view fieldName);
    static const PropertyInfo* GetPropertyInfo(const System::Type* type, const void* obj,
                                               std::string_view propertyName);

    // The field's value as T; none when there is no such field. A field of another type than T
    // throws InvalidCastException.
    template <class T>
    static std::optional<T> GetFieldValue(const System::Type* type, const void* obj,
                                          std::string_view fieldName) {
        const auto found = FindField(type, obj, fieldName);
        if (found.member == nullptr) return std::nullopt;
        if (found.member->type != &System::TypeOf<T>()) throw System::InvalidCastException();
        return System::Unerase<T>(found.member->GetValue(found.part));
    }

    // Sets the field when it exists; a field of another type than T throws InvalidCastException.
    template <class T>
    static void SetFieldValue(const System::Type* type, void* obj, std::string_view fieldName,
                              const T& fieldValue) {
        const auto found = FindField(type, obj, fieldName);
        if (found.member == nullptr) return;
        if (found.member->type != &System::TypeOf<T>()) throw System::InvalidCastException();
        found.member->SetValue(found.part, System::Erase(fieldValue));
    }

    // The property's value as T; none when there is no such property or it has no getter. A
    // property of another type than T throws InvalidCastException.
    template <class T>
    static std::optional<T> GetPropertyValue(const System::Type* type, const void* obj,
                                             std::string_view propertyName) {
        const auto found = FindProperty(type, obj, propertyName);
        if (found.member == nullptr || !found.member->CanRead()) return std::nullopt;
        if (found.member->type != &System::TypeOf<T>()) throw System::InvalidCastException();
        return System::Unerase<T>(found.member->get(found.part));
    }

    // Sets the property when it exists and has a setter; one of another type than T throws
    // InvalidCastException.
    template <class T>
    static void SetPropertyValue(const System::Type* type, void* obj, std::string_view propertyName,
                                 const T& propertyValue) {
        const auto found = FindProperty(type, obj, propertyName);
        if (found.member == nullptr || !found.member->CanWrite()) return;
        if (found.member->type != &System::TypeOf<T>()) throw System::InvalidCastException();
        found.member->set(found.part, System::Erase(propertyValue));
    }

    // A delegate of type D (a System::Delegate) calling the named method, found with the flags,
    // on `objectInstance` (its part of `objectType`; ignored for a static method). When there is
    // no such method, an instance method has no instance, or the signatures differ: throws
    // ArgumentException (BindFailureText) when asked to, else answers an empty delegate.
    template <class D>
    static D CreateDelegateToMethod(const System::Type* objectType, std::string_view methodName,
                                    BindingFlags bindingFlags, bool throwOnBindFailure,
                                    void* objectInstance) {
        using Signature = detail::DelegateSignature<D>;
        const auto found = FindMethod(objectType, objectInstance, methodName, bindingFlags);
        const MethodInfo* method = found.member;
        if (method == nullptr || (!method->isStatic && found.part == nullptr) || !Signature::Matches(*method))
            return BindFailure<D>(throwOnBindFailure);
        return Signature::Over([method, part = method->isStatic ? nullptr : found.part](
                                   std::span<const Erased> a) { return method->invoke(part, a); });
    }

    // A compiled call of the named static method; empty when there is none. An instance method
    // throws ArgumentException (it has no instance to call).
    static CompiledMethod CreateDelegateToMethod(const System::Type* objectType, std::string_view methodName,
                                                 BindingFlags bindingFlags);

    // A delegate of type D bound to the property's getter (D answers the property's type, takes
    // nothing) or setter (D takes the property's type, answers nothing) on `obj` (null: a static
    // property). A missing property or accessor, or other signatures: as CreateDelegateToMethod.
    template <class D>
    static D CreateDelegateToPropertyGet(const System::Type* type, void* obj, std::string_view propertyName,
                                         bool throwOnBindFailure) {
        const auto found = FindProperty(type, obj, propertyName);
        const PropertyInfo* property = found.member;
        if (property == nullptr || !property->CanRead() ||
            !detail::DelegateSignature<D>::Matches(Getter(*property)))
            return BindFailure<D>(throwOnBindFailure);
        return detail::DelegateSignature<D>::Over(
            [property, part = found.part](std::span<const Erased>) { return property->get(part); });
    }
    template <class D>
    static D CreateDelegateToPropertySet(const System::Type* type, void* obj, std::string_view propertyName,
                                         bool throwOnBindFailure) {
        const auto found = FindProperty(type, obj, propertyName);
        const PropertyInfo* property = found.member;
        if (property == nullptr || !property->CanWrite() ||
            !detail::DelegateSignature<D>::Matches(Setter(*property)))
            return BindFailure<D>(throwOnBindFailure);
        return detail::DelegateSignature<D>::Over(
            [property, part = found.part](std::span<const Erased> a) -> Erased {
                property->set(part, a[0]);
                return nullptr;
            });
    }

private:
    static detail::Found<System::Type::FieldInfo> FindField(const System::Type* type, const void* obj,
                                                            std::string_view name);
    static detail::Found<PropertyInfo> FindProperty(const System::Type* type, const void* obj,
                                                    std::string_view name);
    static detail::Found<MethodInfo> FindMethod(const System::Type* type, const void* obj,
                                                std::string_view name, BindingFlags flags);
    // The accessors' signatures, in the form of a method description.
    static MethodInfo Getter(const PropertyInfo& property);
    static MethodInfo Setter(const PropertyInfo& property);

    template <class D>
    static D BindFailure(bool throwOnBindFailure) {
        if (throwOnBindFailure) throw System::ArgumentException(BindFailureText);
        return D{};
    }
};

}  // namespace Modules::Atrium::Reflection
