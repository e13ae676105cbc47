/*
 * Maps C++ types to JSON at compile time. ReadAs picks the JsonTraits specialisation for the
 * target type, and containers, optionals, pointers and records call the traits of their contents
 * in turn. Readers take a token already fetched from the parser, read or skip the value behind it
 * and answer with a ReadResult, which the enclosing reader uses to store, keep or drop. Types
 * described by Record are walked field by field, and those marked UsesConverter go through the
 * converter registry. Number parsing, enumeration names and map keys are shared helpers in detail.
 */
#pragma once

#include <any>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"
#include "framework/core/json/JSONCustomConverter.h"
#include "framework/core/json/JSONParser.h"
#include "framework/core/json/JSONSerializer.h"
#include "framework/core/json/JsonValue.h"
#include "runtime/DateTime.h"
#include "runtime/Guid.h"
#include "runtime/Type.h"

namespace Jotter {

// --- Describing types -------------------------------------------------------------------------

// One public field of a record.
template <class C, class M>
struct Field {
    // The name is a view, so the text behind it must outlive the description; string literals do.
    std::string_view name;
    M C::*member;
};
// Deduces the class and member types from the pointer, so a record can list fields of different
// types in one tuple.
template <class C, class M>
constexpr Field<C, M> MakeField(std::string_view name, M C::*member) {
    return {name, member};
}

// A record type lists its public instance fields, in declaration order:
//   template <> struct Jotter::Record<Reward> {
//       static constexpr auto fields = std::make_tuple(Jotter::MakeField("id", &Reward::id), ...);
//   };
template <class T>
struct Record;
// Record is only declared in general, so this holds just for types that specialise it with a
// fields member.
template <class T>
concept IsRecord = requires { Record<T>::fields; };

// An enumeration described in the type registry is written and read by those names; one may
// also list its members here:
//   template <> struct Jotter::EnumNames<Kind> {
//       static constexpr std::pair<Kind, std::string_view> names[] = {{Kind::A, "A"}, ...};
//   };
template <class E>
struct EnumNames;
// Chooses between the two name sources: when it holds, the listed names are used and the type
// registry is not asked.
template <class E>
concept HasEnumNames = requires { EnumNames<E>::names; };

// A type written and read through a converter of the registry (JSONCustomConverter):
//   template <> struct Jotter::UsesConverter<System::DateTime> : std::true_type {};
template <class T>
struct UsesConverter : std::false_type {};

// This also takes the type out of the record traits below, which exclude converter types;
// otherwise a type that also had a Record description would match two specialisations.
template <>
struct UsesConverter<System::DateTime> : std::true_type {};
template <>
struct UsesConverter<Engine::AnimationCurve> : std::true_type {};
template <>
struct UsesConverter<Engine::Keyframe> : std::true_type {};

// Converter registry lookups (Json.cpp).
const JSONCustomConverter* FindConverterByType(std::type_index type);

// --- Reading ----------------------------------------------------------------------------------

// Value: the target was set. Null: the JSON held null (or ended); the target is untouched.
// Mismatch: the JSON held a value the target type cannot take; it was read and dropped.
enum class ReadResult { Value, Null, Mismatch };

using TOKEN = JSONParser::TOKEN;

// Left undefined on purpose of dispatch: a type matching no specialisation fails to compile.
// Enable is the slot through which enable_if specialisations cover whole families of types.
template <class T, class Enable = void>
struct JsonTraits;  // Read(JSONParser&, TOKEN, T&) -> ReadResult; Write(JSONSerializer&, const T&)

// Deduces T from the target, so callers need not spell out the traits. The token must be the one
// the parser has just returned.
template <class T>
ReadResult ReadAs(JSONParser& parser, TOKEN token, T& out) {
    return JsonTraits<T>::Read(parser, token, out);
}

// A token that does not fit the target: its value is read and dropped.
inline ReadResult SkipOrNull(JSONParser& parser, TOKEN token) {
    switch (token) {
        case TOKEN::CURLY_OPEN:
        case TOKEN::SQUARED_OPEN:
        case TOKEN::STRING:
        case TOKEN::NUMBER:
            // The value has to be read even though it is unwanted, since the next token must be
            // the one after it.
            parser.ParseByToken(token);
            return ReadResult::Mismatch;
        case TOKEN::TRUE:
        case TOKEN::FALSE:
            // The token itself says everything about true and false, so nothing is left to read.
            return ReadResult::Mismatch;
        case TOKEN::COLON:
            // Counted as null and not as a mismatch, so the caller adds no note about a dropped
            // value.
            parser.ParseByToken(token);
            return ReadResult::Null;
        default:
            return ReadResult::Null;
    }
}

// Walks the members of a record: each quoted key, its colon, then onField(key, token of the
// value), which must read or skip the value. A stray "{" between members is stepped over. The
// answer is Value at the closing brace; Null when the object is cut short, a key is not a quoted
// text or its colon is missing (noted); SkipOrNull's answer when the token opens no object.
template <class OnField>
ReadResult ReadRecordFields(JSONParser& parser, TOKEN token, OnField&& onField) {
    if (token != TOKEN::CURLY_OPEN) return SkipOrNull(parser, token);
    parser.Consume();
    // Enter and Leave are paired: a refused Enter returns at once, and the later exits each call
    // Leave.
    if (!parser.Enter()) return ReadResult::Null;
    std::string key;
    for (;;) {
        const TOKEN t = parser.NextToken();
        if (t == TOKEN::CURLY_OPEN) {
            parser.Consume();
            continue;
        }
        if (t == TOKEN::COMMA) continue;
        if (t == TOKEN::CURLY_CLOSE) break;
        if (t != TOKEN::STRING) {
            parser.NoteBadRecordKey(t);
            parser.Leave();
            return ReadResult::Null;
        }
        // The same string is reused for each key. The view given to onField is therefore good only
        // during that call.
        key.clear();
        parser.ReadString(key);
        if (parser.NextToken() != TOKEN::COLON) {
            parser.NoteMissingColon(key);
            parser.Leave();
            return ReadResult::Null;
        }
        parser.Consume();
        // The colon is consumed first so that NextToken gives the first token of the value. If
        // onField left that value unread, the loop would take its text for a key.
        onField(std::string_view(key), parser.NextToken());
    }
    parser.Leave();
    return ReadResult::Value;
}

namespace detail {

// Only digits, signs, the point and exponent letters may form a number word.
inline bool IsNumberText(std::string_view word) {
    // Needed because from_chars also accepts words such as inf and nan. This checks characters,
    // not grammar: 1-2 passes here and is refused later, when the conversion stops before the end
    // of the word.
    if (word.empty()) return false;
    for (char ch : word) {
        if (!((ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' || ch == 'E')) return false;
    }
    return true;
}

template <class T>
    requires std::is_floating_point_v<T>
bool ParseNumberWord(std::string_view word, T& out) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (!IsNumberText(word)) return false;
    auto r = std::from_chars(first, last, out);
    // Both conditions count: 12-3 converts without error but stops at the minus, so it is refused.
    if (r.ec == std::errc() && r.ptr == last) return true;
    if (r.ec == std::errc::result_out_of_range) {
        // A number outside the range of T is tried again in wider types and then narrowed. For a
        // float, 1e-50 is too small to represent, reads well as a double and becomes 0 when
        // narrowed.
        double d = 0;
        auto rd = std::from_chars(first, last, d);
        if (rd.ec == std::errc() && rd.ptr == last) {
            out = static_cast<T>(d);
            return true;
        }
        long double ld = 0;
        auto rl = std::from_chars(first, last, ld);
        if (rl.ptr == last) {
            out = static_cast<T>(ld);
            return true;
        }
    }
    return false;
}

// How a number word fits an integer type: exactly (then `out` is set), not as a whole number (or
// not a number at all), or as a whole number the type cannot hold (beyond its range, or not finite).
enum class IntegerFit { Fits, NotAnInteger, OutOfRange };

// Tries an exact integer conversion first and falls back to a floating value for forms such as
// 1e5. For a 16-bit signed type, 3.0 fits as 3, 2.5 is NotAnInteger, and 1e5 is OutOfRange because
// 100000 exceeds 32767. Unless the answer is Fits, out is left untouched.
template <class T>
    requires std::is_integral_v<T>
IntegerFit FitInteger(std::string_view word, T& out) {
    const char* first = word.data();
    const char* last = first + word.size();
    T parsed{};
    auto r = std::from_chars(first, last, parsed);
    // Going through the integer parser first keeps large 64-bit values exact where long double has
    // fewer digits. A plain 300 for an 8-bit type fails here and is classed as OutOfRange by the
    // range test below.
    if (r.ec == std::errc() && r.ptr == last) {
        out = parsed;
        return IntegerFit::Fits;
    }
    // 1e5 or 3.0: accepted when the value is a whole number inside the type's range
    if (!IsNumberText(word)) return IntegerFit::NotAnInteger;
    long double value = 0;
    auto rl = std::from_chars(first, last, value);
    // from_chars takes no leading plus sign, so +5 stops at its first character and ends here as
    // NotAnInteger.
    if (rl.ptr != last) return IntegerFit::NotAnInteger;
    if (rl.ec == std::errc::result_out_of_range) {
        // beyond even the widest float: too large, unless the exponent is negative (too small)
        const auto e = word.find_first_of("eE");
        // 1e-5000 is treated as a fraction, which callers turn into 0, while 1e5000 counts as too
        // large, which they drop.
        const bool tiny = e != std::string_view::npos && e + 1 < word.size() && word[e + 1] == '-';
        return tiny ? IntegerFit::NotAnInteger : IntegerFit::OutOfRange;
    }
    if (rl.ec != std::errc()) return IntegerFit::NotAnInteger;
    if (!std::isfinite(value)) return IntegerFit::OutOfRange;
    if (value != std::trunc(value)) return IntegerFit::NotAnInteger;
    // The upper bound is max + 1, excluded. Where long double is no wider than double, the 64-bit
    // maximum rounds up to 2^63; comparing with > max would then let 2^63 through and the cast
    // would overflow. For an unsigned type, -1 falls below the minimum of 0 and is OutOfRange.
    if (value < static_cast<long double>(std::numeric_limits<T>::min()) ||
        value >= static_cast<long double>(std::numeric_limits<T>::max()) + 1.0L)
        return IntegerFit::OutOfRange;
    out = static_cast<T>(value);
    return IntegerFit::Fits;
}

template <class T>
    requires std::is_integral_v<T>
bool ParseNumberWord(std::string_view word, T& out) {
    // Merges NotAnInteger and OutOfRange into false, for callers such as ReadKey that refuse the
    // text either way.
    return FitInteger(word, out) == IntegerFit::Fits;
}

template <class T>
std::string NumberTypeName() {
    // Used in notes: an int of four bytes is named a 32-bit integer, an unsigned short of two
    // bytes a 16-bit unsigned integer.
    if constexpr (std::is_floating_point_v<T>) {
        return "real number";
    } else {
        return fmt::format("{}-bit {}integer", sizeof(T) * 8, std::is_signed_v<T> ? "" : "unsigned ");
    }
}

template <class T>
void NoteBadNumber(JSONParser& parser, std::string_view word) {
    // Only reports; storing the 0 is up to the caller. At most 32 characters of the word are
    // quoted, which keeps a long run of digits out of the message.
    parser.Note(fmt::format("'{}' is not a valid {}; read as 0", word.substr(0, 32),
                            std::is_floating_point_v<T> ? "real number" : "integer"));
}

template <class T>
void NoteOutOfRange(JSONParser& parser, std::string_view word) {
    // The caller must answer Mismatch after this note and leave its target alone, as the text
    // promises.
    parser.Note(fmt::format("'{}' is beyond the range of a {}; the value is dropped", word.substr(0, 32),
                            NumberTypeName<T>()));
}

// An enumeration whose underlying type is fixed holds every number of that type; any other holds
// only the numbers of its members.
template <class E>
concept FixedEnum = std::is_enum_v<E> && requires { E{std::underlying_type_t<E>{}}; };

// Member names come from Jotter::EnumNames when given, else from the type registry.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
    // The comparison is exact, case included, for the listed names. If a name is listed twice, the
    // first entry wins, and out is not touched when nothing matches.
    if constexpr (HasEnumNames<E>) {
        for (const auto& [value, text] : EnumNames<E>::names) {
            if (text == name) {
                out = value;
                return true;
            }
        }
        return false;
    } else {
        // The registry deals in 64-bit numbers whatever the underlying type, hence the detour
        // through value.
        std::int64_t value = 0;
        if (!System::TypeOf<E>().TryGetEnumValue(name, value)) return false;
        out = static_cast<E>(value);
        return true;
    }
}

template <class E>
std::optional<std::string_view> EnumName(E value) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : EnumNames<E>::names) {
            // When two members share a number, the first one listed gives the name that is
            // written.
            if (entry.first == value) return entry.second;
        }
        return std::nullopt;
    } else {
        const std::string* name = System::TypeOf<E>().GetEnumName(static_cast<std::int64_t>(value));
        if (name == nullptr) return std::nullopt;
        // The view points into the registry's string and is not a copy, so it must not outlive
        // that string.
        return std::string_view(*name);
    }
}

// Whether a member of E has this number.
template <class E>
bool IsEnumMemberNumber(std::int64_t number) {
    // Needed for enumerations without a fixed underlying type, where casting an arbitrary number
    // may be undefined.
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : EnumNames<E>::names) {
            if (static_cast<std::int64_t>(entry.first) == number) return true;
        }
        return false;
    } else {
        return System::TypeOf<E>().GetEnumName(number) != nullptr;
    }
}

// Lets ordered and hashed maps share one JsonTraits specialisation, whatever their comparer, hash
// or allocator.
template <class T>
struct IsStdMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsStdMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

template <class T>
bool IsNullValue(const T& value) {
    // Decides which record fields are left out on writing. Empty optionals, null pointers and null
    // JsonValues count as null; a number 0, an empty text or an empty list does not and is still
    // written.
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value.IsNull();
    } else if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else {
        return false;
    }
}

// Reads a key as text, then converts it to K.
template <class K>
bool ReadKey(JSONParser& parser, TOKEN token, K& key) {
    std::string text;
    if (token == TOKEN::STRING) {
        parser.ReadString(text);
    } else if (token == TOKEN::NUMBER) {
        text.assign(parser.ReadWord());
    } else {
        // Nothing but a text or a number can be a key. The caller then gives up the whole map,
        // since it cannot tell where the entry ends.
        return false;
    }
    if constexpr (std::is_same_v<K, std::string>) {
        key = std::move(text);
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        // Names go first, then numbers: "3" normally matches no name and is converted as a number.
        // This is how a key without a name, written as its quoted number, can be read back.
        if (EnumFromName(text, key)) return true;
        std::underlying_type_t<K> n{};
        if (!ParseNumberWord(text, n)) return false;
        if constexpr (!FixedEnum<K>) {
            // Without a fixed underlying type only the numbers of members are accepted, the same
            // rule as for enumeration values but without the exception for 0.
            if (!IsEnumMemberNumber<K>(static_cast<std::int64_t>(n))) return false;
        }
        key = static_cast<K>(n);
        return true;
    } else if constexpr (std::is_arithmetic_v<K> && !std::is_same_v<K, bool>) {
        // Takes what FitInteger or the floating parser takes, so "1e3" is a good integer key for
        // 1000. Unlike a number value, a malformed key is refused and not read as 0.
        return ParseNumberWord(text, key);
    } else {
        return false;
    }
}

template <class K>
void WriteKey(JSONSerializer& out, const K& key) {
    // Text is written directly; other keys are first written to a scratch serializer to see
    // whether they come out quoted.
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        out.WriteString(std::string_view(key));
    } else {
        // every key is quoted, numeric ones included, so the text stays JSON
        JSONSerializer inner;
        JsonTraits<K>::Write(inner, key);
        // An enumeration written by name already has its quotes and must not get a second pair.
        // The number 5 comes out as a bare 5 and is quoted by WriteString.
        if (!inner.builder.empty() && inner.builder.front() == '"') {
            out.builder.append(inner.builder);
        } else {
            out.WriteString(inner.builder);
        }
    }
}

}  // namespace detail

// Untyped values.
template <>
struct JsonTraits<JsonValue> {
    static ReadResult Read(JSONParser& parser, TOKEN token, JsonValue& out) {
        // A null is stored in out as well as reported. A list keeps such an element as a null
        // value, while a record field ignores it because ReadField assigns on Value only.
        out = parser.ParseByToken(token);
        return out.IsNull() ? ReadResult::Null : ReadResult::Value;
    }
    static void Write(JSONSerializer& s, const JsonValue& v) { s.WriteValue(v); }
};

template <>
struct JsonTraits<bool> {
    static ReadResult Read(JSONParser& parser, TOKEN token, bool& out) {
        // Only the two JSON words are taken; a number such as 1 is skipped as a mismatch.
        if (token == TOKEN::TRUE || token == TOKEN::FALSE) {
            out = token == TOKEN::TRUE;
            return ReadResult::Value;
        }
        return SkipOrNull(parser, token);
    }
    static void Write(JSONSerializer& s, bool v) { s.WriteBool(v); }
};

template <>
struct JsonTraits<char> {
    static ReadResult Read(JSONParser& parser, TOKEN token, char& out) {
        if (token != TOKEN::STRING) return SkipOrNull(parser, token);
        std::string text;
        parser.ReadString(text);
        // The size is in bytes, so an empty text and a character that takes several bytes are both
        // refused.
        if (text.size() != 1) return ReadResult::Mismatch;
        out = text[0];
        return ReadResult::Value;
    }
    static void Write(JSONSerializer& s, char v) { s.WriteString(std::string_view(&v, 1)); }
};

// Covers the remaining arithmetic types. bool and char are excluded because they have their own
// specialisations above; signed char and unsigned char are handled here, as numbers.
template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>>> {
    static ReadResult Read(JSONParser& parser, TOKEN token, T& out) {
        if (token != TOKEN::NUMBER) return SkipOrNull(parser, token);
        const std::string_view word = parser.ReadWord();
        if constexpr (std::is_integral_v<T>) {
            // Parsing into a local keeps out unchanged when the number is out of range.
            T value{};
            switch (detail::FitInteger(word, value)) {
                case detail::IntegerFit::Fits: out = value; break;
                case detail::IntegerFit::NotAnInteger:
                    detail::NoteBadNumber<T>(parser, word);
                    // A malformed number counts as read, with 0: for an int, 2.5 sets the target
                    // to 0 and answers Value. For an unsigned char, 300 answers Mismatch instead,
                    // and the old value stays.
                    out = T{};
                    break;
                case detail::IntegerFit::OutOfRange: detail::NoteOutOfRange<T>(parser, word); return ReadResult::Mismatch;
            }
        } else if (!detail::ParseNumberWord(word, out)) {
            detail::NoteBadNumber<T>(parser, word);
            out = T{};
        }
        return ReadResult::Value;
    }
    static void Write(JSONSerializer& s, T v) {
        if constexpr (std::is_same_v<T, float>) {
            // A float is passed on without widening; as a double, 0.1f would be
            // 0.10000000149011612.
            s.WriteFloat(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            s.WriteDouble(static_cast<double>(v));
        } else if constexpr (std::is_signed_v<T>) {
            s.WriteInt(static_cast<std::int64_t>(v));
        } else {
            s.WriteUInt(static_cast<std::uint64_t>(v));
        }
    }
};

template <>
struct JsonTraits<std::string> {
    static ReadResult Read(JSONParser& parser, TOKEN token, std::string& out) {
        if (token != TOKEN::STRING) return SkipOrNull(parser, token);
        // Cleared first so that no earlier text in the target can mix with the new one.
        out.clear();
        parser.ReadString(out);
        return ReadResult::Value;
    }
    static void Write(JSONSerializer& s, const std::string& v) { s.WriteString(v); }
};

// Views and C strings own no storage to read into, so these traits can only write; trying to read
// one does not compile.
template <>
struct JsonTraits<std::string_view> {
    static void Write(JSONSerializer& s, std::string_view v) { s.WriteString(v); }
};
template <>
struct JsonTraits<const char*> {
    static void Write(JSONSerializer& s, const char* v) {
        if (v == nullptr) {
            s.WriteNull();
        } else {
            s.WriteString(v);
        }
    }
};
template <std::size_t N>
struct JsonTraits<char[N]> {
    // The view ends at the first zero character, so the rest of the array is not written; the
    // array must contain one.
    static void Write(JSONSerializer& s, const char (&v)[N]) { s.WriteString(std::string_view(v)); }
};

// Reads a member's name or its number. A fixed underlying type of unsigned char takes 200 even if
// no member has it and drops 300; without a fixed type, the number must be that of a member or 0.
template <class E>
struct JsonTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static ReadResult Read(JSONParser& parser, TOKEN token, E& out) {
        if (token == TOKEN::STRING) {
            std::string name;
            parser.ReadString(name);
            if (detail::EnumFromName(name, out)) return ReadResult::Value;
            parser.Note(fmt::format("'{}' names no member of the enumeration", name.substr(0, 32)));
            return ReadResult::Mismatch;
        }
        if (token == TOKEN::NUMBER) {
            // a fixed underlying type takes its own range; any other enumeration only its members
            using N = std::conditional_t<detail::FixedEnum<E>, std::underlying_type_t<E>, std::int64_t>;
            const std::string_view word = parser.ReadWord();
            N n{};
            switch (detail::FitInteger(word, n)) {
                case detail::IntegerFit::Fits: break;
                case detail::IntegerFit::NotAnInteger:
                    detail::NoteBadNumber<N>(parser, word);
                    // Falls through to the assignment below, so a malformed number ends as the
                    // enumeration's 0 with a Value result.
                    n = 0;
                    break;
                case detail::IntegerFit::OutOfRange: detail::NoteOutOfRange<N>(parser, word); return ReadResult::Mismatch;
            }
            if constexpr (!detail::FixedEnum<E>) {
                // 0 is let through without a member, as it is within the range of any enumeration
                // and is also what a malformed number becomes.
                if (n != 0 && !detail::IsEnumMemberNumber<E>(n)) {
                    parser.Note(fmt::format("'{}' is the number of no member of the enumeration; the value is dropped",
                                            word.substr(0, 32)));
                    return ReadResult::Mismatch;
                }
            }
            out = static_cast<E>(n);
            return ReadResult::Value;
        }
        return SkipOrNull(parser, token);
    }
    static void Write(JSONSerializer& s, E v) {
        if (JSONSerializer::SerializeEnumAsString) {
            if (const auto name = detail::EnumName(v)) {
                s.WriteString(*name);
                return;
            }
        }
        // Reached when names are switched off or the value has no name. The two casts go through
        // the underlying type, as a scoped enumeration does not convert by itself.
        s.WriteInt(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(v)));
    }
};

template <class T>
struct JsonTraits<std::optional<T>> {
    static ReadResult Read(JSONParser& parser, TOKEN token, std::optional<T>& out) {
        // T must be default constructible. A JSON null does not empty the optional: out is
        // assigned on Value only, so an earlier content stays.
        T value{};
        ReadResult r = ReadAs(parser, token, value);
        if (r == ReadResult::Value) out = std::move(value);
        return r;
    }
    static void Write(JSONSerializer& s, const std::optional<T>& v) {
        if (!v) {
            s.WriteNull();
        } else {
            JsonTraits<T>::Write(s, *v);
        }
    }
};

template <class T>
struct JsonTraits<std::shared_ptr<T>> {
    static ReadResult Read(JSONParser& parser, TOKEN token, std::shared_ptr<T>& out) {
        // A new object is made on each read and the object out pointed to is not changed, so other
        // holders of that one see no difference. On Null or Mismatch out keeps its old pointer.
        auto value = std::make_shared<T>();
        ReadResult r = ReadAs(parser, token, *value);
        if (r == ReadResult::Value) out = std::move(value);
        return r;
    }
    static void Write(JSONSerializer& s, const std::shared_ptr<T>& v) {
        if (!v) {
            s.WriteNull();
        } else {
            // Removing const lets a pointer to const T use the traits of plain T.
            JsonTraits<std::remove_const_t<T>>::Write(s, *v);
        }
    }
};

// Lists and arrays.
template <class V>
struct JsonTraits<V, std::enable_if_t<detail::IsStdVector<V>::value>> {
    using E = typename V::value_type;
    static ReadResult Read(JSONParser& parser, TOKEN token, V& out) {
        if (token != TOKEN::SQUARED_OPEN) return SkipOrNull(parser, token);
        parser.Consume();
        if (!parser.Enter()) return ReadResult::Null;
        // Elements gather in a local list that replaces out at the closing bracket, so an array
        // cut short leaves the target as it was.
        V list;
        for (;;) {
            TOKEN t = parser.NextToken();
            if (t == TOKEN::COMMA) continue;
            if (t == TOKEN::SQUARED_CLOSE) break;
            if (t == TOKEN::NONE) {
                if (!parser.Failed()) parser.Note("an array is cut short");
                parser.Leave();
                return ReadResult::Null;
            }
            E element{};
            ReadResult r = ReadAs(parser, t, element);
            if (r == ReadResult::Mismatch) {
                parser.Note("an array element of another type was dropped");
                // The list closes up over a dropped element: [1,"x",3] read as integers gives 1
                // and 3, so positions can shift.
                continue;
            }
            list.push_back(std::move(element));  // a null element is the empty value
        }
        parser.Leave();
        out = std::move(list);
        return ReadResult::Value;
    }
    static void Write(JSONSerializer& s, const V& v) {
        s.Raw('[');
        bool first = true;
        for (const auto& element : v) {
            if (!first) s.Raw(',');
            first = false;
            // For std::vector<bool> the loop variable is a proxy object; the cast turns it into a
            // real bool, which the traits can take.
            JsonTraits<E>::Write(s, static_cast<const E&>(element));
        }
        s.Raw(']');
    }
};

// Dictionaries. A map of texts takes numbers and booleans as their text; an entry whose value
// the map cannot hold is dropped (and noted).
template <class M>
struct JsonTraits<M, std::enable_if_t<detail::IsStdMap<M>::value>> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static ReadResult Read(JSONParser& parser, TOKEN token, M& out) {
        if (token != TOKEN::CURLY_OPEN) return SkipOrNull(parser, token);
        parser.Consume();
        if (!parser.Enter()) return ReadResult::Null;
        // Filled apart from out and moved in at the end; the failed exits in the loop leave the
        // target's old entries alone.
        M map;
        for (;;) {
            TOKEN t = parser.NextToken();
            if (t == TOKEN::COMMA) continue;
            if (t == TOKEN::CURLY_CLOSE) break;
            if (t == TOKEN::NONE) {
                if (!parser.Failed()) parser.Note("an object is cut short");
                parser.Leave();
                return ReadResult::Null;
            }
            K key{};
            if (!detail::ReadKey(parser, t, key)) {
                // Unlike a bad value, a bad key ends the whole map, because its text may not have
                // been read and the loop cannot find the next entry.
                parser.Note("an object key cannot be read as the map's key type");
                parser.Leave();
                return ReadResult::Null;
            }
            if (parser.NextToken() != TOKEN::COLON) {
                parser.Note("a ':' is missing after an object key");
                parser.Leave();
                return ReadResult::Null;
            }
            parser.Consume();
            TOKEN vt = parser.NextToken();
            V value{};
            ReadResult r;
            if constexpr (std::is_same_v<V, std::string>) {
                if (vt == TOKEN::NUMBER) {
                    // The number is kept as spelled: 1.50 becomes the text 1.50, with no rounding
                    // or reformatting.
                    value.assign(parser.ReadWord());
                    r = ReadResult::Value;
                } else if (vt == TOKEN::TRUE || vt == TOKEN::FALSE) {
                    value = vt == TOKEN::TRUE ? "true" : "false";
                    r = ReadResult::Value;
                } else {
                    r = ReadAs(parser, vt, value);
                }
            } else {
                r = ReadAs(parser, vt, value);
            }
            if (r == ReadResult::Mismatch) {
                parser.Note("an object entry of another type was dropped");
                continue;
            }
            // The last usable entry of a repeated key wins: {"a":1,"a":2} gives 2, but
            // {"a":1,"a":"x"} in a map of integers keeps 1, as the second is dropped before this
            // point. A null value is stored as an empty V.
            map.insert_or_assign(std::move(key), std::move(value));
        }
        parser.Leave();
        out = std::move(map);
        return ReadResult::Value;
    }
    static void Write(JSONSerializer& s, const M& m) {
        s.Raw('{');
        bool first = true;
        // Entries come out in the container's own order: by key for std::map, unspecified for
        // std::unordered_map.
        for (const auto& [key, value] : m) {
            if (!first) s.Raw(',');
            first = false;
            detail::WriteKey(s, key);
            s.Raw(':');
            JsonTraits<V>::Write(s, value);
        }
        s.Raw('}');
    }
};

template <>
struct JsonTraits<JsonObject> {
    static ReadResult Read(JSONParser& parser, TOKEN token, JsonObject& out) {
        if (token != TOKEN::CURLY_OPEN) return SkipOrNull(parser, token);
        JsonValue v = parser.ParseObject();
        // A brace does not guarantee a plain object: the parser may return another kind of value,
        // which is a mismatch, or null.
        if (!v.IsObject()) return v.IsNull() ? ReadResult::Null : ReadResult::Mismatch;
        out = std::move(v.AsObject());
        return ReadResult::Value;
    }
    static void Write(JSONSerializer& s, const JsonObject& v) { s.WriteValue(JsonValue(v)); }
};

// Identifiers as their hyphenated text.
template <>
struct JsonTraits<System::Guid> {
    static ReadResult Read(JSONParser& parser, TOKEN token, System::Guid& out) {
        if (token != TOKEN::STRING) return SkipOrNull(parser, token);
        std::string text;
        parser.ReadString(text);
        if (System::Guid::TryParse(text, out)) return ReadResult::Value;
        // Limited to 40 characters, enough to show a whole 36-character hyphenated identifier.
        parser.Note(fmt::format("'{}' is not an identifier", text.substr(0, 40)));
        return ReadResult::Mismatch;
    }
    static void Write(JSONSerializer& s, const System::Guid& v) { s.WriteString(v.ToString()); }
};

// Records: public fields by exact name; a null leaves the field unchanged, a value of another
// type is dropped, unknown names are read and dropped.
template <class T>
struct JsonTraits<T, std::enable_if_t<IsRecord<T> && !UsesConverter<T>::value>> {
    // Fields are set straight in out as their names turn up, in whatever order, so a field absent
    // from the JSON keeps the value it had.
    static ReadResult Read(JSONParser& parser, TOKEN token, T& out) {
        return ReadRecordFields(parser, token, [&](std::string_view key, TOKEN vt) {
            bool found = false;
            std::apply(
                [&](const auto&... field) {
                    (((!found && field.name == key) ? (found = true, ReadField(parser, vt, out.*(field.member)), 0) : 0), ...);
                },
                Record<T>::fields);
            // Every value must be read exactly once. The found flag stops the fold at the first
            // field of that name, and only when none matched is the value skipped here.
            if (!found) parser.ParseByToken(vt);
        });
    }

    static void Write(JSONSerializer& s, const T& v) {
        s.Raw('{');
        bool first = true;
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        const auto& value = v.*(field.member);
                        // Leaves just the lambda for this field, before first is cleared, so an
                        // omitted field causes no stray comma.
                        if (detail::IsNullValue(value)) return;
                        if (!first) s.Raw(',');
                        first = false;
                        s.WriteString(field.name);
                        s.Raw(':');
                        JsonTraits<std::remove_cvref_t<decltype(value)>>::Write(s, value);
                    }(),
                    ...);
            },
            Record<T>::fields);
        s.Raw('}');
    }

private:
    template <class F>
    static void ReadField(JSONParser& parser, TOKEN token, F& field) {
        // A nested value is built afresh, not merged: if a field holds x 5 and y 7 and the JSON
        // gives only x 1, the field ends with x 1 and the default y. The old value survives a
        // null, a mismatch or a nested object cut short.
        F value{};
        if (ReadAs(parser, token, value) == ReadResult::Value) field = std::move(value);
    }
};

// Types that go through a converter of the registry.
template <class T>
struct JsonTraits<T, std::enable_if_t<UsesConverter<T>::value>> {
    static ReadResult Read(JSONParser& parser, TOKEN token, T& out) {
        // Converted types are expected as objects, so a date given as plain text is skipped as a
        // mismatch.
        if (token != TOKEN::CURLY_OPEN) return SkipOrNull(parser, token);
        JsonValue v = parser.ParseObject();
        try {
            if (v.IsCustom()) {
                // The pointer form of any_cast gives null for another type where the reference
                // form would throw, so a custom value of the wrong type ends as a plain mismatch.
                if (const T* p = std::any_cast<T>(&v.AsCustom())) {
                    out = *p;
                    return ReadResult::Value;
                }
                return ReadResult::Mismatch;
            }
            if (v.IsObject()) {
                // an object without a tag (a curve key inside a curve) goes to the type's converter
                if (const JSONCustomConverter* converter = FindConverterByType(std::type_index(typeid(T)))) {
                    std::string problem;
                    std::any any = converter->Rebuild(v, problem);
                    // The converter may report a problem and still supply a value; the problem is
                    // noted and the value is used if it holds a T.
                    if (!problem.empty()) parser.Note(problem);
                    if (const T* p = std::any_cast<T>(&any)) {
                        out = *p;
                        return ReadResult::Value;
                    }
                }
                return ReadResult::Mismatch;
            }
        } catch (const std::exception& e) {
            parser.Note(fmt::format("a converted value cannot be rebuilt: {}", e.what()));
            // An exception from the conversion is turned into a dropped value, so the rest of the
            // document can still be read.
            return ReadResult::Mismatch;
        }
        return ReadResult::Null;
    }
    static void Write(JSONSerializer& s, const T& v) {
        if (const JSONCustomConverter* converter = FindConverterByType(std::type_index(typeid(T)))) {
            s.WriteValue(converter->Serialize(std::any(v)));
        } else {
            // With no converter registered a null keeps the JSON well formed after a field name,
            // and reading it back into a record leaves that field unchanged.
            s.WriteNull();
        }
    }
};

}  // namespace Jotter
