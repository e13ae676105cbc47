#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/IDisposable.h"
#include "runtime/Object.h"
#include "runtime/ReadOnlyList.h"

// The type registry: a description of each C++ type, with managed-style names.
//
// TypeOf<T>() answers the one Type of T (a static lookup after the first call). Names:
//   built-in keywords: bool char sbyte byte short ushort int uint long ulong float double string
//   object void (integers by size and sign, so long long is "long"; std::string is "string";
//   System::Object is "object");
//   std::shared_ptr<T> is T (objects are held by shared_ptr, so the pointer is transparent);
//   std::vector<T>                 -> System.Collections.Generic.List<T>
//   std::unordered_map<K, V>       -> System.Collections.Generic.Dictionary<K, V>
//   std::map<K, V>                 -> System.Collections.Generic.SortedDictionary<K, V>
//   Collections::Generic::IEnumerable<T>, IReadOnlyCollection<T>, IReadOnlyList<T> (ReadOnlyList.h)
//                                  -> the contracts of the same names;
//   a registered type: the name given at registration, e.g. "Ns.Outer+Inner";
//   anything else: the demangled C++ name with "." for "::" (never registered by name).
//
// Registration has two halves, both at global scope. The header declares the type right after
// it, so every file that names the type calls the one description:
//
//   CREAMLINE_DECLARE_TYPE(Game::Shop);
//   CREAMLINE_DECLARE_TYPE(Game::IShop);
//   CREAMLINE_DECLARE_TYPE(Game::Color);
//
// The type's source file describes it once; the description also registers the type at
// start-up, so Type::Find knows it before first use:
//
//   CREAMLINE_TYPE(Game::Shop, "Game.Shop") {
//       b.Base<Game::ShopBase>()                               // base class
//           .Implements<Game::IShop>()                          // an interface
//           .Constructor<>()                                    // public constructors
//           .Constructor<std::shared_ptr<Game::IWallet>, int>()
//           .Field("title", &Game::Shop::title)                 // public instance fields
//           .Declare(Game::Order{10})                           // a declaration record
//           .Module("Game");
//   }
//   CREAMLINE_TYPE(Game::IShop, "Game.IShop") { b.Interface(); }
//   CREAMLINE_TYPE(Game::Color, "Game.Color") { b.Value("Red", Game::Color::Red).Value("Blue", Game::Color::Blue); }
//
// Every described type needs both halves (a type private to one source file has both there). A
// file that names a described type without seeing its declaration would build a second,
// undescribed Type for it, so the declaration stays beside the type. The libraries are linked
// whole, so a type that only a lookup by name asks for is registered too.
//
// A class template is described in its header (it is instantiated where it is used), by a
// partial specialization whose name carries the arity:
//   template <class T> struct System::TypeDescription<Game::Box<T>> {
//       static constexpr std::string_view name = "Game.Box`1";
//       using GenericArguments = System::TypeList<T>;
//       static void Describe(System::TypeBuilder<Game::Box<T>>& b) { b.Constructor<>(); }
//   };
//
// Type-erased values: an "erased" value of Type X is a std::shared_ptr<void> pointing at an X: for
// a class held by shared_ptr, at its X part (use Cast to move between a type and its bases); for a
// value type (number, string, struct, list), at a copy. Constructors, fields and collections take
// and answer values in that form; a null pointer means none (a default value for a value type).
namespace System {

class Type;

template <class... T>
struct TypeList {};

// Specialize to describe a type (CREAMLINE_DECLARE_TYPE does it). The primary answers nothing.
template <class T>
struct TypeDescription {};

namespace detail {
struct TypeMembers;
template <class T>
struct Erasure;
template <class T>
const Type& CreateType();
}  // namespace detail

class Type {
public:
    using Erased = std::shared_ptr<void>;
    using Invoker = std::function<Erased(std::span<const Erased>)>;

    // A public constructor: parameter types and an invoker answering the new object (erased, of
    // the declaring type). Arguments are erased values of the parameter types.
    struct ConstructorInfo {
        const Type* declaringType = nullptr;
        std::vector<const Type*> parameters;
        Invoker invoke;

        // Throws ArgumentException when the count of arguments differs.
        Erased Invoke(std::span<const Erased> arguments) const;
        Erased Invoke(std::initializer_list<Erased> arguments) const {
            return Invoke(std::span<const Erased>(arguments.begin(), arguments.size()));
        }
        // "Void .ctor(Ns.IA, int)"
        std::string Signature() const;
    };

    // A public field. Get takes the object (ignored for a static field) and answers an erased copy
    // (or the held pointer for a shared_ptr field); Set assigns from an erased value.
    struct FieldInfo {
        std::string name;
        const Type* type = nullptr;
        const Type* declaringType = nullptr;
        bool isStatic = false;
        std::function<Erased(const void* object)> get;
        std::function<void(void* object, const Erased& value)> set;

        Erased GetValue(const void* object) const { return get(object); }
        void SetValue(void* object, const Erased& value) const { set(object, value); }
    };

    struct EnumMember {
        std::string name;
        std::int64_t value;
    };

    // A base class or interface, with the upcast from this type (null for collection relations,
    // which are descriptions only).
    struct Link {
        const Type* type;
        Erased (*cast)(const Erased&);
    };

    // Element access of a list or read-only view (erased elements of the element type).
    struct SequenceOps {
        std::size_t (*count)(const void* sequence);
        Erased (*get)(const void* sequence, std::size_t index);
        void (*add)(void* sequence, const Erased& element);
        // A new sequence (erased, of this type) holding the given elements in order.
        Erased (*make)(std::span<const Erased> elements);
    };

    // Entry access of a dictionary (erased keys and values).
    struct MapOps {
        std::size_t (*count)(const void* map);
        void (*forEach)(const void* map, const std::function<void(const Erased& key, const Erased& value)>& visit);
        void (*set)(void* map, const Erased& key, const Erased& value);
    };

    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    // Display name: "Ns.Outer+Inner", "System.Collections.Generic.Dictionary<string, int>", "int[,]",
    // "System.Collections.Generic.List<>" for an unbound definition.
    const std::string& FullName() const noexcept { return fullName_; }
    const std::string& DisplayName() const noexcept { return fullName_; }
    // Simple name without namespace, declaring type or generic arguments: "Inner", "List", "int".
    const std::string& Name() const noexcept { return name_; }
    const std::string& Namespace() const noexcept { return namespace_; }
    const std::string& Module() const;
    // The declaring type of a nested type ("Ns.Outer" for "Ns.Outer+Inner"), when it is known.
    const Type* DeclaringType() const;

    bool IsKeyword() const noexcept { return keyword_; }
    bool IsGenericType() const noexcept { return definition_ != nullptr; }
    bool IsGenericTypeDefinition() const noexcept { return arity_ > 0 && definition_ == nullptr; }
    const Type* GenericTypeDefinition() const noexcept { return definition_; }
    const std::vector<const Type*>& GenericArguments() const noexcept { return arguments_; }
    int GenericArity() const noexcept { return arity_; }
    bool IsArray() const noexcept { return rank_ > 0; }
    int ArrayRank() const noexcept { return rank_; }
    // The element of an array, a list or a read-only view; null otherwise.
    const Type* ElementType() const noexcept { return element_; }
    // Whether this is a construction of the given definition, e.g. IsGenericOf(Type::ListDefinition()).
    bool IsGenericOf(const Type& definition) const noexcept { return definition_ == &definition; }

    bool IsInterface() const;
    bool IsAbstract() const;
    bool IsEnum() const;
    bool IsValueType() const;
    bool IsClass() const { return !IsInterface() && !IsValueType(); }

    const Type* BaseType() const;
    // The base class with the upcast to it (type null when there is no registered base).
    Link BaseLink() const;
    // Interfaces named at registration (and the contracts of collections), not inherited ones.
    const std::vector<Link>& Interfaces() const;
    // Whether a value of `other` can be used as this type: same type, object, or this type is a
    // base or interface of `other` (directly or through its bases and interfaces).
    bool IsAssignableFrom(const Type& other) const;
    bool IsSubclassOf(const Type& other) const { return this != &other && other.IsAssignableFrom(*this); }

    // Moves an erased object of this type to `target` (a base or interface, or object for a class
    // derived from Object). Null when there is no such path or the object is null.
    Erased Cast(const Erased& object, const Type& target) const;

    const std::vector<ConstructorInfo>& Constructors() const;
    // The constructor with exactly these parameter types, or null.
    const ConstructorInfo* FindConstructor(std::initializer_list<const Type*> parameters) const;

    // Fields declared by this type, in registration order.
    const std::vector<FieldInfo>& Fields() const;
    // This type's fields, then its base's, and so on.
    std::vector<const FieldInfo*> AllFields() const;
    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view name) const;

    const std::vector<EnumMember>& EnumMembers() const;
    // Name of the first member with this value, or null.
    const std::string* GetEnumName(std::int64_t value) const;
    // Value of the member with exactly this name.
    bool TryGetEnumValue(std::string_view name, std::int64_t& value) const;
    // Number of an erased enumeration value; an erased enumeration value from a number.
    std::int64_t EnumToInt64(const void* value) const;
    Erased EnumFromInt64(std::int64_t value) const;

    // The declaration of kind D of this type, or of its nearest base that has one; null when none.
    template <class D>
    const D* GetDeclaration() const {
        return static_cast<const D*>(FindDeclaration(typeid(D)));
    }

    // A new default-made value or object (erased), or null when the type has no default constructor.
    Erased CreateInstance() const;
    // The erased value as an Object (a copy in a box for a value type; the same object for a class
    // derived from Object); null when this type cannot be boxed.
    std::shared_ptr<Object> Box(const Erased& value) const;
    // The box's value as an erased value of this type; throws InvalidCastException when the box
    // does not hold exactly this type (for a class derived from Object: this type or a subclass),
    // NullReferenceException when it is null.
    Erased Unbox(const std::shared_ptr<Object>& box) const;
    // The object as IDisposable when it is one (polymorphic classes only).
    std::shared_ptr<IDisposable> AsDisposable(const Erased& object) const;
    // The run-time type of an erased object of this type (this type for non-polymorphic types).
    const Type& RuntimeTypeOf(const void* object) const;
    // The same object as an erased value of its run-time type (for a polymorphic class; the object
    // itself otherwise), and that type in *runtimeType when asked.
    Erased MostDerived(const Erased& object, const Type** runtimeType = nullptr) const;
    // The object (of this type) as `target` when its run-time type is `target` or derives from it,
    // like a checked downcast followed by Cast; null otherwise.
    Erased DynamicCast(const Erased& object, const Type& target) const;

    const SequenceOps* Sequence() const;
    const MapOps* Map() const;
    // The C++ type, when the type came from one (not for types made by MakeGeneric/MakeArray only).
    const std::type_info* CppType() const;

    // Lookup by display name ("Ns.Name", "System.Collections.Generic.List<int>"), by a generic
    // definition's metadata name ("System.Collections.Generic.List`1"), or by keyword. A trailing
    // ", Module" is ignored. Only registered, built-in and already constructed types are found.
    static const Type* Find(std::string_view name);
    // The registered Type of a C++ type, or null.
    static const Type* FromTypeInfo(const std::type_info& info);
    // As FromTypeInfo, but makes a fallback Type for an unknown C++ type.
    static const Type& ForTypeInfo(const std::type_info& info);

    // A generic definition by metadata name: "Ns.Name`2", nested "Ns.Outer`1+Inner`1".
    static const Type& Definition(std::string_view metadataName);
    // The construction of a definition with these arguments (one per parameter), made once.
    static const Type& MakeGeneric(const Type& definition, std::vector<const Type*> arguments);
    // The array type of an element with the given rank (1 gives "T[]", 2 gives "T[,]").
    static const Type& MakeArray(const Type& element, int rank = 1);

    // The definitions and their constructions. A read-only view made here for an element type
    // that came from C++ has Sequence() operations (elements held by shared_ptr for a class, by
    // value otherwise), so it can be built from erased elements.
    static const Type& ListDefinition();
    static const Type& DictionaryDefinition();
    static const Type& EnumerableDefinition();
    static const Type& ReadOnlyCollectionDefinition();
    static const Type& ReadOnlyListDefinition();
    static const Type& ListOf(const Type& element) { return MakeGeneric(ListDefinition(), {&element}); }
    static const Type& EnumerableOf(const Type& element) { return MakeGeneric(EnumerableDefinition(), {&element}); }
    static const Type& ReadOnlyCollectionOf(const Type& element) {
        return MakeGeneric(ReadOnlyCollectionDefinition(), {&element});
    }
    static const Type& ReadOnlyListOf(const Type& element) { return MakeGeneric(ReadOnlyListDefinition(), {&element}); }

    friend bool operator==(const Type& a, const Type& b) noexcept { return &a == &b; }

private:
    friend struct TypeRegistryAccess;
    Type();
    ~Type();

    const detail::TypeMembers& Members() const noexcept { return *members_.load(std::memory_order_acquire); }
    const void* FindDeclaration(const std::type_info& kind) const;

    std::string fullName_;
    std::string name_;
    std::string namespace_;
    std::string declaringName_;  // display name of the declaring type, for a nested type
    std::string metadataName_;   // "Ns.Outer`1+Inner`1" for generic definitions
    bool keyword_ = false;
    bool fallback_ = false;  // named after an undescribed C++ type
    int arity_ = 0;
    int rank_ = 0;
    const Type* definition_ = nullptr;
    std::vector<const Type*> arguments_;
    const Type* element_ = nullptr;
    mutable std::atomic<const Type*> declaring_{nullptr};
    std::atomic<const detail::TypeMembers*> members_;
};

namespace detail {

// What is filled by the builder and the automatic C++ operations; published once complete.
struct TypeMembers {
    bool isInterface = false;
    bool isAbstract = false;
    bool isEnum = false;
    bool isValueType = false;
    std::string module;
    const Type* base = nullptr;
    Type::Erased (*baseCast)(const Type::Erased&) = nullptr;
    std::vector<Type::Link> interfaces;
    std::vector<Type::ConstructorInfo> constructors;
    std::vector<Type::FieldInfo> fields;
    std::vector<Type::EnumMember> enumMembers;
    std::vector<std::pair<std::type_index, std::shared_ptr<const void>>> declarations;
    const std::type_info* cppType = nullptr;
    Type::Erased (*create)() = nullptr;
    std::shared_ptr<Object> (*box)(const Type::Erased&) = nullptr;
    Type::Erased (*unbox)(const std::shared_ptr<Object>&) = nullptr;
    std::shared_ptr<IDisposable> (*asDisposable)(const Type::Erased&) = nullptr;
    const Type* (*runtimeType)(const void*) = nullptr;
    Type::Erased (*mostDerived)(const Type::Erased&) = nullptr;
    std::int64_t (*enumToInt)(const void*) = nullptr;
    Type::Erased (*enumFromInt)(std::int64_t) = nullptr;
    const Type::SequenceOps* sequence = nullptr;
    const Type::MapOps* map = nullptr;
    // Makes the C++ read-only views of this element type known (shared_ptr elements for classes).
    void (*bindViews)() = nullptr;
};

// Registry entry points used by TypeOf (defined in Type.cpp). All run under one re-entrant lock.
class RegistryLock {
public:
    RegistryLock();
    ~RegistryLock();
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
};
Type* FindCppType(const std::type_info& info);
// A new named type bound to the C++ type; `name` is a display name or a keyword; found by Find.
Type& NewCppType(const std::type_info& info, std::string_view name, bool keyword);
// A type for an undescribed C++ type, named after it; not found by Find.
Type& NewFallbackType(const std::type_info& info);
// The construction of `definition` with `arguments`, bound to the C++ type.
Type& ConstructCppType(const std::type_info& info, const Type& definition, std::vector<const Type*> arguments);
// The members a type already has (collection relations of a construction), to extend.
TypeMembers CurrentMembers(const Type& type);
void Publish(Type& type, TypeMembers members);
bool IsPublished(const Type& type);
bool IsFallback(const Type& type);

// Integers by size and sign, shared_ptr transparent, cv and references dropped.
template <std::size_t Size, bool Signed>
struct IntegerOfSize;
template <> struct IntegerOfSize<1, true> { using type = std::int8_t; };
template <> struct IntegerOfSize<1, false> { using type = std::uint8_t; };
template <> struct IntegerOfSize<2, true> { using type = std::int16_t; };
template <> struct IntegerOfSize<2, false> { using type = std::uint16_t; };
template <> struct IntegerOfSize<4, true> { using type = std::int32_t; };
template <> struct IntegerOfSize<4, false> { using type = std::uint32_t; };
template <> struct IntegerOfSize<8, true> { using type = std::int64_t; };
template <> struct IntegerOfSize<8, false> { using type = std::uint64_t; };

template <class T>
struct CanonicalOf {
    using type = T;
};
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
struct CanonicalOf<T> {
    using type = typename IntegerOfSize<sizeof(T), std::is_signed_v<T>>::type;
};
template <class T>
struct CanonicalOf<std::shared_ptr<T>> : CanonicalOf<std::remove_cv_t<T>> {};

template <class T>
using Canonical = typename CanonicalOf<std::remove_cvref_t<T>>::type;

template <class T>
constexpr std::string_view KeywordOf() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, char>) return "char";
    else if constexpr (std::is_same_v<T, std::int8_t>) return "sbyte";
    else if constexpr (std::is_same_v<T, std::uint8_t>) return "byte";
    else if constexpr (std::is_same_v<T, std::int16_t>) return "short";
    else if constexpr (std::is_same_v<T, std::uint16_t>) return "ushort";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    else if constexpr (std::is_same_v<T, std::uint32_t>) return "uint";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "long";
    else if constexpr (std::is_same_v<T, std::uint64_t>) return "ulong";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, Object>) return "object";
    else if constexpr (std::is_void_v<T>) return "void";
    else return {};
}

template <class T>
inline std::atomic<const Type*> typeSlot{nullptr};

}  // namespace detail

// The Type of T; cheap after the first call, safe from any thread.
template <class T>
const Type& TypeOf() {
    using C = detail::Canonical<T>;
    if constexpr (!std::is_same_v<T, C>) {
        return TypeOf<C>();
    } else {
        if (const Type* t = detail::typeSlot<T>.load(std::memory_order_acquire)) return *t;
        return detail::CreateType<T>();
    }
}

namespace detail {

template <class D, class B>
Type::Erased Upcast(const Type::Erased& p) {
    return std::static_pointer_cast<B>(std::static_pointer_cast<D>(p));
}

// Moves C++ values to and from erased values (see the header comment).
template <class T>
struct Erasure {
    static Type::Erased To(const T& value) { return std::make_shared<T>(value); }
    static T From(const Type::Erased& p) {
        if (p) return *static_cast<const T*>(p.get());
        if constexpr (std::is_default_constructible_v<T>) {
            return T{};
        } else {
            throw ArgumentNullException("value");
        }
    }
};
template <class U>
struct Erasure<std::shared_ptr<U>> {
    static Type::Erased To(const std::shared_ptr<U>& value) {
        return std::const_pointer_cast<std::remove_cv_t<U>>(value);
    }
    static std::shared_ptr<U> From(const Type::Erased& p) { return std::static_pointer_cast<U>(p); }
};
template <class T>
using ErasureOf = Erasure<std::remove_cvref_t<T>>;

}  // namespace detail

// A C++ value as an erased value of TypeOf<T>() (a copy, or the held pointer for a shared_ptr).
template <class T>
Type::Erased Erase(const T& value) {
    return detail::ErasureOf<T>::To(value);
}
// An erased value of TypeOf<T>() back as T (T{} or an empty pointer for null). The value must
// really be of that type: use Type::Cast or DynamicCast first.
template <class T>
T Unerase(const Type::Erased& value) {
    return detail::ErasureOf<T>::From(value);
}

// Fills a type's description; handed to TypeDescription<T>::Describe.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(detail::TypeMembers& members, const Type& self) : m_(members), self_(self) {}

    TypeBuilder& Interface() {
        m_.isInterface = true;
        m_.isAbstract = true;
        return *this;
    }
    TypeBuilder& ValueType() {
        m_.isValueType = true;
        return *this;
    }
    TypeBuilder& Abstract() {
        m_.isAbstract = true;
        return *this;
    }
    TypeBuilder& Module(std::string name) {
        m_.module = std::move(name);
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base must be a base class of the type");
        m_.base = &TypeOf<B>();
        m_.baseCast = &detail::Upcast<T, B>;
        return *this;
    }

    template <class I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "an interface must be a base of the type");
        m_.interfaces.push_back({&TypeOf<I>(), &detail::Upcast<T, I>});
        return *this;
    }

    // A public constructor T(Args...).
    template <class... Args>
    TypeBuilder& Constructor() {
        static_assert(std::is_constructible_v<T, Args...>, "no such constructor");
        return Constructor<Args...>([](Args... args) { return std::make_shared<T>(std::forward<Args>(args)...); });
    }

    // A public constructor with these parameter types, made by `factory` (Args...) -> shared_ptr<T>
    // (for a class whose constructor make_shared cannot reach).
    template <class... Args, class F>
    TypeBuilder& Constructor(F factory) {
        Type::ConstructorInfo info;
        info.declaringType = &self_;
        info.parameters = {&TypeOf<Args>()...};
        info.invoke = [factory = std::move(factory)](std::span<const Type::Erased> a) -> Type::Erased {
            return Invoke<Args...>(factory, a, std::index_sequence_for<Args...>{});
        };
        m_.constructors.push_back(std::move(info));
        return *this;
    }

    // A public instance field (also one declared by a base of T).
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the field must belong to the type");
        Type::FieldInfo f;
        f.name = std::move(name);
        f.type = &TypeOf<M>();
        f.declaringType = &self_;
        f.get = [member](const void* object) {
            return detail::Erasure<M>::To(static_cast<const T*>(object)->*member);
        };
        f.set = [member](void* object, const Type::Erased& value) {
            static_cast<T*>(object)->*member = detail::Erasure<M>::From(value);
        };
        m_.fields.push_back(std::move(f));
        return *this;
    }

    // A public static field.
    template <class M>
    TypeBuilder& StaticField(std::string name, M* variable) {
        Type::FieldInfo f;
        f.name = std::move(name);
        f.type = &TypeOf<M>();
        f.declaringType = &self_;
        f.isStatic = true;
        f.get = [variable](const void*) { return detail::Erasure<M>::To(*variable); };
        f.set = [variable](void*, const Type::Erased& value) { *variable = detail::Erasure<M>::From(value); };
        m_.fields.push_back(std::move(f));
        return *this;
    }

    // An enumeration member, in declaration order.
    TypeBuilder& Value(std::string name, T value) {
        static_assert(std::is_enum_v<T>, "Value is for enumerations");
        m_.enumMembers.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }

    // A declaration record of kind D (one per kind; a later one replaces it). Inherited by subclasses
    // that have none of their own.
    template <class D>
    TypeBuilder& Declare(D declaration) {
        std::shared_ptr<const void> record = std::make_shared<const D>(std::move(declaration));
        for (auto& entry : m_.declarations) {
            if (entry.first == std::type_index(typeid(D))) {
                entry.second = std::move(record);
                return *this;
            }
        }
        m_.declarations.emplace_back(std::type_index(typeid(D)), std::move(record));
        return *this;
    }

    const Type& Self() const noexcept { return self_; }

private:
    template <class... Args, class F, std::size_t... I>
    static Type::Erased Invoke(const F& factory, std::span<const Type::Erased> a, std::index_sequence<I...>) {
        if (a.size() != sizeof...(Args)) throw ArgumentException("Parameter count mismatch.");
        std::shared_ptr<T> made = factory(detail::ErasureOf<Args>::From(a[I])...);
        return made;
    }

    detail::TypeMembers& m_;
    const Type& self_;
};

// Built-in generic mappings.
template <class T, class A>
struct TypeDescription<std::vector<T, A>> {
    static constexpr std::string_view name = "System.Collections.Generic.List`1";
    using GenericArguments = TypeList<T>;
    static void Describe(TypeBuilder<std::vector<T, A>>&) {}
};
template <class K, class V, class H, class E, class A>
struct TypeDescription<std::unordered_map<K, V, H, E, A>> {
    static constexpr std::string_view name = "System.Collections.Generic.Dictionary`2";
    using GenericArguments = TypeList<K, V>;
    static void Describe(TypeBuilder<std::unordered_map<K, V, H, E, A>>&) {}
};
template <class K, class V, class C, class A>
struct TypeDescription<std::map<K, V, C, A>> {
    static constexpr std::string_view name = "System.Collections.Generic.SortedDictionary`2";
    using GenericArguments = TypeList<K, V>;
    static void Describe(TypeBuilder<std::map<K, V, C, A>>&) {}
};
template <class T>
struct TypeDescription<Collections::Generic::IEnumerable<T>> {
    static constexpr std::string_view name = "System.Collections.Generic.IEnumerable`1";
    using GenericArguments = TypeList<T>;
    static void Describe(TypeBuilder<Collections::Generic::IEnumerable<T>>&) {}
};
template <class T>
struct TypeDescription<Collections::Generic::IReadOnlyCollection<T>> {
    static constexpr std::string_view name = "System.Collections.Generic.IReadOnlyCollection`1";
    using GenericArguments = TypeList<T>;
    static void Describe(TypeBuilder<Collections::Generic::IReadOnlyCollection<T>>&) {}
};
template <class T>
struct TypeDescription<Collections::Generic::IReadOnlyList<T>> {
    static constexpr std::string_view name = "System.Collections.Generic.IReadOnlyList`1";
    using GenericArguments = TypeList<T>;
    static void Describe(TypeBuilder<Collections::Generic::IReadOnlyList<T>>&) {}
};

namespace detail {

template <class T>
concept Described = requires { TypeDescription<T>::name; };
template <class T>
concept DescribedGeneric = Described<T> && requires { typename TypeDescription<T>::GenericArguments; };

template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsView : std::false_type {};
template <class T>
struct IsView<Collections::Generic::IEnumerable<T>> : std::true_type {};
template <class T>
struct IsView<Collections::Generic::IReadOnlyCollection<T>> : std::true_type {};
template <class T>
struct IsView<Collections::Generic::IReadOnlyList<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class S>
struct VectorSequence {
    using E = typename S::value_type;
    static std::size_t Count(const void* s) { return static_cast<const S*>(s)->size(); }
    static Type::Erased Get(const void* s, std::size_t i) { return Erasure<E>::To(static_cast<const S*>(s)->at(i)); }
    static void Add(void* s, const Type::Erased& e) { static_cast<S*>(s)->push_back(Erasure<E>::From(e)); }
    static Type::Erased Make(std::span<const Type::Erased> elements) {
        auto s = std::make_shared<S>();
        s->reserve(elements.size());
        for (const auto& e : elements) s->push_back(Erasure<E>::From(e));
        return s;
    }
    static inline const Type::SequenceOps ops{&Count, &Get, &Add, &Make};
};

// Values the registry makes that never use shared_from_this (views, boxes) share one kind of
// control block, so each type adds little more than its deleter.
template <class V>
void DeleteErased(void* p) {
    delete static_cast<V*>(p);
}
template <class V, class... A>
Type::Erased NewErased(A&&... args) {
    return Type::Erased(static_cast<void*>(new V(std::forward<A>(args)...)), &DeleteErased<V>);
}
void DeleteObject(Object* object);
template <class T>
std::shared_ptr<Object> NewBox(const T& value) {
    return std::shared_ptr<Object>(static_cast<Object*>(new Boxed<T>(value)), &DeleteObject);
}

// The three views of one element type share their element access through IEnumerable<E>.
template <class E>
struct ViewElements {
    using Base = Collections::Generic::IEnumerable<E>;
    static std::size_t Count(const Base& view) { return view.Items().size(); }
    static Type::Erased Get(const Base& view, std::size_t i) { return Erasure<E>::To(view.Items().at(i)); }
    static std::vector<E> From(std::span<const Type::Erased> elements) {
        std::vector<E> items;
        items.reserve(elements.size());
        for (const auto& e : elements) items.push_back(Erasure<E>::From(e));
        return items;
    }
};
[[noreturn]] void ThrowReadOnly(void* sequence, const Type::Erased& element);

template <class V>
struct ViewSequence {
    using E = typename V::value_type;
    static std::size_t Count(const void* s) { return ViewElements<E>::Count(*static_cast<const V*>(s)); }
    static Type::Erased Get(const void* s, std::size_t i) { return ViewElements<E>::Get(*static_cast<const V*>(s), i); }
    static Type::Erased Make(std::span<const Type::Erased> elements) {
        return NewErased<V>(ViewElements<E>::From(elements));
    }
    static inline const Type::SequenceOps ops{&Count, &Get, &ThrowReadOnly, &Make};
};

template <class M>
struct MapAccess {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static std::size_t Count(const void* m) { return static_cast<const M*>(m)->size(); }
    static void ForEach(const void* m, const std::function<void(const Type::Erased&, const Type::Erased&)>& visit) {
        for (const auto& [k, v] : *static_cast<const M*>(m)) visit(Erasure<K>::To(k), Erasure<V>::To(v));
    }
    static void Set(void* m, const Type::Erased& k, const Type::Erased& v) {
        (*static_cast<M*>(m))[Erasure<K>::From(k)] = Erasure<V>::From(v);
    }
    static inline const Type::MapOps ops{&Count, &ForEach, &Set};
};

template <class T>
void FillCppMembers(TypeMembers& m) {
    m.cppType = &typeid(T);
    if constexpr (!std::is_void_v<T>) {
        m.isEnum = std::is_enum_v<T>;
        m.isAbstract = m.isAbstract || std::is_abstract_v<T>;
        m.isValueType = m.isValueType || std::is_arithmetic_v<T> || std::is_enum_v<T>;
        if constexpr (IsView<T>::value) {
            m.create = [] { return NewErased<T>(); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            m.create = [] { return Type::Erased(std::make_shared<T>()); };
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            m.box = [](const Type::Erased& p) {
                return std::shared_ptr<Object>(std::static_pointer_cast<T>(p));
            };
            m.unbox = [](const std::shared_ptr<Object>& o) -> Type::Erased {
                if (!o) throw NullReferenceException();
                auto t = std::dynamic_pointer_cast<T>(o);
                if (!t) throw InvalidCastException();
                return t;
            };
        } else if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            m.box = [](const Type::Erased& p) -> std::shared_ptr<Object> {
                if (!p) return nullptr;
                return NewBox<T>(*static_cast<const T*>(p.get()));
            };
            m.unbox = [](const std::shared_ptr<Object>& o) -> Type::Erased {
                if (!o) throw NullReferenceException();
                auto* b = dynamic_cast<const Boxed<T>*>(o.get());
                if (!b) throw InvalidCastException();
                if constexpr (IsView<T>::value) {
                    return NewErased<T>(b->value);
                } else {
                    return std::make_shared<T>(b->value);
                }
            };
        }
        if constexpr (std::is_polymorphic_v<T>) {
            m.asDisposable = [](const Type::Erased& p) {
                return std::dynamic_pointer_cast<IDisposable>(std::static_pointer_cast<T>(p));
            };
            m.runtimeType = [](const void* p) { return &Type::ForTypeInfo(typeid(*static_cast<const T*>(p))); };
            m.mostDerived = [](const Type::Erased& p) {
                return Type::Erased(p, dynamic_cast<void*>(static_cast<T*>(p.get())));
            };
        }
        if constexpr (std::is_enum_v<T>) {
            m.enumToInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
            m.enumFromInt = [](std::int64_t v) { return Type::Erased(std::make_shared<T>(static_cast<T>(v))); };
        }
        if constexpr (!IsSequence<T>::value && !IsMap<T>::value && !IsView<T>::value) {
            m.bindViews = [] {
                using H = std::conditional_t<std::is_class_v<T> && !std::is_same_v<T, std::string>,
                                             std::shared_ptr<T>, T>;
                TypeOf<Collections::Generic::IEnumerable<H>>();
                TypeOf<Collections::Generic::IReadOnlyCollection<H>>();
                TypeOf<Collections::Generic::IReadOnlyList<H>>();
            };
        }
        if constexpr (IsSequence<T>::value) m.sequence = &VectorSequence<T>::ops;
        if constexpr (IsView<T>::value) m.sequence = &ViewSequence<T>::ops;
        if constexpr (IsMap<T>::value) m.map = &MapAccess<T>::ops;
    }
}

template <class... A>
std::vector<const Type*> TypesOf(TypeList<A...>) {
    return {&TypeOf<A>()...};
}

// Builds T's Type from its description (if any) and its C++ traits.
template <class T>
const Type& MakeType() {
    RegistryLock lock;
    constexpr std::string_view keyword = KeywordOf<T>();
    if (Type* existing = FindCppType(typeid(T))) {
        // Made earlier or in progress. A fallback made by a run-time lookup (Object::GetType) before
        // the first TypeOf of a described type is replaced by the real description.
        if (!IsFallback(*existing) || (keyword.empty() && !Described<T>)) return *existing;
    }
    Type* type;
    if constexpr (!keyword.empty()) {
        type = &NewCppType(typeid(T), keyword, true);
    } else if constexpr (DescribedGeneric<T>) {
        const Type& definition = Type::Definition(TypeDescription<T>::name);
        type = &ConstructCppType(typeid(T), definition,
                                 TypesOf(typename TypeDescription<T>::GenericArguments{}));
    } else if constexpr (Described<T>) {
        type = &NewCppType(typeid(T), TypeDescription<T>::name, false);
    } else {
        type = &NewFallbackType(typeid(T));
    }
    TypeMembers members = CurrentMembers(*type);
    if constexpr (Described<T>) {
        TypeBuilder<T> builder(members, *type);
        TypeDescription<T>::Describe(builder);
    }
    FillCppMembers<T>(members);
    Publish(*type, std::move(members));
    typeSlot<T>.store(type, std::memory_order_release);
    return *type;
}

// A type declared by CREAMLINE_DECLARE_TYPE is built once, in the file that describes it.
template <class T>
concept DescribedOutOfLine = requires { TypeDescription<T>::Make(); };

template <class T>
const Type& CreateType() {
    if constexpr (DescribedOutOfLine<T>) {
        return TypeDescription<T>::Make();
    } else {
        return MakeType<T>();
    }
}

// Registers a described type at start-up, so Type::Find knows it before first use.
template <class T>
bool RegisterAtStart() {
    TypeOf<T>();
    return true;
}

}  // namespace detail
}  // namespace System

#define CREAMLINE_TYPE_CONCAT_(a, b) a##b
#define CREAMLINE_TYPE_CONCAT(a, b) CREAMLINE_TYPE_CONCAT_(a, b)

// Declares that a C++ type is described (by CREAMLINE_TYPE in one source file). Use at global
// scope in the header, right after the type, so every file that names the type sees it.
#define CREAMLINE_DECLARE_TYPE(CppType)                              \
    template <>                                                       \
    struct System::TypeDescription<CppType> {                         \
        static const std::string_view name;                           \
        static const System::Type& Make();                            \
        static void Describe(System::TypeBuilder<CppType>& b);        \
    }

// Describes a declared C++ type under a display name and registers it at start-up; the block
// that follows fills `b`, a TypeBuilder. Use once per type, at global scope in a source file.
#define CREAMLINE_TYPE(CppType, DisplayName)                                                          \
    constinit const std::string_view System::TypeDescription<CppType>::name = DisplayName;            \
    const System::Type& System::TypeDescription<CppType>::Make() {                                    \
        return System::detail::MakeType<CppType>();                                                   \
    }                                                                                                 \
    [[maybe_unused]] static const bool CREAMLINE_TYPE_CONCAT(creamlineTypeRegistered_, __COUNTER__) = \
        System::detail::RegisterAtStart<CppType>();                                                   \
    void System::TypeDescription<CppType>::Describe([[maybe_unused]] System::TypeBuilder<CppType>& b)

CREAMLINE_DECLARE_TYPE(System::IDisposable);
