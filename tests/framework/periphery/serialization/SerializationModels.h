/*
 * Plain data structs with public members and default values, for tests to fill, serialize and
 * compare after reading back. Palette holds scalars, text, an enum, lists, maps keyed by text and
 * by enum, and a shared pointer, so one object takes a serializer through many kinds of member.
 * The macro calls at the end stand outside the namespace and therefore use full type names.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

// Registered models the serializer tests write and read.
namespace SerializationTests {

enum class Mode { Idle = 0, Busy = 2 };

struct Nested {
    std::int32_t value = 0;
    // A new Nested already holds one tag, so a reader that appended instead of replacing would
    // leave "default" in front of the stored tags.
    std::vector<std::string> tags{"default"};
};

struct Palette {
    Engine::Color tint;
    Engine::Color32 badge;
    float ratio = 0.0f;
    double precise = 0.0;
    std::int32_t count = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    bool enabled = false;
    std::string name;
    Mode mode = Mode::Idle;
    std::vector<std::int32_t> levels;
    std::map<std::string, std::int32_t> scores;
    std::map<Mode, std::string> labels;
    // Null until a test assigns it, unlike Defaults::inner, which is held by value and exists from
    // the start.
    std::shared_ptr<Nested> nested;
};

// A list the constructor fills, for the object creation rule.
struct Defaults {
    std::vector<std::int32_t> list{1, 2, 3};
    Nested inner;
};

// The two example documents published at bsonspec.org.
struct Greeting {
    std::string hello;
};
struct Mixed {
    std::vector<std::shared_ptr<System::Object>> BSON;
};

struct Positions {
    Engine::Vector3 at;
    Engine::Vector2 flat;
};

}  // namespace SerializationTests

CREAMLINE_DECLARE_TYPE(SerializationTests::Mode);
CREAMLINE_DECLARE_TYPE(SerializationTests::Nested);
CREAMLINE_DECLARE_TYPE(SerializationTests::Palette);
CREAMLINE_DECLARE_TYPE(SerializationTests::Defaults);
CREAMLINE_DECLARE_TYPE(SerializationTests::Greeting);
CREAMLINE_DECLARE_TYPE(SerializationTests::Mixed);
CREAMLINE_DECLARE_TYPE(SerializationTests::Positions);
