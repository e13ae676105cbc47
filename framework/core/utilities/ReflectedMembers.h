#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/Type.h"

// Descriptions of the properties and methods of a type, for access by name (ReflectionHelper).
// The type registry describes fields; a type whose properties or methods are to be reached by
// name declares them in its registration block, beside its fields:
//
//   CREAMLINE_TYPE(Game::Shop, "Game.Shop") {
//       b.Base<Game::ShopBase>()
//           .Declare(Modules::Atrium::Reflection::Members<Game::Shop>()
//                        .Property<&Game::Shop::Count, &Game::Shop::SetCount>("Count")
//                        .Property<&Game::Shop::IsOpen>("IsOpen")              // read-only
//                        .Property<&Game::Shop::Instances>("Instances")        // a free or static function:
//                        static .Method<&Game::Shop::Buy>("Buy", {"item", "amount"})
//                        .Method<&Game::Shop::Make>("Make", {"name"})
//                        .Table());
//   }
//
// Members are found on the type that declares them and on its registered bases. Object pointers
// point at the object's part of the declaring type, as the registry's field access does. The
// descriptions are immutable once registered and may be used from any thread.
namespace Modules::Atrium::Reflection {

using Erased = System::Type::Erased;

struct PropertyInfo {
    std::string name;
    const System::Type* type = nullptr;
    const System::Type* declaringType = nullptr;
    bool isStatic = false;
    // Empty for a property without a getter or without a setter.
    std::function<Erased(const void* object)> get;
    std::function<void(void* object, const Erased& value)> set;

    bool CanRead() const noexcept { return static_cast<bool>(get); }
    bool CanWrite() const noexcept { return static_cast<bool>(set); }
};

struct ParameterInfo {
    std::string name;
    const System::Type* type = nullptr;
};

struct MethodInfo {
    std::string name;
    const System::Type* declaringType = nullptr;
    const System::Type* returnType = nullptr;  // void's type for none
    std::vector<ParameterInfo> parameters;
    bool isStatic = false;
    // Arguments are erased values of the parameter types; the answer is erased (null for void).
    std::function<Erased(void* object, std::span<const Erased> arguments)> invoke;

    // Throws ArgumentException when the number of arguments differs.
    Erased Invoke(void* object, std::span<const Erased> arguments) const;
};

// What a registration declares (Type::GetDeclaration<MemberTable>()).
struct MemberTable {
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
};

namespace detail {

template <class F>
struct Callable;
template <class R, class... A>
struct Callable<R (*)(A...)> {
    using Result = R;
    using Arguments = System::TypeList<A...>;
    static constexpr bool isStatic = true;
    static constexpr bool isConst = false;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
    using Result = R;
    using Class = C;
    using Arguments = System::TypeList<A...>;
    static constexpr bool isStatic = false;
    static constexpr bool isConst = false;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {
    static constexpr bool isConst = true;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...) const> {};

template <class R>
Erased Result(auto&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return nullptr;
    } else {
        return System::Erase(call());
    }
}

}  // namespace detail

// Fills a MemberTable for T; see the header comment.
template <class T>
class Members {
public:
    // Getter: R (C::*)() const, or R (*)() for a static property; Setter: void (C::*)(V) or
    // void (*)(V), V the property's type; either may be nullptr, not both.
    template <auto Getter, auto Setter = nullptr>
    Members& Property(std::string name) {
        static_assert(!std::is_null_pointer_v<decltype(Getter)> || !std::is_null_pointer_v<decltype(Setter)>,
                      "a property needs a getter or a setter");
        PropertyInfo p;
        p.name = std::move(name);
        p.declaringType = &System::TypeOf<T>();
        if constexpr (!std::is_null_pointer_v<decltype(Getter)>) {
            using G = detail::Callable<decltype(Getter)>;
            p.type = &System::TypeOf<typename G::Result>();
            p.isStatic = G::isStatic;
            p.get = [](const void* object) -> Erased {
                if constexpr (G::isStatic) {
                    (void)object;
                    return System::Erase(Getter());
                } else {
                    static_assert(G::isConst, "a getter must be const");
                    return System::Erase((static_cast<const T*>(object)->*Getter)());
                }
            };
        }
        if constexpr (!std::is_null_pointer_v<decltype(Setter)>) {
            using S = detail::Callable<decltype(Setter)>;
            p.type = p.type ? p.type : &System::TypeOf<First<typename S::Arguments>>();
            p.isStatic = S::isStatic;
            p.set = [](void* object, const Erased& value) {
                using V = First<typename S::Arguments>;
                if constexpr (S::isStatic) {
                    (void)object;
                    Setter(System::Unerase<std::remove_cvref_t<V>>(value));
                } else {
                    (static_cast<T*>(object)->*Setter)(System::Unerase<std::remove_cvref_t<V>>(value));
                }
            };
        }
        table_.properties.push_back(std::move(p));
        return *this;
    }

    // M: a member function of T (or of a base), or a free or static function (a static method).
    template <auto M>
    Members& Method(std::string name, std::initializer_list<const char*> parameterNames = {}) {
        using F = detail::Callable<decltype(M)>;
        MethodInfo m;
        m.name = std::move(name);
        m.declaringType = &System::TypeOf<T>();
        m.returnType = &System::TypeOf<typename F::Result>();
        m.isStatic = F::isStatic;
        m.parameters = Parameters(typename F::Arguments{}, parameterNames);
        m.invoke = [](void* object, std::span<const Erased> a) -> Erased {
            return Call<M, F>(object, a, typename F::Arguments{});
        };
        table_.methods.push_back(std::move(m));
        return *this;
    }

    MemberTable Table() const { return table_; }

private:
    template <class L>
    struct FirstOf;
    template <class A, class... Rest>
    struct FirstOf<System::TypeList<A, Rest...>> {
        using type = A;
    };
    template <class L>
    using First = typename FirstOf<L>::type;

    template <class... A>
    static std::vector<ParameterInfo> Parameters(System::TypeList<A...>,
                                                 std::initializer_list<const char*> names) {
        std::vector<ParameterInfo> parameters{ParameterInfo{{}, &System::TypeOf<A>()}...};
        std::size_t i = 0;
        for (const char* n : names) {
            if (i < parameters.size()) parameters[i].name = n;
            ++i;
        }
        return parameters;
    }

    template <auto M, class F, class... A>
    static Erased Call(void* object, std::span<const Erased> a, System::TypeList<A...>) {
        return CallWith<M, F, A...>(object, a, std::index_sequence_for<A...>{});
    }
    template <auto M, class F, class... A, std::size_t... I>
    static Erased CallWith(void* object, std::span<const Erased> a, std::index_sequence<I...>) {
        using R = typename F::Result;
        (void)a;
        if constexpr (F::isStatic) {
            (void)object;
            return detail::Result<R>(
                [&]() -> R { return M(System::Unerase<std::remove_cvref_t<A>>(a[I])...); });
        } else {
            using Self = std::conditional_t<F::isConst, const T, T>;
            return detail::Result<R>([&]() -> R {
                return (static_cast<Self*>(object)->*M)(System::Unerase<std::remove_cvref_t<A>>(a[I])...);
            });
        }
    }

    MemberTable table_;
};

}  // namespace Modules::Atrium::Reflection
