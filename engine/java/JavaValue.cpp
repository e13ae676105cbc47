/*
 * Stores C++ values as Java values, reads them back by type and describes them for messages.
 * Reading is strict: As returns the stored alternative or throws InvalidCastException through
 * ThrowCast, with no conversion between number types. Null can be read as a string, array, object
 * or proxy, but not as a boolean or number.
 */
#include "engine/java/JavaValue.h"

#include <fmt/format.h>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "runtime/Exceptions.h"

namespace Engine {

std::string_view ToString(JavaKind kind) {
    switch (kind) {
        case JavaKind::Void:
            return "void";
        case JavaKind::Boolean:
            return "boolean";
        case JavaKind::Int:
            return "int";
        case JavaKind::Long:
            return "long";
        case JavaKind::Float:
            return "float";
        case JavaKind::String:
            return "String";
        case JavaKind::StringArray:
            return "String[]";
        case JavaKind::Object:
            return "Object";
    }
    // Reached when the value matches none of the cases, as a number cast to JavaKind might.
    return "?";
}

// A null pointer leaves the value as Java null; building a std::string from it would be undefined.
JavaValue::JavaValue(const char* value) {
    if (value) value_ = std::string(value);
}

// Each string becomes a present element, so an array made this way holds no nulls.
JavaValue::JavaValue(const std::vector<std::string>& value)
    : value_(JavaStringArray(value.begin(), value.end())) {}

// A null pointer becomes Java null, so a stored pointer is never empty. Describe, DescribeKinds
// and JavaType::AcceptsOther dereference it on that ground.
JavaValue::JavaValue(std::shared_ptr<JavaObject> object) {
    if (object) value_ = std::move(object);
}

// Follows the same null rule as objects; the unnamed int is not read.
JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy, int) {
    if (proxy) value_ = std::move(proxy);
}

// Null is named apart from the kinds, giving "A Java null cannot be read as int."
void JavaValue::ThrowCast(std::string_view wanted) const {
    throw System::InvalidCastException(fmt::format(
        "A Java {} cannot be read as {}.", IsNull() ? std::string_view("null") : ToString(Kind()), wanted));
}

template <>
bool JavaValue::As<bool>() const {
    if (const bool* v = std::get_if<bool>(&value_)) return *v;
    ThrowCast("boolean");
}

template <>
std::int32_t JavaValue::As<std::int32_t>() const {
    if (const std::int32_t* v = std::get_if<std::int32_t>(&value_)) return *v;
    ThrowCast("int");
}

// A stored int is not widened: JavaValue(std::int32_t{5}) read as std::int64_t throws.
template <>
std::int64_t JavaValue::As<std::int64_t>() const {
    if (const std::int64_t* v = std::get_if<std::int64_t>(&value_)) return *v;
    ThrowCast("long");
}

template <>
float JavaValue::As<float>() const {
    if (const float* v = std::get_if<float>(&value_)) return *v;
    ThrowCast("float");
}

// This reading keeps null apart from the empty string; the plain std::string one below does not.
template <>
std::optional<std::string> JavaValue::As<std::optional<std::string>>() const {
    if (IsNull()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&value_)) return *v;
    ThrowCast("String");
}

template <>
std::string JavaValue::As<std::string>() const {
    // Null becomes "", while a value of another kind still throws in the inner read.
    return As<std::optional<std::string>>().value_or(std::string());
}

// A null array reads as an empty one, but null elements inside an array stay null.
template <>
JavaStringArray JavaValue::As<JavaStringArray>() const {
    if (IsNull()) return {};
    if (const JavaStringArray* v = std::get_if<JavaStringArray>(&value_)) return *v;
    ThrowCast("String[]");
}

// Null elements become empty strings, so length and positions are kept: {"a", null} gives {"a",
// ""}.
template <>
std::vector<std::string> JavaValue::As<std::vector<std::string>>() const {
    std::vector<std::string> out;
    for (const std::optional<std::string>& item : As<JavaStringArray>())
        out.push_back(item.value_or(std::string()));
    return out;
}

// A stored proxy is a different alternative and throws here, although a parameter of kind Object
// can take either.
template <>
std::shared_ptr<JavaObject> JavaValue::As<std::shared_ptr<JavaObject>>() const {
    if (IsNull()) return nullptr;
    if (const auto* v = std::get_if<std::shared_ptr<JavaObject>>(&value_)) return *v;
    ThrowCast("a Java object");
}

template <>
std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const {
    if (IsNull()) return nullptr;
    if (const auto* v = std::get_if<std::shared_ptr<JavaProxy>>(&value_)) return *v;
    ThrowCast("a proxy");
}

// Hands the value back whatever its kind, null included, so there is no cast to fail.
template <>
JavaValue JavaValue::As<JavaValue>() const {
    return *this;
}

// The text shows the type as well as the value: int 5 gives 5, long 5 gives 5L, float 1.5 gives
// 1.5f, and strings are quoted. An array shows only its length, so three elements read String[3].
std::string JavaValue::Describe() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
        std::string operator()(float v) const { return fmt::format("{}f", v); }
        std::string operator()(const std::string& v) const { return fmt::format("\"{}\"", v); }
        std::string operator()(const JavaStringArray& v) const { return fmt::format("String[{}]", v.size()); }
        std::string operator()(const std::shared_ptr<JavaObject>& v) const { return v->ClassName(); }
        std::string operator()(const std::shared_ptr<JavaProxy>& v) const {
            return "proxy of " + v->JavaInterface();
        }
    };
    return std::visit(Visitor{}, value_);
}

// Lists types rather than values, in the shape of a parameter list, so JavaProxy::Invoke can put
// it right after a method name: a string and an int give "(String, int)", no arguments "()".
std::string DescribeKinds(JavaArgs args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        const JavaValue::Storage& v = args[i].Get();
        // Objects and proxies are named by class or interface, because the kind alone would print
        // "Object" and hide why a call did not match.
        if (const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&v))
            text += (*object)->ClassName();
        else if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&v))
            text += (*proxy)->JavaInterface();
        else
            text += args[i].IsNull() ? std::string_view("null") : ToString(args[i].Kind());
    }
    return text + ")";
}

}  // namespace Engine
