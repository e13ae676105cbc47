/*
 * Turns type-erased values into ordered JSON tokens and back, asking the type registry what each
 * type is. Writing and reading are two recursive walks that test a type in the same order:
 * settings converters, null, the scalar table, object, enumerations, sequences, maps, and last the
 * fields of an object. The first match wins, so a converter can take over even a scalar or a null.
 * The walks keep no state between calls beyond the shared settings, and both rely on the helpers
 * above them for number ranges and error text.
 */
#include "framework/periphery/serialization/JsonSerializer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "framework/periphery/serialization/JsonSerializationException.h"
#include "runtime/Box.h"
#include "runtime/Object.h"

namespace Modules::Atrium::Serialization {

using Json = JsonSerializer::Json;
using System::Type;
using Erased = Type::Erased;

namespace {

// A token as an error message shows it: compact, cut to 60 characters.
std::string Shown(const Json& token) {
    // The replace handler substitutes invalid UTF-8; the default one would throw its own error
    // while this message is being built.
    std::string text = token.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A text of 61 bytes keeps its first 57 and gains three dots, 60 in all.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

[[noreturn]] void CannotConvert(const Json& token, const Type& type) {
    throw JsonSerializationException(
        fmt::format("Error converting value {0} to type '{1}'.", Shown(token), type.FullName()));
}

[[noreturn]] void WrongShape(const Json& token, const Type& type, const char* wanted) {
    throw JsonSerializationException(
        fmt::format("Cannot deserialize the JSON value {0} into type '{1}' because the type requires a JSON {2}.",
                    Shown(token), type.FullName(), wanted));
}

// A type without C++ type information matches nothing.
bool IsType(const Type& type, const std::type_info& info) { return type.CppType() != nullptr && *type.CppType() == info; }

// A whole number in the token, when it holds one: integers as they are, doubles only when integral.
bool TryWhole(const Json& token, std::int64_t& signedValue, std::uint64_t& unsignedValue, bool& isUnsigned) {
    // This test comes before is_number_integer, which is true for unsigned tokens as well.
    if (token.is_number_unsigned()) {
        unsignedValue = token.get<std::uint64_t>();
        // The flag means "too large for int64", not "came from an unsigned token": 5 is returned
        // in signedValue with the flag false, while 9223372036854775808 is returned in
        // unsignedValue with the flag true. Callers must look at the flag before they use either
        // number.
        isUnsigned = unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        signedValue = isUnsigned ? 0 : static_cast<std::int64_t>(unsignedValue);
        return true;
    }
    if (token.is_number_integer()) {
        signedValue = token.get<std::int64_t>();
        isUnsigned = false;
        return true;
    }
    // 3.0 gives 3, while 3.5, NaN and infinities give false. The lower bound is inclusive because
    // -2^63 itself fits in int64; 2^63 does not.
    if (token.is_number_float()) {
        const double d = token.get<double>();
        // 2^63: every integral double below it converts to int64 exactly
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return false;
        signedValue = static_cast<std::int64_t>(d);
        isUnsigned = false;
        return true;
    }
    return false;
}

// The pointer must address an X. Integers are widened to 64 bits by signedness; bool is picked out
// earlier because it counts as not signed and would otherwise be written as 0 or 1.
template <class X>
Json WriteScalar(const void* value) {
    const X& v = *static_cast<const X*>(value);
    if constexpr (std::is_same_v<X, float>) {
        return JsonSerializer::SingleToken(v);
    } else if constexpr (std::is_same_v<X, bool> || std::is_same_v<X, double> || std::is_same_v<X, std::string>) {
        return Json(v);
    } else if constexpr (std::is_signed_v<X>) {
        return Json(static_cast<std::int64_t>(v));
    } else {
        return Json(static_cast<std::uint64_t>(v));
    }
}

// Integer tokens are accepted too, rounded to the nearest double when they are too large to be
// exact; numbers written as strings are refused.
double ToDouble(const Json& token, const Type& type) {
    if (!token.is_number()) CannotConvert(token, type);
    return token.get<double>();
}

// Token kinds are matched strictly, so "true" in quotes is no bool and 1 is no string. The result
// owns a new X of exactly the requested type, which lets callers cast the erased pointer back.
template <class X>
Erased ReadScalar(const Json& token, const Type& type) {
    if constexpr (std::is_same_v<X, bool>) {
        if (!token.is_boolean()) CannotConvert(token, type);
        return std::make_shared<bool>(token.get<bool>());
    } else if constexpr (std::is_same_v<X, std::string>) {
        if (!token.is_string()) CannotConvert(token, type);
        return std::make_shared<std::string>(token.get<std::string>());
    } else if constexpr (std::is_same_v<X, double>) {
        return std::make_shared<double>(ToDouble(token, type));
    } else if constexpr (std::is_same_v<X, float>) {
        const double d = ToDouble(token, type);
        constexpr double kMax = std::numeric_limits<float>::max();
        // Casting a double outside the float range is undefined, so 1e39 is turned into infinity
        // here first. NaN fails both comparisons and goes through the cast.
        if (d > kMax) return std::make_shared<float>(std::numeric_limits<float>::infinity());
        if (d < -kMax) return std::make_shared<float>(-std::numeric_limits<float>::infinity());
        return std::make_shared<float>(static_cast<float>(d));
    } else {
        std::int64_t s = 0;
        std::uint64_t u = 0;
        bool isUnsigned = false;
        if (!TryWhole(token, s, u, isUnsigned)) CannotConvert(token, type);
        if constexpr (std::is_signed_v<X>) {
            // The flag is checked first because s is 0 when it is set and would pass the range
            // test. For signed char, 127 is read and 128 throws.
            if (isUnsigned || s < std::numeric_limits<X>::min() || s > std::numeric_limits<X>::max())
                CannotConvert(token, type);
            return std::make_shared<X>(static_cast<X>(s));
        } else {
            if (!isUnsigned) {
                // A negative number must be refused before the cast, which would turn -1 into
                // 18446744073709551615.
                if (s < 0) CannotConvert(token, type);
                u = static_cast<std::uint64_t>(s);
            }
            if (u > std::numeric_limits<X>::max()) CannotConvert(token, type);
            return std::make_shared<X>(static_cast<X>(u));
        }
    }
}

// One supported scalar: the C++ type it is recognised by, and the functions instantiated for that
// same type, which makes their casts from void valid.
struct Scalar {
    const std::type_info* info;
    Json (*write)(const void* value);
    Erased (*read)(const Json& token, const Type& type);
};

template <class... X>
constexpr std::array<Scalar, sizeof...(X)> ScalarTable() {
    return {Scalar{&typeid(X), &WriteScalar<X>, &ReadScalar<X>}...};
}

const Scalar* FindScalar(const Type& type) {
    // Built once, on the first call. long and long long are listed separately because they are
    // distinct C++ types even where their sizes agree, and the lookup compares exact types.
    static const auto table = ScalarTable<bool, signed char, unsigned char, short, unsigned short, int, unsigned int,
                                          long, unsigned long, long long, unsigned long long, float, double,
                                          std::string>();
    if (type.CppType() == nullptr) return nullptr;
    for (const Scalar& scalar : table)
        if (*scalar.info == *type.CppType()) return &scalar;
    return nullptr;
}

bool IsObjectType(const Type& type) { return type == System::TypeOf<System::Object>(); }

// What an `object` member reads as: the plain values only.
Erased ReadAnyObject(const Json& token, const Type& type) {
    std::shared_ptr<System::Object> box;
    std::int64_t s = 0;
    std::uint64_t u = 0;
    bool isUnsigned = false;
    if (token.is_boolean()) {
        box = System::Box(token.get<bool>());
    } else if (token.is_string()) {
        box = System::Box(token.get<std::string>());
    } else if (token.is_number_float()) {
        // Tested before TryWhole, so 3.0 stays a double instead of becoming an integer.
        box = System::Box(token.get<double>());
    } else if (token.is_number() && TryWhole(token, s, u, isUnsigned)) {
        // The box takes the first type that fits: 3 becomes an int32, 3000000000 a long long, and
        // 9223372036854775808 an unsigned long long.
        if (isUnsigned)
            box = System::Box(static_cast<unsigned long long>(u));
        else if (s >= std::numeric_limits<std::int32_t>::min() && s <= std::numeric_limits<std::int32_t>::max())
            box = System::Box(static_cast<std::int32_t>(s));
        else
            box = System::Box(static_cast<long long>(s));
    } else {
        // Arrays and objects end here, since nothing in the token says which type to build.
        CannotConvert(token, type);
    }
    // The erased pointer has to address the System::Object base, because ToToken casts it straight
    // back to that type.
    return std::static_pointer_cast<void>(box);
}

// Takes the key both as its token and as its erased value: an enumeration's token is normally just
// a number, so its member name is looked up from the value. A number without a name, say 7, is
// written as "7". Other keys use their token; bool, floating-point and null keys throw.
std::string KeyText(const Json& key, const Erased& value, const Type& keyType) {
    if (keyType.IsEnum()) {
        const std::int64_t number = keyType.EnumToInt64(value.get());
        if (const std::string* name = keyType.GetEnumName(number)) return *name;
        return std::to_string(number);
    }
    if (key.is_string()) return key.get<std::string>();
    if (key.is_number_integer()) return key.dump();
    throw JsonSerializationException(
        fmt::format("The dictionary key type '{0}' cannot be written as a JSON member name.", keyType.FullName()));
}

}  // namespace

// Null settings become default ones, so settings_ is never null and the other methods can
// dereference it unchecked.
JsonSerializer::JsonSerializer(std::shared_ptr<const JsonSerializerSettings> settings)
    : settings_(settings ? std::move(settings) : std::make_shared<const JsonSerializerSettings>()) {}

std::shared_ptr<JsonSerializer> JsonSerializer::Create(std::shared_ptr<const JsonSerializerSettings> settings) {
    return std::make_shared<JsonSerializer>(std::move(settings));
}

// Widening 0.1f directly would give 0.10000000149011612. Printing the shortest float text, "0.1",
// and parsing that as a double gives 0.1, which still reads back as the same float.
Json JsonSerializer::SingleToken(float value) {
    // Infinities and NaN skip the text step; the JSON library writes them as null in text.
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return Json(shortest);
}

float JsonSerializer::ReadSingle(const Json& object, std::string_view name) {
    // A token that is no object yields its own end iterator, so it is reported as a missing
    // member.
    const auto member = object.is_object() ? object.find(std::string(name)) : object.end();
    if (member == object.end())
        throw JsonSerializationException(fmt::format("The JSON object has no member '{0}'.", name));
    Erased value = ReadScalar<float>(*member, System::TypeOf<float>());
    return *static_cast<const float*>(value.get());
}

// The first converter that accepts the type wins. The settings own the returned pointer.
const JsonConverter* JsonSerializer::ConverterFor(const Type& type) const {
    for (const auto& converter : settings_->converters)
        if (converter && converter->CanConvert(type)) return converter.get();
    return nullptr;
}

Json JsonSerializer::ToToken(const Erased& value, const Type& type) const {
    // Runs before the null test, so a converter must be ready for a null value.
    if (const JsonConverter* converter = ConverterFor(type)) return converter->WriteJson(value, type, *this);
    if (!value) return Json(nullptr);
    if (const Scalar* scalar = FindScalar(type)) return scalar->write(value.get());
    if (IsObjectType(type)) {
        auto object = std::static_pointer_cast<System::Object>(value);
        const Type& held = object->GetType();
        // A plain System::Object holds nothing to unbox and becomes {}. Without this test the
        // recursion would return to this branch with the same type.
        if (IsObjectType(held)) return Json::object();
        return ToToken(held.Unbox(object), held);
    }
    if (type.IsEnum()) return Json(type.EnumToInt64(value.get()));
    if (const Type::SequenceOps* ops = type.Sequence()) {
        Json array = Json::array();
        const std::size_t count = ops->count(value.get());
        // Elements are written by the declared element type; for class elements the recursive call
        // still finds the run-time class.
        for (std::size_t i = 0; i < count; ++i) array.push_back(ToToken(ops->get(value.get(), i), *type.ElementType()));
        return array;
    }
    if (const Type::MapOps* ops = type.Map()) {
        const auto& arguments = type.GenericArguments();
        Json object = Json::object();
        ops->forEach(value.get(), [&](const Erased& key, const Erased& item) {
            // If two keys give the same text, the later item replaces the earlier one.
            object[KeyText(ToToken(key, *arguments[0]), key, *arguments[0])] = ToToken(item, *arguments[1]);
        });
        return object;
    }
    if (type.IsValueType() || System::detail::IsFallback(type))
        throw JsonSerializationException(fmt::format("The type '{0}' cannot be serialized.", type.FullName()));
    const Type* runtime = &type;
    // The pointer and the type must change together, because the fields below are read from this
    // address as members of that type.
    Erased object = type.MostDerived(value, &runtime);
    // a run-time class the registry does not relate to the declared one is written as declared
    if (!type.IsAssignableFrom(*runtime)) {
        runtime = &type;
        object = value;
    }
    Json members = Json::object();
    for (const Type::FieldInfo* field : runtime->AllFields()) {
        if (field->isStatic) continue;
        // References are followed afresh each time, so the object graph must have no cycles; a
        // shared object is written once per reference.
        members[field->name] = ToToken(field->GetValue(object.get()), *field->type);
    }
    return members;
}

Erased JsonSerializer::FromToken(const Json& token, const Type& type) const { return Read(token, type, nullptr); }

// Only sequences, maps and field-by-field objects look at the existing value; converters never
// receive it.
Erased JsonSerializer::Read(const Json& token, const Type& type, const Erased& existing) const {
    if (const JsonConverter* converter = ConverterFor(type)) return converter->ReadJson(token, type, *this);
    if (token.is_null()) return nullptr;
    if (const Scalar* scalar = FindScalar(type)) return scalar->read(token, type);
    if (IsObjectType(type)) return ReadAnyObject(token, type);
    // Auto and Reuse behave alike here; filling also needs a value to fill.
    const bool fill = existing != nullptr && settings_->objectCreationHandling != ObjectCreationHandling::Replace;
    if (type.IsEnum()) {
        std::int64_t number = 0;
        std::uint64_t unused = 0;
        bool isUnsigned = false;
        if (token.is_string()) {
            if (!type.TryGetEnumValue(token.get<std::string>(), number)) CannotConvert(token, type);
        } else if (!TryWhole(token, number, unused, isUnsigned) || isUnsigned) {
            CannotConvert(token, type);
        }
        Erased value = type.EnumFromInt64(number);
        // The round trip catches numbers the enumeration's underlying type cannot hold: where only
        // the low 8 bits are kept, 300 comes back as 44 and is refused.
        if (type.EnumToInt64(value.get()) != number) CannotConvert(token, type);
        return value;
    }
    if (const Type::SequenceOps* ops = type.Sequence()) {
        if (!token.is_array()) WrongShape(token, type, "array");
        std::vector<Erased> elements;
        // Existing elements go in first: [1, 2] filled from the token [3] gives [1, 2, 3]. The
        // result is a new sequence, which the caller stores in the member.
        if (fill)
            for (std::size_t i = 0, n = ops->count(existing.get()); i < n; ++i) elements.push_back(ops->get(existing.get(), i));
        for (const Json& element : token) elements.push_back(Read(element, *type.ElementType(), nullptr));
        return ops->make(elements);
    }
    if (const Type::MapOps* ops = type.Map()) {
        if (!token.is_object()) WrongShape(token, type, "object");
        const auto& arguments = type.GenericArguments();
        Erased map = type.CreateInstance();
        if (!map || arguments.size() != 2)
            throw JsonSerializationException(fmt::format("Unable to create a dictionary of type '{0}'.", type.FullName()));
        // Old entries are copied before the token's are set, so the read ones come last.
        if (fill) ops->forEach(existing.get(), [&](const Erased& key, const Erased& item) { ops->set(map.get(), key, item); });
        const Type& keyType = *arguments[0];
        for (const auto& [name, item] : token.items()) {
            // keys other than strings are numbers or member names written as text
            Json key(name);
            std::int64_t number = 0;
            // The whole name must be a number: "12" becomes 12 for an integer or enumeration key,
            // while "12a" stays text. String keys keep "12" as text.
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
            if (!IsType(keyType, typeid(std::string)) && error == std::errc() && end == name.data() + name.size())
                key = Json(number);
            ops->set(map.get(), Read(key, keyType, nullptr), Read(item, *arguments[1], nullptr));
        }
        return map;
    }
    if (type.IsValueType() || System::detail::IsFallback(type))
        throw JsonSerializationException(fmt::format("The type '{0}' cannot be deserialized.", type.FullName()));
    if (!token.is_object()) WrongShape(token, type, "object");
    // Filling changes the existing object in place and returns the same pointer, so members absent
    // from the token keep their values.
    Erased object = fill ? existing : type.CreateInstance();
    if (!object)
        throw JsonSerializationException(fmt::format("Unable to find a constructor to use for type '{0}'.", type.FullName()));
    const bool replace = settings_->objectCreationHandling == ObjectCreationHandling::Replace;
    for (const auto& [name, item] : token.items()) {
        const Type::FieldInfo* field = type.FindField(name);
        if (field == nullptr || field->isStatic) continue;
        // Under Replace the current value is not fetched, so nested members are built anew;
        // otherwise it is handed down to be filled.
        Erased current = replace ? nullptr : field->GetValue(object.get());
        field->SetValue(object.get(), Read(item, *field->type, current));
    }
    return object;
}

}  // namespace Modules::Atrium::Serialization
