#pragma once

#include <any>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Jotter {

class JsonValue;
class JsonObject;
using JsonArray = std::vector<JsonValue>;

// A map from text to value that keeps its insertion order; setting an existing key replaces
// its value in place.
class JsonObject {
public:
    using Entry = std::pair<std::string, JsonValue>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    JsonObject() = default;
    JsonObject(std::initializer_list<Entry> entries);
    // Takes entries whose keys are known to differ.
    explicit JsonObject(std::vector<Entry>&& entries) noexcept : entries_(std::move(entries)) {}

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Adds the pair, or replaces the value of an equal key.
    JsonValue& Set(std::string key, JsonValue value);
    // Appends without looking for an equal key (the caller knows there is none).
    JsonValue& Append(std::string key, JsonValue value);
    bool Remove(std::string_view key);
    JsonValue& operator[](std::string_view key);

    bool operator==(const JsonObject& other) const;

private:
    std::vector<Entry> entries_;
};

// An untyped JSON value as the reader gives it: null, a boolean, a number (32-bit or 64-bit
// integer, 32-bit or 64-bit float), a text, an array, an object, or a value rebuilt by a
// converter from a "__type" object.
class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Long, Float, Double, String, Array, Object, Custom };

    JsonValue() noexcept : kind_(Kind::Null) {}
    JsonValue(std::nullptr_t) noexcept : kind_(Kind::Null) {}
    JsonValue(bool v) noexcept : kind_(Kind::Bool) { u_.b = v; }
    JsonValue(int v) noexcept : kind_(Kind::Int) { u_.i = v; }
    JsonValue(std::int64_t v) noexcept : kind_(Kind::Long) { u_.l = v; }
    JsonValue(float v) noexcept : kind_(Kind::Float) { u_.f = v; }
    JsonValue(double v) noexcept : kind_(Kind::Double) { u_.d = v; }
    JsonValue(const char* v) : JsonValue(std::string_view(v)) {}
    JsonValue(const std::string& v) : JsonValue(std::string_view(v)) {}
    JsonValue(std::string_view v);
    JsonValue(JsonArray v);
    JsonValue(JsonObject v);
    static JsonValue FromCustom(std::any value);

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept : kind_(Kind::Null) { MoveFrom(other); }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept {
        if (this != &other) {
            Destroy();
            MoveFrom(other);
        }
        return *this;
    }
    ~JsonValue() {
        if (kind_ >= Kind::String) Destroy();
    }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsInt() const { return kind_ == Kind::Int; }
    bool IsLong() const { return kind_ == Kind::Long; }
    bool IsFloat() const { return kind_ == Kind::Float; }
    bool IsDouble() const { return kind_ == Kind::Double; }
    bool IsNumber() const { return kind_ >= Kind::Int && kind_ <= Kind::Double; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsCustom() const { return kind_ == Kind::Custom; }

    // Exact accessors: the kind must match (else InvalidCastException).
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string_view AsString() const;
    const JsonArray& AsArray() const;
    JsonArray& AsArray();
    const JsonObject& AsObject() const;
    JsonObject& AsObject();
    const std::any& AsCustom() const;

    // Any number kind as a double (InvalidCastException for other kinds).
    double ToDouble() const;

    // Object member or array element; null when absent or of another kind.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](std::size_t index) const;

    // Same kind and equal content (a 32-bit 1 differs from a 64-bit 1). Custom values compare by identity.
    bool operator==(const JsonValue& other) const;

    static const JsonValue& NullValue();

private:
    void Destroy() noexcept;
    void CopyFrom(const JsonValue& other);
    void MoveFrom(JsonValue& other) noexcept {
        if (other.kind_ == Kind::Array) {
            new (&u_.a) JsonArray(std::move(other.u_.a));
            other.u_.a.~JsonArray();
        } else if (other.kind_ == Kind::Object) {
            new (&u_.o) JsonObject(std::move(other.u_.o));
            other.u_.o.~JsonObject();
        } else {
            std::memcpy(static_cast<void*>(&u_), static_cast<const void*>(&other.u_), sizeof u_);
        }
        kind_ = other.kind_;
        inlineText_ = other.inlineText_;
        other.kind_ = Kind::Null;
    }

    static constexpr std::size_t kInlineText = 22;
    struct HeapText {
        char* data;
        std::size_t size;
    };
    struct InlineText {
        char data[kInlineText];
        std::uint8_t size;
    };
    // Texts are kept inline or in a heap buffer, custom values in a heap box: those kinds move
    // by copying these bytes; arrays and objects move as containers.
    union Storage {
        Storage() : l(0) {}
        ~Storage() {}
        bool b;
        int i;
        std::int64_t l;
        float f;
        double d;
        HeapText heap;
        InlineText text;
        JsonArray a;
        JsonObject o;
        std::shared_ptr<const std::any>* c;
    } u_;
    Kind kind_;
    bool inlineText_ = false;
};

const char* ToString(JsonValue::Kind kind);

}  // namespace Jotter
