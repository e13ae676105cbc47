#pragma once

#include <string>

#include "runtime/Object.h"
#include "runtime/Type.h"

// Registered classes with marked fields, for the serialization tests.
namespace SerializationTests {

struct Frosting : System::Object {
    int layers = 1;
    std::string flavour = "vanilla";
    float sugar = 0.5f;
    int secret = 0;
};

struct Cake : Frosting {
    int candles = 3;
    std::string note;
    int unmarked = 0;
};

// Marks a field of the same name as one of its base's.
struct Hider : Frosting {
    int layers = 9;
};

}  // namespace SerializationTests

CREAMLINE_DECLARE_TYPE(SerializationTests::Frosting);
CREAMLINE_DECLARE_TYPE(SerializationTests::Cake);
CREAMLINE_DECLARE_TYPE(SerializationTests::Hider);
