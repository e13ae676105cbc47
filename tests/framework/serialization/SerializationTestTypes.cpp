/*
 * Registers the test classes with their base links, fields and field markers, which the
 * serialization tests then look up by type, field name or marker. Cake and Hider both name
 * Frosting as their base, so a search that starts at either goes on to the fields of Frosting.
 */
#include "tests/framework/serialization/SerializationTestTypes.h"

#include <memory>

#include "framework/core/serialization/FieldAttributes.h"
#include "framework/core/serialization/FieldMarkers.h"

using namespace Modules::General::Serialization;

CREAMLINE_TYPE(SerializationTests::Frosting, "SerializationTests.Frosting") {
    using F = SerializationTests::Frosting;
    // "sugar" has no marker, so only plain field lists show it. "secret" has two: the override
    // marker would select it, but the non-serialized one keeps it out of the results.
    b.Constructor<>()
        .Field("layers", &F::layers)
        .Field("flavour", &F::flavour)
        .Field("sugar", &F::sugar)
        .Field("secret", &F::secret)
        .Declare(FieldMarkers(b.Self())
                     .Mark("layers", std::make_shared<OverrideAttribute>())
                     .Mark("flavour", std::make_shared<SortingLayerAttribute>("SetFlavour"))
                     .Mark("secret", std::make_shared<OverrideAttribute>())
                     .Mark("secret", std::make_shared<NonSerializedAttribute>()));
}
CREAMLINE_TYPE(SerializationTests::Cake, "SerializationTests.Cake") {
    using C = SerializationTests::Cake;
    // "unmarked" is registered without a marker, so that a change to it can be shown to stay out
    // of a diff.
    b.Base<SerializationTests::Frosting>()
        .Constructor<>()
        .Field("candles", &C::candles)
        .Field("note", &C::note)
        .Field("unmarked", &C::unmarked)
        .Declare(FieldMarkers(b.Self())
                     .Mark("candles", std::make_shared<OverrideAttribute>())
                     .Mark("note", std::make_shared<PropertyValueAttribute>("SetNote")));
}
// Both "layers" fields carry the override marker, which makes the name ambiguous in a search up
// the base chain.
CREAMLINE_TYPE(SerializationTests::Hider, "SerializationTests.Hider") {
    b.Base<SerializationTests::Frosting>()
        .Field("layers", &SerializationTests::Hider::layers)
        .Declare(FieldMarkers(b.Self()).Mark("layers", std::make_shared<OverrideAttribute>()));
}
