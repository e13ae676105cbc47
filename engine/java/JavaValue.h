#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class JavaObject;
class JavaProxy;

// The kinds of Java values the bridge carries: primitives, strings, string arrays and objects (a
// Java object of a registered class, or a proxy, which is an object implementing its interface).
enum class JavaKind { Void, Boolean, Int, Long, Float, String, StringArray, Object };

// "void", "boolean", "int", "long", "float", "String", "String[]", "Object".
std::string_view ToString(JavaKind kind);

// A Java String[]: its elements may be null.
using JavaStringArray = std::vector<std::optional<std::string>>;

// One value crossing the bridge, argument or result. A default value is Java's null; null has
// the kind Void. Copies share the objects they refer to. Immutable, so copies may go to any thread.
class JavaValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string,
                                 JavaStringArray, std::shared_ptr<JavaObject>, std::shared_ptr<JavaProxy>>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(std::int32_t value) : value_(value) {}
    JavaValue(std::int64_t value) : value_(value) {}
    JavaValue(float value) : value_(value) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(std::string_view value) : value_(std::string(value)) {}
    // A null pointer is Java's null.
    JavaValue(const char* value);
    // No other pointer becomes a boolean by accident.
    template <class T>
    JavaValue(T*) = delete;
    JavaValue(JavaStringArray value) : value_(std::move(value)) {}
    JavaValue(const std::vector<std::string>& value);
    // Null pointers are Java's null.
    JavaValue(std::shared_ptr<JavaObject> object);
    template <class P>
    requires std::derived_from<P, JavaProxy> JavaValue(std::shared_ptr<P> proxy)
        : JavaValue(std::shared_ptr<JavaProxy>(std::move(proxy)), 0) {}

    bool IsNull() const noexcept { return std::holds_alternative<std::monostate>(value_); }
    JavaKind Kind() const noexcept {
        // By the alternatives of Storage, in order.
        static constexpr JavaKind kinds[] = {JavaKind::Void,   JavaKind::Boolean,     JavaKind::Int,
                                      JavaKind::Long,   JavaKind::Float,       JavaKind::String,
                                      JavaKind::StringArray, JavaKind::Object, JavaKind::Object};
        static_assert(std::size(kinds) == std::variant_size_v<Storage>);
        std::size_t index = value_.index();
        return index < std::size(kinds) ? kinds[index] : JavaKind::Void;
    }
    const Storage& Get() const noexcept { return value_; }

    // The value as T: bool, std::int32_t, std::int64_t, float, std::string (null reads as ""),
    // std::optional<std::string>, JavaStringArray, std::vector<std::string> (null elements read as
    // ""), std::shared_ptr<JavaObject> or std::shared_ptr<JavaProxy> (null reads as none), or
    // JavaValue itself. Another kind throws InvalidCastException naming both kinds.
    template <class T>
    T As() const;

    // For logs: true, 42, 42L, 1.5f, "text", null, String[2], an object's class, a proxy's interface.
    std::string Describe() const;

private:
    JavaValue(std::shared_ptr<JavaProxy> proxy, int);
    [[noreturn]] void ThrowCast(std::string_view wanted) const;

    Storage value_;
};

// The arguments of one call, in order.
using JavaArgs = std::span<const JavaValue>;

// "(String, int)" for logs and errors.
std::string DescribeKinds(JavaArgs args);

namespace Detail {

// The declared kind a result type T asks for; none for JavaValue (any kind).
template <class T>
constexpr std::optional<JavaKind> KindFor() {
    if constexpr (std::is_same_v<T, void>)
        return JavaKind::Void;
    else if constexpr (std::is_same_v<T, bool>)
        return JavaKind::Boolean;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return JavaKind::Int;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return JavaKind::Long;
    else if constexpr (std::is_same_v<T, float>)
        return JavaKind::Float;
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
        return JavaKind::String;
    else if constexpr (std::is_same_v<T, JavaStringArray> || std::is_same_v<T, std::vector<std::string>>)
        return JavaKind::StringArray;
    else if constexpr (std::is_same_v<T, std::shared_ptr<JavaObject>> ||
                       std::is_same_v<T, std::shared_ptr<JavaProxy>>)
        return JavaKind::Object;
    else if constexpr (std::is_same_v<T, JavaValue>)
        return std::nullopt;
    else
        static_assert(sizeof(T) == 0, "not a kind the Java bridge carries");
}

template <class T>
T FromJava(const JavaValue& value) {
    if constexpr (!std::is_void_v<T>) return value.template As<T>();
}

}  // namespace Detail

template <>
bool JavaValue::As<bool>() const;
template <>
std::int32_t JavaValue::As<std::int32_t>() const;
template <>
std::int64_t JavaValue::As<std::int64_t>() const;
template <>
float JavaValue::As<float>() const;
template <>
std::string JavaValue::As<std::string>() const;
template <>
std::optional<std::string> JavaValue::As<std::optional<std::string>>() const;
template <>
JavaStringArray JavaValue::As<JavaStringArray>() const;
template <>
std::vector<std::string> JavaValue::As<std::vector<std::string>>() const;
template <>
std::shared_ptr<JavaObject> JavaValue::As<std::shared_ptr<JavaObject>>() const;
template <>
std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const;
template <>
JavaValue JavaValue::As<JavaValue>() const;

}  // namespace Engine
