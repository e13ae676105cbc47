/*
 * Stores a JSON value as a tagged union, and an object as a flat list of pairs in insertion order,
 * searched from the front. The kind tag, with a flag for inline text, tells which union member is
 * live, so construction, copying and destruction must keep tag and storage in step. Short texts
 * sit inside the value, longer ones in a buffer it owns, and custom values behind a shared
 * pointer. Exact accessors throw on a wrong kind, while the const index operators fall back to one
 * shared null.
 */
#include "framework/core/json/JsonValue.h"

#include <cstring>

#include <fmt/format.h>

#include "runtime/Exceptions.h"

namespace Jotter {

namespace {

[[noreturn]] void ThrowKind(JsonValue::Kind have, const char* want) {
    throw System::InvalidCastException(
        fmt::format("Unable to cast a JSON value of kind {} to {}.", ToString(have), want));
}

}  // namespace

// Going through Set means a repeated key keeps its first position and takes its last value: a=1,
// b=2, a=3 gives a=3, b=2.
JsonObject::JsonObject(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const auto& e : entries) Set(e.first, e.second);
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    for (const auto& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

JsonValue* JsonObject::Find(std::string_view key) {
    for (auto& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

JsonValue& JsonObject::Set(std::string key, JsonValue value) {
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    return Append(std::move(key), std::move(value));
}

// The returned reference lasts only until the list grows or an entry before it is erased, since
// both can move the stored pairs.
JsonValue& JsonObject::Append(std::string key, JsonValue value) {
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.back().second;
}

bool JsonObject::Remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

// An absent key is added with a null value, so even a plain read through this operator can grow
// the object.
JsonValue& JsonObject::operator[](std::string_view key) {
    if (JsonValue* existing = Find(key)) return *existing;
    return Append(std::string(key), JsonValue());
}

// Order counts: a=1, b=2 is not equal to b=2, a=1.
bool JsonObject::operator==(const JsonObject& other) const { return entries_ == other.entries_; }

JsonValue::JsonValue(std::string_view v) : kind_(Kind::String) {
    // A text of 22 bytes still fits inline and one of 23 goes to the heap. Neither form stores a
    // terminator; the size is kept beside the bytes.
    if (v.size() <= kInlineText) {
        inlineText_ = true;
        std::memcpy(u_.text.data, v.data(), v.size());
        u_.text.size = static_cast<std::uint8_t>(v.size());
    } else {
        u_.heap.data = new char[v.size()];
        std::memcpy(u_.heap.data, v.data(), v.size());
        u_.heap.size = v.size();
    }
}

JsonValue::JsonValue(JsonArray v) : kind_(Kind::Array) { new (&u_.a) JsonArray(std::move(v)); }

JsonValue::JsonValue(JsonObject v) : kind_(Kind::Object) { new (&u_.o) JsonObject(std::move(v)); }

JsonValue JsonValue::FromCustom(std::any value) {
    JsonValue v;
    // The tag changes only after the allocations succeed, so if one throws, v is still null and
    // has nothing to free.
    v.u_.c = new std::shared_ptr<const std::any>(std::make_shared<const std::any>(std::move(value)));
    v.kind_ = Kind::Custom;
    return v;
}

JsonValue::JsonValue(const JsonValue& other) : kind_(Kind::Null) { CopyFrom(other); }

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        // Copying first leaves this value unchanged if the copy throws. It also allows assignment
        // from one of its own elements, which would otherwise be destroyed before it was read.
        JsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Resetting the tag makes a second call harmless. Deleting a custom value gives up one share; the
// std::any itself goes with the last copy.
void JsonValue::Destroy() noexcept {
    switch (kind_) {
        case Kind::String:
            if (!inlineText_) delete[] u_.heap.data;
            break;
        case Kind::Array: u_.a.~JsonArray(); break;
        case Kind::Object: u_.o.~JsonObject(); break;
        case Kind::Custom: delete u_.c; break;
        default: break;
    }
    kind_ = Kind::Null;
}

// Expects this value to own nothing, because the storage is overwritten without being released.
// For containers the tag is set last, so a copy that throws leaves it null.
void JsonValue::CopyFrom(const JsonValue& other) {
    switch (other.kind_) {
        case Kind::String: {
            JsonValue text(other.AsString());
            *this = std::move(text);
            return;
        }
        case Kind::Array: new (&u_.a) JsonArray(other.u_.a); break;
        case Kind::Object: new (&u_.o) JsonObject(other.u_.o); break;
        case Kind::Custom: u_.c = new std::shared_ptr<const std::any>(*other.u_.c); break;
        default: std::memcpy(static_cast<void*>(&u_), static_cast<const void*>(&other.u_), sizeof u_); break;
    }
    kind_ = other.kind_;
}

bool JsonValue::AsBool() const {
    if (kind_ != Kind::Bool) ThrowKind(kind_, "bool");
    return u_.b;
}
int JsonValue::AsInt() const {
    if (kind_ != Kind::Int) ThrowKind(kind_, "int");
    return u_.i;
}
std::int64_t JsonValue::AsLong() const {
    if (kind_ != Kind::Long) ThrowKind(kind_, "long");
    return u_.l;
}
float JsonValue::AsFloat() const {
    if (kind_ != Kind::Float) ThrowKind(kind_, "float");
    return u_.f;
}
double JsonValue::AsDouble() const {
    if (kind_ != Kind::Double) ThrowKind(kind_, "double");
    return u_.d;
}
// The view of an inline text points into this object itself, so it ends when the value is moved
// from, reassigned or destroyed.
std::string_view JsonValue::AsString() const {
    if (kind_ != Kind::String) ThrowKind(kind_, "string");
    return inlineText_ ? std::string_view(u_.text.data, u_.text.size) : std::string_view(u_.heap.data, u_.heap.size);
}
const JsonArray& JsonValue::AsArray() const {
    if (kind_ != Kind::Array) ThrowKind(kind_, "array");
    return u_.a;
}
JsonArray& JsonValue::AsArray() {
    if (kind_ != Kind::Array) ThrowKind(kind_, "array");
    return u_.a;
}
const JsonObject& JsonValue::AsObject() const {
    if (kind_ != Kind::Object) ThrowKind(kind_, "object");
    return u_.o;
}
JsonObject& JsonValue::AsObject() {
    if (kind_ != Kind::Object) ThrowKind(kind_, "object");
    return u_.o;
}
const std::any& JsonValue::AsCustom() const {
    if (kind_ != Kind::Custom) ThrowKind(kind_, "custom");
    return **u_.c;
}

double JsonValue::ToDouble() const {
    switch (kind_) {
        case Kind::Int: return u_.i;
        // Beyond 2^53 not every integer has its own double: 9007199254740993 becomes
        // 9007199254740992.
        case Kind::Long: return static_cast<double>(u_.l);
        case Kind::Float: return u_.f;
        case Kind::Double: return u_.d;
        default: ThrowKind(kind_, "number");
    }
}

// Returning the shared null rather than throwing lets lookups be chained through absent members,
// with one null test at the end.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (kind_ != Kind::Object) return NullValue();
    const JsonValue* v = u_.o.Find(key);
    return v != nullptr ? *v : NullValue();
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    if (kind_ != Kind::Array || index >= u_.a.size()) return NullValue();
    return u_.a[index];
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return u_.b == other.u_.b;
        case Kind::Int: return u_.i == other.u_.i;
        case Kind::Long: return u_.l == other.u_.l;
        case Kind::Float: return u_.f == other.u_.f;
        case Kind::Double: return u_.d == other.u_.d;
        case Kind::String: return AsString() == other.AsString();
        case Kind::Array: return u_.a == other.u_.a;
        case Kind::Object: return u_.o == other.u_.o;
        // This compares the shared pointers: a copy equals its source, but two values made
        // separately from the same content differ.
        case Kind::Custom: return *u_.c == *other.u_.c;
    }
    return false;
}

const JsonValue& JsonValue::NullValue() {
    static const JsonValue null;
    return null;
}

const char* ToString(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Bool: return "bool";
        case JsonValue::Kind::Int: return "int";
        case JsonValue::Kind::Long: return "long";
        case JsonValue::Kind::Float: return "float";
        case JsonValue::Kind::Double: return "double";
        case JsonValue::Kind::String: return "string";
        case JsonValue::Kind::Array: return "array";
        case JsonValue::Kind::Object: return "object";
        case JsonValue::Kind::Custom: return "custom";
    }
    return "?";
}

}  // namespace Jotter
