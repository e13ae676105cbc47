/*
 * Registers the test models with the type system, which is how the serializers find their members.
 * The name given to each Field is the key in the document, and the order of the calls is the order
 * of writing. Renaming or moving an entry therefore breaks the tests that compare exact text or
 * bytes.
 */
#include "tests/framework/periphery/serialization/SerializationModels.h"

using namespace SerializationTests;

// These names are what reading accepts as text and what a map with Mode keys writes; "Sleeping" is
// refused because it is not listed.
CREAMLINE_TYPE(SerializationTests::Mode, "SerializationTests.Mode") { b.Value("Idle", Mode::Idle).Value("Busy", Mode::Busy); }

CREAMLINE_TYPE(SerializationTests::Nested, "SerializationTests.Nested") {
    b.Constructor<>().Field("value", &Nested::value).Field("tags", &Nested::tags);
}

CREAMLINE_TYPE(SerializationTests::Palette, "SerializationTests.Palette") {
    b.Constructor<>()
        .Field("tint", &Palette::tint)
        .Field("badge", &Palette::badge)
        .Field("ratio", &Palette::ratio)
        .Field("precise", &Palette::precise)
        .Field("count", &Palette::count)
        .Field("big", &Palette::big)
        .Field("small", &Palette::small)
        .Field("enabled", &Palette::enabled)
        .Field("name", &Palette::name)
        .Field("mode", &Palette::mode)
        .Field("levels", &Palette::levels)
        .Field("scores", &Palette::scores)
        .Field("labels", &Palette::labels)
        .Field("nested", &Palette::nested);
}

CREAMLINE_TYPE(SerializationTests::Defaults, "SerializationTests.Defaults") {
    b.Constructor<>().Field("list", &Defaults::list).Field("inner", &Defaults::inner);
}

CREAMLINE_TYPE(SerializationTests::Greeting, "SerializationTests.Greeting") {
    b.Constructor<>().Field("hello", &Greeting::hello);
}

// The key has to be exactly "BSON", since it is part of the published example bytes.
CREAMLINE_TYPE(SerializationTests::Mixed, "SerializationTests.Mixed") { b.Constructor<>().Field("BSON", &Mixed::BSON); }

CREAMLINE_TYPE(SerializationTests::Positions, "SerializationTests.Positions") {
    b.Constructor<>().Field("at", &Positions::at).Field("flat", &Positions::flat);
}
